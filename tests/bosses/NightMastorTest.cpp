// The Night Mastor fight on the shipped level 30: the boss's arrival and patrol, its throws every
// 12 s (3 s of loading, the tell, then 2 s of throwing, standing still throughout), the knives that
// kill a hero in their way and pass a hero between them, the hero's freeze and release of the fight,
// the boss's death and the level's end, and a fight left running for half an hour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/BossFightFixture.h"
#include "bosses/NewNightMastorMove.h"
#include "content/LevelTable.h"
#include "engine/Animator.h"
#include "engine/TextMesh.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/WaveSpawner.h"

namespace trevalon {
namespace {

class NightMastorFight : public testing::BossFight {
 protected:
  void startLevel(int knifePower = 50) {
    startFight(30, knifePower);
    spawner = SpawnNightMastorArmy::instance.get();
    ASSERT_NE(spawner, nullptr);
    boss = spawner->nightMastorBossPrefab.get();
    ASSERT_NE(boss, nullptr);
    patrol = boss->getComponent<NewNightMastorMove>();
    ASSERT_NE(patrol, nullptr);
  }
  // Level 30 with the boss on its patrol and its panel pressed away; no army.
  void startPatrol(int knifePower = 50) {
    startLevel(knifePower);
    spawner->numOfenemy = 0;
    ASSERT_TRUE(continuePastBossPanel(5));
    ASSERT_TRUE(runUntil([&] { return patrol->enabled(); }, 2));
  }
  double gameTime() const { return engine.clock().time; }
  // Frames until the game clock reads `t`.
  void runUntilTime(double t) {
    while (gameTime() < t - 1e-6) engine.frame();
  }
  Animator* animator() const { return boss->getComponent<Animator>(); }
  GameObject* knives() const { return boss->child(2); }

