// The Goled fight on the real level 36: the slam with its cracks and shake, the fight left running
// for half an hour, the won check, the boss's death and victory, the hero's death and revive, and
// the boss's chase.

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/GoledBossScript.h"
#include "bosses/GoledMovement.h"
#include "content/RealLevelFixture.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "level/HitEnemy.h"
#include "level/ReviveGrace.h"
#include "waves/GoledArmyMovement.h"
#include "waves/GoledArmySpawn.h"
#include "waves/PathWalk.h"

namespace trevalon {
namespace {

constexpr int kGoledLevel = 36;

class GoledFight : public testing::RealLevel {
 protected:
  // Plays until the boss shows and closes its info panel before it slows the game.
  void arrive(const std::map<std::string, std::string>& settings = {}) {
    start(kGoledLevel, settings);
    ASSERT_TRUE(runUntil([&] { return engine.findWithTag("GoledBoss") != nullptr; }, 7));
    arrival = engine.clock().time;
    click("BossContinueButton");
    boss = engine.findWithTag("GoledBoss");
    controller = GoledBossScript::instance.get();
    ASSERT_NE(controller, nullptr);
  }
  // Game seconds since the boss showed.
  double sinceArrival() const { return engine.clock().time - arrival; }
  void runUntilSinceArrival(double seconds) {
    runUntil([&] { return sinceArrival() >= seconds - 1e-6; }, seconds + 1);
  }
  bool animating(GameObject* o) const {
    const auto* animator = o ? o->getComponent<Animator>() : nullptr;
    return animator && animator->enabled();
  }
  std::vector<GameObject*> cracks() const { return engine.findAllNamed("wallCrack"); }
  static int alphaOf(GameObject* o) { return o->getComponent<SpriteRenderer>()->color.a; }
  // Nothing touches the hero and its knives cut nothing: the fight goes on by itself.
  void standAside() {
    hero->gameObject()->setLayer(ReviveGrace::kLayer);
    for (GameObject* knife : engine.findAllWithTag("Knife"))
      knife->getComponent<HitEnemy>()->setEnabled(false);
  }

