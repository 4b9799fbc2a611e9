// The Darcsho fight on the shipped level 18: the boss's arrival, its cycle read on the whole-second
// timer (drop, vanish, reappearance), the hero's freeze and release of the fight, its death and the
// level's end, and a fight left running for half an hour.

#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/BossFightFixture.h"
#include "bosses/DarcshoBoss.h"
#include "core/NumberFormat.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "waves/Enamy.h"
#include "waves/WaveSpawner.h"
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {
namespace {

class DarcshoFight : public testing::BossFight {
 protected:
  // Level 18 until the boss is out and its panel pressed away.
  void startWithBoss(int knifePower = 40) {
    startFight(18, knifePower);
    controller = DarcshoBoss::instance.get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(continuePastBossPanel(8));
    boss = controller->boss.get();
    ASSERT_NE(boss, nullptr);
  }
  // One frame that finds the timer at exactly `seconds`.
  void frameAt(float seconds) {
    controller->timer = seconds;
    frameWithoutTime();
  }
  size_t groups() const { return engine.findAllNamed("DarcshoArmyGroup").size(); }
  size_t smokes() const { return engine.findAllNamed("DarkSmoke").size(); }
  bool colliderOn() const { return boss->getComponent<CircleCollider2D>()->enabled(); }

  DarcshoBoss* controller = nullptr;
  GameObject* boss = nullptr;
};

TEST_F(DarcshoFight, TheBossComesFiveSecondsInWithItsHealthAndItsPanelFollows) {
  startFight(18, 40);
  controller = DarcshoBoss::instance.get();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->gameObject()->name(), "Boss");
  runFor(4.9);
  EXPECT_EQ(engine.findWithTag("DarcshoBoss"), nullptr);
  runFor(0.2);
  GameObject* shade = engine.findWithTag("DarcshoBoss");
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(controller->isBossCreated);
  EXPECT_EQ(shade->parent(), controller->gameObject());
  EXPECT_EQ(shade->child(0)->getComponent<TextMesh>()->text(),
            HomeUIManager::FormatNumber(controller->bossHardness));
  EXPECT_NE(shade->getComponent<Enamy>(), nullptr) << "the boss chases the hero";
  runFor(1.3);
  EXPECT_FALSE(shown("BossInfoPanel"));
  runFor(0.2);
  EXPECT_TRUE(shown("BossInfoPanel")) << "1.5 s after the boss";
}

TEST_F(DarcshoFight, TheCycleFollowsTheTimerRoundedToWholeSeconds) {
  startWithBoss();
  untouchable();
  struct Step {
    float timer;
    size_t groups, smokes;
    bool collider;
    const char* says;
  };
  const Step steps[] = {
      {7.4f, 0, 0, true, "7.4 waits"},
      {8.0f, 0, 0, true, "8 exactly is not past 8: no drop yet"},
      {8.4f, 1, 0, true, "8.4 drops the group"},
      {8.45f, 1, 0, true, "once per cycle"},
      {8.6f, 1, 0, true, "8.6 is second 9: nothing more"},
      {10.5f, 1, 0, true, "10.5 rounds to 10: still outside the vanish window"},
      {11.0f, 1, 1, false, "the vanish: smoke at the boss, collider off"},
      {12.5f, 1, 1, false, "12.5 rounds to 12: inside the window, no second smoke"},
      {15.4f, 1, 1, false, "15.4 waits"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.says);
    frameAt(s.timer);
    EXPECT_EQ(groups(), s.groups);
    EXPECT_EQ(smokes(), s.smokes);
    EXPECT_EQ(colliderOn(), s.collider);
  }
  EXPECT_FALSE(boss->getComponent<Animator>()->enabled()) << "the boss stops animating at second 8";

  frameAt(15.5f);  // rounds to 16: the boss reappears, and the timer starts over
  EXPECT_EQ(controller->timer, 0);
  EXPECT_FALSE(controller->isArmycreated);
  EXPECT_FALSE(controller->isdarkEffectCreated);
  EXPECT_TRUE(colliderOn());
  EXPECT_TRUE(boss->getComponent<Animator>()->enabled()) << "it moves again until the next drop";
  EXPECT_EQ(smokes(), 2u) << "a second puff where it comes back";
  const Vec3 at = boss->position();
  EXPECT_GE(at.x, -0.5f);
  EXPECT_LE(at.x, 0.5f);
  EXPECT_GE(at.y, 4);
  EXPECT_LE(at.y, 10.5f);
  EXPECT_EQ(controller->darkSmoke.get()->position(), at);

  // The group's shades all carry the same health, from the controller's range.
  GameObject* group = engine.find("DarcshoArmyGroup");
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->childCount(), 4);
  const std::string health = group->child(0)->child(0)->getComponent<TextMesh>()->text();
  const int h = reverseFormatNumber(health);
  EXPECT_GE(h, controller->randomHardness[0]);
  EXPECT_LT(h, controller->randomHardness[1]);
  for (GameObject* shade : group->children()) {
    EXPECT_TRUE(shade->compareTag("DarcshoArmy"));
    EXPECT_EQ(shade->child(0)->getComponent<TextMesh>()->text(), health);
  }
}

