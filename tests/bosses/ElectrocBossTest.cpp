// The Electroc boss on its real level: it stands straight while its beams fire and drifts at one
// unit a second in between, it may stay on a waypoint by drawing it again, and the hero's death
// stops the fight until the revive countdown starts it again.

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/Electric.h"
#include "bosses/ElectrocBoss.h"
#include "bosses/ElectrocMove.h"
#include "content/RealLevelFixture.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "waves/kataEnemyMovement.h"

namespace trevalon {
namespace {

class ElectrocLevel : public testing::RealLevel {
 protected:
  // The level up to the boss info panel, closed as a player would; the hero waits in a corner,
  // out of the army's way, and nothing touches it unless a test says so.
  void SetUp() override {
    start(24);
    ASSERT_TRUE(runUntil([&] { return engine.clock().timeScale < 1; }, 5))
        << "the boss info panel slows the game";
    click("BossContinueButton");
    hero->gameObject()->setPosition({-2.6f, -4.3f, 0});
    heroBody()->setEnabled(false);
    boss = engine.findWithTag("ElectrocBoss");
    ASSERT_NE(boss, nullptr);
  }
  CircleCollider2D* heroBody() { return hero->gameObject()->getComponent<CircleCollider2D>(); }
  ElectrocMove* move() { return boss->getComponent<ElectrocMove>(); }
  ElectrocBoss* body() { return boss->child(1)->getComponent<ElectrocBoss>(); }
  double now() const { return engine.clock().time; }
  // A bolt meets the hero, which goes down.
  void killWithABolt() {
    GameObject* killer = engine.createObject("Bolt");
    killer->setTag("ElectrocLaser");
    killer->setPosition(hero->gameObject()->position());
    killer->addComponent<CircleCollider2D>()->setIsTrigger(true);
    heroBody()->setEnabled(true);
    runFrames(2);
    ASSERT_TRUE(hero->isPlayerDead);
    engine.destroy(killer);
  }
  void runUntilTime(double t) {
    while (now() < t) engine.frame();
  }

  GameObject* boss = nullptr;
};

TEST_F(ElectrocLevel, StandsStraightWhileItFiresAndDriftsAtOneUnitASecondInBetween) {
  runUntilTime(9.7);  // the first volley fires from 9.5 s to 12.5 s
  ASSERT_TRUE(body()->isRotate);
  const Vec3 standing = boss->position();
  while (now() < 12.4) {
    engine.frame();
    EXPECT_EQ(boss->position(), standing);
    EXPECT_EQ(boss->child(1)->localEulerAngles(), Vec3{});
  }

  runUntilTime(12.7);
  int drifting = 0;
  while (now() < 17.3) {
    const Vec3 before = boss->position();
    const float turnedFrom = boss->child(1)->localRotation();
    engine.frame();
    const float step = distance(before, boss->position());
    EXPECT_LE(step, 1.0f / 35 + 1e-4f) << "never the component's default of 3 units a second";
    if (step > 1.0f / 35 - 1e-4f) ++drifting;
    const float turned = std::fmod(boss->child(1)->localRotation() - turnedFrom + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 120.0f / 35, 1e-3f);
  }
  EXPECT_GT(drifting, 35) << "it drifts most of the time between volleys";
}

TEST_F(ElectrocLevel, OnReachingAWaypointItMayDrawTheSameOneAgainAndKeepToIt) {
  GameObject* path = move()->pathParent.get();
  ASSERT_NE(path, nullptr);
  int arrivals = 0, sameAgain = 0;
  while (now() < 180) {
    const GameObject* heading = move()->targetPoint.get();
    engine.frame();
    const GameObject* target = move()->targetPoint.get();
    ASSERT_TRUE(target == path->child(0) || target == path->child(1) || target == path->child(2));
    if (body()->isRotate || distance(boss->position(), heading->position()) >= ElectrocMove::kArrival)
      continue;
    ++arrivals;
    if (target == heading) ++sameAgain;
  }
  ASSERT_GT(arrivals, 50);
  // One draw in three picks the waypoint it has reached.
  EXPECT_NEAR(double(sameAgain) / arrivals, 1.0 / 3, 0.12) << sameAgain << " of " << arrivals;
}

TEST_F(ElectrocLevel, TheHerosDeathStopsTheFightAndTheReviveCountdownStartsItAgain) {
  runUntilTime(9.7);
  ASSERT_TRUE(body()->isRotate);
  killWithABolt();

  const auto lit = [&] {
    std::vector<Electric*> bolts;
    engine.forEachWithTag("ElectrocLaser", [&](GameObject& strike) {
      if (auto* bolt = strike.getComponentInParent<Electric>()) bolts.push_back(bolt);
    });
    return bolts;
  };
  const auto fightRuns = [&](bool on) {
    EXPECT_EQ(move()->enabled(), on);
    EXPECT_EQ(body()->enabled(), on);
    for (Electric* bolt : lit()) EXPECT_EQ(bolt->enabled(), on);
    engine.forEachWithTag("KataEnemy", [&](GameObject& kata) {
      EXPECT_EQ(kata.getComponent<kataEnemyMovement>()->enabled(), on);
      EXPECT_EQ(kata.getComponent<Animator>()->enabled(), on);
    });
  };
  EXPECT_EQ(lit().size(), 2u) << "the straight pair was firing";
  EXPECT_GT(engine.countWithTag("KataEnemy"), 0u);
  fightRuns(false);
  const Vec3 frozen = boss->position();
  runFrames(5);
  EXPECT_EQ(boss->position(), frozen);

  ASSERT_TRUE(runUntil([&] { return engine.find("RevivePanel") != nullptr; }, 1));
  runFrames(1);
  fightRuns(true);
}

// Down in the last moments of a volley, the hero is revived after its pair has gone out: when that pair
// fires again, its lightning runs between the beam's ends, where it strikes.
TEST_F(ElectrocLevel, APairThatWentOutWhileTheHeroWasDownIsDrawnWhereItStrikesAfterTheRevive) {
  runUntilTime(12.3);  // the straight pair fires until 12.5 s
  ASSERT_TRUE(body()->isRotate);
  killWithABolt();
  ASSERT_TRUE(runUntil([&] { return shown("RevivePanel"); }, 1));
  ASSERT_FALSE(body()->isRotate) << "the pair went out while the hero was down";
  runFor(0.2);
  click("ReviveButton");
  ASSERT_TRUE(
      runUntil([&] { return !hero->isPlayerDead && hero->gameObject()->child(1)->activeInHierarchy(); }, 8));
  heroBody()->setEnabled(false);
  // The next straight volley: the third, from 25.5 s.
  ASSERT_TRUE(runUntil([&] { return body()->counter == 3 && body()->isRotate; }, 30));
  runFrames(2);
  GameObject* bolt = body()->leftBeamObj.get()->child(0);
  const LineRenderer& drawn = *bolt->getComponent<LineRenderer>();
  ASSERT_TRUE(drawn.enabled());
  EXPECT_TRUE(bolt->getComponent<Electric>()->enabled());
  const Vec3 from = bolt->findChild("From")->position(), to = bolt->findChild("To")->position();
  EXPECT_LT(distance(drawn.positions.front(), from), 1e-3f) << "drawn from the beam's near end";
  EXPECT_LT(distance(drawn.positions.back(), to), 1e-3f) << "to its far end";
  EXPECT_FALSE(hero->isPlayerDead);
}

}  // namespace
}  // namespace trevalon