  double arrival = 0;
  GameObject* boss = nullptr;
  GoledBossScript* controller = nullptr;
};

TEST_F(GoledFight, EachSlamCracksTheGroundUnderTheFistsShakesTheCameraAndFades) {
  arrive();
  standAside();
  GameObject* camera = engine.findWithTag("MainCamera");
  GameObject* hands = boss->child(5);
  runUntilSinceArrival(2.9);
  EXPECT_FALSE(animating(boss));
  runUntilSinceArrival(3.05);
  EXPECT_TRUE(animating(boss));
  EXPECT_TRUE(animating(hands));
  EXPECT_TRUE(cracks().empty());

  runUntil([&] { return !cracks().empty(); }, 4);
  EXPECT_NEAR(sinceArrival(), 6, 0.03);
  ASSERT_EQ(cracks().size(), 2u);
  EXPECT_FALSE(animating(boss));
  EXPECT_FALSE(animating(hands));
  EXPECT_TRUE(animating(camera)) << "the shake";
  EXPECT_EQ(distance(cracks()[0]->position().xy(), boss->child(3)->position().xy()), 0.0f);
  EXPECT_EQ(distance(cracks()[1]->position().xy(), boss->child(4)->position().xy()), 0.0f);
  EXPECT_EQ(alphaOf(cracks()[0]), 255);

  runUntilSinceArrival(6.25);
  EXPECT_FALSE(animating(camera)) << "0.2 s of shake";
  runUntilSinceArrival(7.2);
  EXPECT_NEAR(alphaOf(cracks()[0]), 128, 10) << "half faded a second in";
  EXPECT_EQ(alphaOf(cracks()[1]), alphaOf(cracks()[0]));
  runUntilSinceArrival(8.3);
  EXPECT_LT(alphaOf(cracks()[0]), 6);

  // The next slam's cracks take the place of these.
  const std::vector<GameObject*> first = cracks();
  runUntilSinceArrival(12.25);
  ASSERT_EQ(cracks().size(), 2u);
  EXPECT_NE(cracks()[0], first[0]);
  EXPECT_EQ(alphaOf(cracks()[0]), 255);
}

TEST_F(GoledFight, AFightLeftRunningHalfAnHourHoldsNoMoreThanAtItsSecondMinute) {
  arrive();
  standAside();
  runUntilSinceArrival(120);
  const size_t atTwoMinutes = engine.objectCount();
  const size_t armyAtTwoMinutes = engine.countWithTag("GoledArmy");
  EXPECT_GE(armyAtTwoMinutes, static_cast<size_t>(controller->maxArmyOnField)) << "the field has filled";
  runUntilSinceArrival(30 * 60);
  EXPECT_LE(engine.objectCount(), atTwoMinutes);
  EXPECT_LE(engine.countWithTag("GoledArmy"), armyAtTwoMinutes);
  EXPECT_EQ(cracks().size(), 2u);
}

TEST_F(GoledFight, SoldiersCutDownWhileTheBossStandsDoNotEndTheLevel) {
  arrive();
  runUntilSinceArrival(7);
  ASSERT_GT(engine.countWithTag("GoledArmy"), 0u);
  for (GameObject* soldier : engine.findAllWithTag("GoledArmy")) engine.destroy(soldier);
  runFor(3);
  EXPECT_EQ(soundCount("victory"), 0u);
  EXPECT_FALSE(controller->isVictoryPanelOpen);
}

// The boss walks into a knife with one point of health left.
TEST_F(GoledFight, TheKillingBlowEndsTheCyclesClearsTheFieldAndTheVictoryPlaysTwiceWithOnePopUp) {
  arrive();
  standAside();
  runUntilSinceArrival(13.5);  // the square pattern's markers are up
  GameObject* square = controller->warningSquareObj.get();
  ASSERT_NE(square, nullptr);
  // One knife, so that one contact kills (two knives meeting the boss at once is another rule); not
  // the knives' singleton, whose death flag the controller's won check reads.
  for (GameObject* knife : engine.findAllWithTag("Knife")) {
    auto* hits = knife->getComponent<HitEnemy>();
    if (hits == HitEnemy::instance.get()) continue;
    hits->setEnabled(true);
    break;
  }
  boss->child(0)->getComponent<TextMesh>()->setText("1");
  boss->setPosition(hero->gameObject()->position() + Vec3{1.7f, 0, 0});
  ASSERT_TRUE(runUntil([&] { return engine.findWithTag("GoledBoss") == nullptr; }, 2));

  EXPECT_EQ(engine.countWithTag("GoledArmy"), 0u);
  for (GameObject* marker : square->children())
    EXPECT_FALSE(marker->getComponent<SpriteRenderer>()->enabled());
  const size_t patterns = engine.findAllNamed("warningObjectRandom").size();
  const size_t cracksNow = cracks().size();
  ASSERT_TRUE(runUntil([&] { return shown("VictoryPanel"); }, 10));
  runFor(2);
  EXPECT_EQ(engine.findAllNamed("warningObjectRandom").size(), patterns) << "no pattern after the death";
  EXPECT_EQ(cracks().size(), cracksNow) << "no slam after the death";

  std::vector<uint64_t> victoryFrames;
  for (const auto& e : events("sound"))
    if (e["name"] == "victory") victoryFrames.push_back(e["f"]);
  ASSERT_EQ(victoryFrames.size(), 2u) << "the knife's steps, then the controller's";
  EXPECT_LE(victoryFrames[1] - victoryFrames[0], 2u);
  EXPECT_EQ(soundCount("gatebroke"), 2u);
  EXPECT_EQ(soundCount("playerFly"), 2u);
  EXPECT_EQ(soundCount("popUpWindow"), 1u) << "however many panel steps run";
}

TEST_F(GoledFight, WhileTheHeroIsDownTheFightStandsButItsCyclesRunAndARevivalStartsItAgain) {
  arrive();
  untilTheEntryWalkIsOver();
  hero->gameObject()->setLayer(ReviveGrace::kLayer);
  runUntilSinceArrival(7);
  ASSERT_GT(engine.countWithTag("GoledArmy"), 0u);
  controller->setEnabled(false);  // as anything may leave it
  hero->gameObject()->setLayer(0);
  GameObject* killer = enemyAtHero();
  killer->setTag("GoledArmy");
  runFrames(2);
  engine.destroy(killer);
  runFrames(1);
  ASSERT_TRUE(hero->isPlayerDead);
  EXPECT_TRUE(hero->makeGoledLevelFreeze);
  for (GameObject* soldier : engine.findAllWithTag("GoledArmy"))
    EXPECT_FALSE(soldier->getComponent<GoledArmyMovement>()->enabled());
  EXPECT_EQ(boss->getComponent<RigidBody2D>()->constraints(), BodyConstraints::FreezeAll);
  EXPECT_EQ(boss->child(5)->getComponent<RigidBody2D>()->constraints(), BodyConstraints::FreezeAll);
  const size_t patterns = engine.findAllNamed("warningObjectSquare").size();
  hero->gameObject()->setLayer(ReviveGrace::kLayer);  // no soldier kills it a second time

  // The revive countdown: the fight moves again and its controller is back on.
  ASSERT_TRUE(runUntil([&] { return shown("RevivePanel"); }, 1));
  runFrames(2);
  EXPECT_TRUE(controller->enabled());
  EXPECT_EQ(boss->getComponent<RigidBody2D>()->constraints(), BodyConstraints::None);
  for (GameObject* soldier : engine.findAllWithTag("GoledArmy"))
    EXPECT_TRUE(soldier->getComponent<GoledArmyMovement>()->enabled());
  runUntilSinceArrival(12.2);
  EXPECT_EQ(engine.findAllNamed("warningObjectSquare").size(), patterns + 1) << "the cycles ran on";
}

TEST_F(GoledFight, TheBossChasesTheHeroInPlayFacingIt) {
  arrive();
  standAside();
  // The roster was last turned to the Electrode's page, a hero that does not play.
  auto* chase = boss->getComponent<GoledMovement>();
  chase->player_ = childAt(engine.find("SelectionPlayerList"), {3});
  const float before = distance(boss->position().xy(), hero->gameObject()->position().xy());
  runFor(2);
  EXPECT_EQ(chase->player_.get(), hero->gameObject());
  const Vec3 toHero = hero->gameObject()->position() - boss->position();
  EXPECT_NEAR(distance(boss->position().xy(), hero->gameObject()->position().xy()),
              before - 2 * chase->moveSpeed, 0.1f);
  EXPECT_NEAR(std::remainder(boss->rotation() - facingDegrees(toHero), 360.0f), 0, 1);
}

}  // namespace
}  // namespace trevalon