TEST_F(DarcshoFight, TheBossNeverComesBackOnTheHero) {
  startWithBoss();
  untouchable();
  // The hero stands among the spots the boss comes back at: in the middle of the column, and near
  // either end, where only one side of it leaves room.
  GameObject* heroObject = hero->gameObject();
  for (float heroY : {7.0f, 4.5f, 10.0f}) {
    SCOPED_TRACE(heroY);
    heroObject->setPosition(Vec3{0, heroY, 0});
    for (int comeback = 0; comeback < 40; ++comeback) {
      frameAt(15.5f);
      const Vec3 at = boss->position();
      EXPECT_GE(distance(at, heroObject->position()), controller->clearOfHero - 1e-4f);
      EXPECT_GE(at.y, 4);
      EXPECT_LE(at.y, 10.5f);
    }
  }
}

TEST_F(DarcshoFight, AVanishedBossFadesOutWithItsHealthAndKnivesPassThroughIt) {
  startWithBoss();
  untouchable();
  SpriteRenderer* sprite = boss->getComponent<SpriteRenderer>();
  TextMesh* text = boss->child(0)->getComponent<TextMesh>();
  const std::string before = text->text();
  controller->timer = 10.6f;
  runFor(2.8);  // the window, then more than the 1 s fade
  EXPECT_LT(sprite->color.a, 10);
  EXPECT_LT(text->color.a, 10);
  EXPECT_LT(text->outlineColor.a, 10);
  EXPECT_FALSE(colliderOn());
  // Wherever it drifts now, inside the rings or not, no knife takes health off it.
  boss->setPosition(hero->gameObject()->position() + Vec3{0.9f, 0, 0});
  runFor(0.5);
  EXPECT_EQ(text->text(), before);
  controller->timer = 15.5f;
  runFor(1.2);
  EXPECT_GT(sprite->color.a, 240);
  EXPECT_GT(text->color.a, 240);
  EXPECT_GT(text->outlineColor.a, 240);
}

TEST_F(DarcshoFight, WithoutAHeroTheCyclePausesAndCatchesUpWhenOneIsBack) {
  startWithBoss();
  GameObject* heroObject = hero->gameObject();
  heroObject->setActive(false);
  frameAt(12);
  EXPECT_EQ(smokes(), 0u) << "the vanish waits for a hero";
  EXPECT_TRUE(colliderOn());
  runFor(4);
  EXPECT_GT(controller->timer, 15.5f) << "the timer runs on";
  heroObject->setActive(true);
  runFrames(1);
  EXPECT_LT(controller->timer, 0.1f) << "past 15.5: the boss reappears in that very frame";
}

TEST_F(DarcshoFight, DownBeforeTheBossIsOutTheControllerAndTheSpawnerStopUntilTheReviveCountdown) {
  startFight(18, 40);
  controller = DarcshoBoss::instance.get();
  runFor(1);
  killHeroWith("DarcshoArmy");
  EXPECT_TRUE(hero->makeDarcshoLevelFreeze);
  EXPECT_FALSE(controller->enabled());
  GameObject* point = engine.findWithTag("EnemyCreatePoint");
  ASSERT_NE(point, nullptr);
  EXPECT_FALSE(point->getComponent<spawnDarcshoArmy>()->enabled());
  ASSERT_GT(engine.countWithTag("DarcshoArmy"), 0u);
  for (GameObject* shade : engine.findAllWithTag("DarcshoArmy"))
    EXPECT_EQ(shade->getComponent<RigidBody2D>()->constraints(), BodyConstraints::FreezeAll);

  hero->isPlayerDead = false;  // as the revive countdown starts
  runFrames(1);
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(point->getComponent<spawnDarcshoArmy>()->enabled());
  for (GameObject* shade : engine.findAllWithTag("DarcshoArmy"))
    EXPECT_EQ(shade->getComponent<RigidBody2D>()->constraints(), BodyConstraints::None);
}

// Felled just before the boss comes: the controller stops, the boss comes on its own time while the
// hero is held down, and the revive panel's release (0.3 s after the fall) finds it out. The hero
// then meets the whole cycle, not a boss that only chases.
TEST_F(DarcshoFight, DownJustBeforeTheBossComesTheCycleGoesOnAfter) {
  startFight(18, 40);
  controller = DarcshoBoss::instance.get();
  runFor(4.85);
  ASSERT_EQ(engine.findWithTag("DarcshoBoss"), nullptr);
  killHeroWith("DarcshoArmy");
  ASSERT_FALSE(controller->enabled());
  runFor(0.5);
  GameObject* shade = engine.findWithTag("DarcshoBoss");
  ASSERT_NE(shade, nullptr);
  ASSERT_FALSE(hero->isPlayerDead) << "the revive panel is up";
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(shade->getComponent<Enamy>()->enabled());
}