  SpawnNightMastorArmy* spawner = nullptr;
  GameObject* boss = nullptr;
  NewNightMastorMove* patrol = nullptr;
};

TEST_F(NightMastorFight, TheBossShowsAtTwoSecondsItsPanelAtFourAndSetsOffAtFive) {
  startLevel();
  EXPECT_TRUE(spawner->gameObject()->compareTag("NightMastorArmyScriptObject"));
  EXPECT_TRUE(boss->compareTag("NightMastor"));
  EXPECT_EQ(boss->child(0)->getComponent<TextMesh>()->text(),
            HomeUIManager::FormatNumber(
                engine.services().get<LevelTable>()->row(30)->nightMastorWave->bossHardness));
  runUntilTime(1.98);
  EXPECT_FALSE(boss->activeSelf());
  runUntilTime(2.04);
  EXPECT_TRUE(boss->activeSelf());
  EXPECT_FALSE(patrol->enabled());
  runUntilTime(3.98);
  EXPECT_FALSE(shown("BossInfoPanel"));
  EXPECT_EQ(engine.countWithTag("NightMastorArmy"), 0u);
  ASSERT_TRUE(continuePastBossPanel(0.1)) << "the panel 2 s after the boss";
  EXPECT_EQ(engine.countWithTag("NightMastorArmy"), 1u) << "the army from 2 s + the script timer";
  runUntilTime(4.98);
  EXPECT_FALSE(patrol->enabled());
  runUntilTime(5.04);
  EXPECT_TRUE(patrol->enabled());
}

TEST_F(NightMastorFight, ItPatrolsItsLoopAndStandsStillForTheWholeThrow) {
  startPatrol();
  untouchable();
  EXPECT_FLOAT_EQ(patrol->speed, 0.9f);
  runFrames(1);
  EXPECT_FLOAT_EQ(patrol->speed, 1) << "0.9 only in its first frame";
  const double throwAt = gameTime() + 4 - 1.0 / 35;  // 4 s after it set off
  // The loop: each waypoint in turn, back to the first after the last.
  std::vector<int> visited{patrol->current};
  while (gameTime() < throwAt - 0.05) {
    engine.frame();
    if (patrol->current != visited.back()) visited.push_back(patrol->current);
    EXPECT_FALSE(patrol->isRotate);
  }
  ASSERT_GE(visited.size(), 4u) << "a lap takes under 4 s";
  for (size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4);

  runUntilTime(throwAt + 0.1);
  ASSERT_TRUE(patrol->isRotate);
  EXPECT_TRUE(animator()->getBool("isLoaded"));
  EXPECT_FALSE(animator()->getBool("isThrowing"));
  const Vec3 standing = boss->position();
  runUntilTime(throwAt + 3.05);
  EXPECT_FALSE(animator()->getBool("isLoaded"));
  EXPECT_TRUE(animator()->getBool("isThrowing"));
  runUntilTime(throwAt + 4.95);
  EXPECT_LT(distance(boss->position(), standing), 1e-4f) << "still for the whole 5 s";
  EXPECT_FLOAT_EQ(patrol->speed, 0);
  runUntilTime(throwAt + 5.5);
  EXPECT_FALSE(patrol->isRotate);
  EXPECT_TRUE(animator()->getBool("isThrowing")) << "until the next throw begins";
  EXPECT_GT(distance(boss->position(), standing), 0.3f) << "back on its patrol";
  EXPECT_FALSE(knives()->activeSelf()) << "the knives are put away after their flight";
}

struct ThrowCase {
  float offLine;  // degrees from a knife's line
  bool dies;
};
class NightMastorThrow : public NightMastorFight, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(NightMastorThrow, AThrownKnifeKillsAHeroInItsLineAndPassesOneBetweenTheLines) {
  const ThrowCase c = GetParam();
  startPatrol();
  const double throwAt = gameTime() + 4;
  runUntilTime(throwAt + 1);  // loading: the boss stands, the lines show where the knives will go
  ASSERT_TRUE(boss->child(1)->activeSelf());
  ASSERT_TRUE(knives()->activeSelf());
  // Three units out on knife 2's line, or half-way to the next line.
  const Vec3 from = boss->position();
  const Vec3 out = knives()->child(2)->position() - from;
  const float turn = std::atan2(out.y, out.x) + c.offLine * kDegToRad;
  hero->gameObject()->setPosition(from + Vec3{std::cos(turn) * 3, std::sin(turn) * 3, 0});
  runUntilTime(throwAt + 3.02);
  EXPECT_FALSE(hero->isPlayerDead) << "the loaded knives wait";
  runUntilTime(throwAt + 4.2);
  EXPECT_EQ(soundCount("playerdead"), c.dies ? 1u : 0u);
  EXPECT_EQ(hero->makeNightMastorLevelFreeze, c.dies);
}

INSTANTIATE_TEST_SUITE_P(Lines, NightMastorThrow,
                         ::testing::Values(ThrowCase{0, true}, ThrowCase{22.5f, false}),
                         [](const auto& info) { return info.param.dies ? "OnALine" : "BetweenTwo"; });

TEST_F(NightMastorFight, WhileTheHeroIsDownTheBossItsArmyAndTheSpawnerHoldAndGoOnAfter) {
  startLevel();
  ASSERT_TRUE(continuePastBossPanel(5));
  runUntilTime(6);
  ASSERT_GT(engine.countWithTag("NightMastorArmy"), 0u);
  killHeroWith("NightMastorKnife");
  EXPECT_TRUE(hero->makeNightMastorLevelFreeze);
  EXPECT_FALSE(patrol->enabled());
  EXPECT_FALSE(animator()->enabled());
  EXPECT_FALSE(spawner->enabled());
  for (GameObject* follower : engine.findAllWithTag("NightMastorArmy")) {
    EXPECT_EQ(follower->getComponent<RigidBody2D>()->constraints(), BodyConstraints::FreezeAll);
    EXPECT_FALSE(follower->getComponent<Animator>()->enabled());
  }
  hero->isPlayerDead = false;  // as the revive countdown starts
  runFrames(1);
  EXPECT_TRUE(patrol->enabled());
  EXPECT_TRUE(animator()->enabled());
  EXPECT_TRUE(spawner->enabled());
  for (GameObject* follower : engine.findAllWithTag("NightMastorArmy")) {
    EXPECT_EQ(follower->getComponent<RigidBody2D>()->constraints(), BodyConstraints::None);
    EXPECT_TRUE(follower->getComponent<Animator>()->enabled());
  }
}

TEST_F(NightMastorFight, TheBossDeathClearsItsArmyStopsTheSpawnerAndWinsTheLevel) {
  startLevel();
  ASSERT_TRUE(continuePastBossPanel(5));
  untouchable();
  runUntilTime(9);
  const int left = spawner->numOfenemy;
  ASSERT_GT(left, 0);
  writeHealth(*boss, "1");
  const size_t hitsBefore = countOf("sound", "name", "enemyHit2"), paidBefore = soundCount("coins");
  const double death = gameTime();
  twoKnivesAtOnce(*boss);
  runFrames(1);
  ASSERT_EQ(engine.findWithTag("NightMastor"), nullptr);
  EXPECT_EQ(countOf("sound", "name", "enemyHit2") - hitsBefore, 1u) << "the second knife finds it dead";
  EXPECT_EQ(soundCount("coins") - paidBefore, 1u) << "one kill pays once";
  EXPECT_EQ(engine.prefs().getInt("isNightBossDead"), 0);
  runFrames(1);
  EXPECT_EQ(engine.countWithTag("NightMastorArmy"), 0u);
  runUntilTime(death + 1.1);
  EXPECT_EQ(soundCount("victory"), 1u);
  EXPECT_FALSE(hero->isTouch);
  runUntilTime(death + 6.9);
  EXPECT_FALSE(shown("VictoryPanel"));
  runUntilTime(death + 7.1);
  EXPECT_TRUE(shown("VictoryPanel")) << "the walk to the gate opens the panel 4 s after it";
  EXPECT_EQ(spawner->numOfenemy, left) << "the army sends no more";
}

TEST_F(NightMastorFight, HalfAnHourOfFightingHoldsNoMoreObjectsThanItsSecondMinute) {
  startLevel(400);
  ASSERT_TRUE(continuePastBossPanel(5));
  untouchable();
  writeHealth(*boss, "999M");  // the fight never ends
  runFor(56);
  double secondMinute = 0, lastMinute = 0;  // objects on average over each minute
  for (int frame = 60 * 35; frame < 30 * 60 * 35; ++frame) {
    engine.frame();
    if (frame < 120 * 35) secondMinute += static_cast<double>(engine.objectCount()) / (60 * 35);
    if (frame >= 29 * 60 * 35) lastMinute += static_cast<double>(engine.objectCount()) / (60 * 35);
    ASSERT_EQ(knives()->childCount(), 8) << "the same eight knives, throw after throw";
  }
  ASSERT_NE(engine.findWithTag("NightMastor"), nullptr);
  // Hits, kills and their coins and effects come and go; a single object left behind each throw
  // would raise the count by well over a hundred over the half hour.
  EXPECT_LE(lastMinute, secondMinute + 1);
}

}  // namespace
}  // namespace trevalon