TEST_F(DarcshoFight, DownWithTheBossOutOnlyItsChaseStops) {
  startWithBoss();
  killHeroWith("DarcshoBoss");
  EXPECT_TRUE(hero->makeDarcshoLevelFreeze);
  EXPECT_FALSE(boss->getComponent<Enamy>()->enabled());
  EXPECT_TRUE(controller->enabled()) << "its cycle goes on";
  EXPECT_FALSE(engine.findWithTag("EnemyCreatePoint")->getComponent<spawnDarcshoArmy>()->enabled());
  hero->isPlayerDead = false;
  runFrames(1);
  EXPECT_TRUE(boss->getComponent<Enamy>()->enabled());
  EXPECT_TRUE(engine.findWithTag("EnemyCreatePoint")->getComponent<spawnDarcshoArmy>()->enabled());
}

TEST_F(DarcshoFight, TheBossDeathClearsItsArmyAndTheSpawnerEndsTheLevelOnceItsCountIsSpent) {
  startWithBoss();
  untouchable();
  runFor(6);  // the spawner's four are out; a group has dropped
  ASSERT_EQ(engine.findWithTag("EnemyCreatePoint")->getComponent<spawnDarcshoArmy>()->numOfenemy, 0);
  ASSERT_GT(engine.countWithTag("DarcshoArmy"), 0u);
  frameAt(15.5f);  // back in sight, where knives can reach it
  writeHealth(*boss, "1");
  const size_t before = trace.size();
  const size_t hitsBefore = countOf("sound", "name", "enemyHit2"), paidBefore = soundCount("coins");
  twoKnivesAtOnce(*boss);
  runFrames(1);
  EXPECT_EQ(engine.findWithTag("DarcshoBoss"), nullptr);
  EXPECT_EQ(countOf("sound", "name", "enemyHit2") - hitsBefore, 1u) << "the second knife finds it dead";
  EXPECT_EQ(soundCount("coins") - paidBefore, 1u) << "one kill pays once";
  EXPECT_EQ(engine.prefs().getInt("isDarcshowDead"), 0);
  EXPECT_EQ(engine.countWithTag("DarcshoArmy"), 0u);
  runFrames(2);
  EXPECT_FALSE(hero->isTouch) << "the won check holds";
  runFor(1.1);
  EXPECT_EQ(soundCount("victory"), 1u);
  EXPECT_TRUE(runUntil([&] { return shown("VictoryPanel"); }, 3.5));
  // The dead boss's timer still counts; nothing of its cycle comes back.
  runFor(20);
  const bool dropped = std::any_of(trace.begin() + static_cast<long>(before), trace.end(), [](const auto& e) {
    return e.value("ev", "") == "create" && e.value("name", "") == "DarcshoArmyGroup";
  });
  EXPECT_FALSE(dropped);
}

TEST_F(DarcshoFight, HalfAnHourOfFightingHoldsNoMoreObjectsThanItsSecondMinute) {
  startWithBoss(400);
  untouchable();
  writeHealth(*boss, "999M");  // the fight never ends
  // The hero waits below the spots the boss comes back at, and the boss stays where it comes back,
  // so each group it drops walks through the knives (an untouchable hero would let the boss and its
  // shades stand inside the rings, where no knife reaches).
  hero->gameObject()->setPosition(Vec3{0, 2.8f, 0});
  boss->getComponent<Enamy>()->setEnabled(false);
  runFor(60);
  double secondMinute = 0, lastMinute = 0;  // objects on average over each minute
  size_t mostSmoke = 0, mostGroups = 0;
  for (int frame = 60 * 35; frame < 30 * 60 * 35; ++frame) {
    engine.frame();
    if (frame < 120 * 35) secondMinute += static_cast<double>(engine.objectCount()) / (60 * 35);
    if (frame >= 29 * 60 * 35) lastMinute += static_cast<double>(engine.objectCount()) / (60 * 35);
    mostSmoke = std::max(mostSmoke, smokes());
    mostGroups = std::max(mostGroups, groups());
  }
  ASSERT_NE(engine.findWithTag("DarcshoBoss"), nullptr);
  EXPECT_LE(mostSmoke, 1u) << "each puff goes before the next comes";
  EXPECT_LE(mostGroups, 1u) << "an emptied group goes with its last shade";
  // Hits, kills and their coins and effects come and go; a single object left behind each cycle
  // would raise the count by a hundred over the half hour.
  EXPECT_LE(lastMinute, secondMinute + 1);
}

}  // namespace
}  // namespace trevalon
