// The boss info panel on a real level: slow motion from half a second after it first shows until
// its continue button, the hero's pause panel kept out of the way meanwhile, and no second set-up.

#include <gtest/gtest.h>

#include "bosses/BossInfoPanel.h"
#include "content/RealLevelFixture.h"
#include "engine/Animator.h"
#include "level/Knifes.h"

namespace trevalon {
namespace {

class BossInfoPanel : public testing::RealLevel {
 protected:
  void startRun(const std::map<std::string, std::string>& settings = {}) {
    start(1, settings);
    runFor(0.4);  // the hero follows the finger from here
    panel = hero->bossInfoPanel.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->activeSelf());
  }
  float scale() const { return engine.clock().timeScale; }
  bool entrancePlays() const {
    const auto* animator = panel->child(1)->getComponent<Animator>();
    return animator && animator->enabled();
  }

  GameObject* panel = nullptr;
};

TEST_F(BossInfoPanel, SlowsTheGameHalfASecondAfterItShowsUntilContinueIsPressed) {
  startRun();
  press();
  runFor(0.3);
  EXPECT_FALSE(entrancePlays());
  panel->setActive(true);  // as a boss arriving shows it
  runFor(0.45);
  EXPECT_EQ(scale(), 1.0f) << "the finger still steers the hero";
  EXPECT_TRUE(hero->isTouch);

  runFor(0.1);
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_FALSE(hero->isTouch);
  EXPECT_TRUE(entrancePlays());
  // Held or lifted, the game stays slowed while the panel is up.
  runFor(1);
  release();
  runFor(1);
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_FALSE(shown("ContinuePanel"));

  click("BossContinueButton");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_TRUE(hero->isTouch);
  EXPECT_EQ(hero->Touchcount, 0);
  runFor(1);
  EXPECT_EQ(scale(), 1.0f) << "full speed until the finger is next lifted after a touch";
  press();
  runFrames(2);
  release();
  runFrames(2);
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_TRUE(shown("ContinuePanel"));
}

TEST_F(BossInfoPanel, ShowingItAgainDoesNotSlowTheGameAgain) {
  startRun();
  panel->setActive(true);
  runFor(0.6);
  click("BossContinueButton");
  const size_t slowdowns = events("timescale").size();

  panel->setActive(true);
  runFor(1.5);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(hero->isTouch);
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_EQ(events("timescale").size(), slowdowns);
}

// The pause panel of a lifted finger would slow the panel's own half second fiftyfold.
TEST_F(BossInfoPanel, TakesDownThePausePanelSoItsSetUpComesOnTime) {
  startRun();
  press();
  runFrames(2);
  release();
  runFrames(2);
  ASSERT_TRUE(shown("ContinuePanel"));
  ASSERT_FLOAT_EQ(scale(), 0.02f);

  panel->setActive(true);
  runFrames(2);
  EXPECT_FALSE(shown("ContinuePanel"));
  EXPECT_EQ(scale(), 1.0f);
  EXPECT_EQ(hero->Touchcount, 0);
  EXPECT_TRUE(runUntil([&] { return !hero->isTouch; }, 0.7)) << "the set-up half a second later";
  EXPECT_FLOAT_EQ(scale(), 0.02f);
}

// A boss's arrival timer falls due whatever the hero is doing. The panel waits while the hero is down
// or its revive countdown runs, comes up once a revived hero is back, and never over an ended level.
class BossInfoPanelTimer : public BossInfoPanel {
 protected:
  void arrive(const char* bossDeadKey = "isSooterBossDead") {
    GameObject* arrival = engine.createObject("Arrival");
    showBossInfoPanel(*arrival->addComponent<Component>(), bossDeadKey);
  }
  GameObject* revivePanel() const { return hero->revivePanel.get(); }
};

TEST_F(BossInfoPanelTimer, ShowsAtOnceWhileTheHeroIsInPlay) {
  startRun();
  arrive();
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(BossInfoPanelTimer, WaitsOutTheReviveAndComesUpWhenTheHeroIsBack) {
  startRun({{"ads.loadDelay", "0.2"}, {"ads.length", "1"}});
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  kill();
  arrive();
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  runFor(0.3);
  EXPECT_FALSE(panel->activeSelf()) << "not over the revive countdown";
  click("ReviveButton");
  runFor(0.3);
  EXPECT_FALSE(panel->activeSelf()) << "not under the revive advert";
  ASSERT_TRUE(runUntil([&] { return panel->activeSelf(); }, 5));
  EXPECT_FALSE(hero->isPlayerDead);
  EXPECT_TRUE(hero->gameObject()->child(1)->activeInHierarchy());
}

TEST_F(BossInfoPanelTimer, NeverComesUpOverADefeat) {
  startRun();
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  kill();
  arrive();
  ASSERT_TRUE(runUntil([&] { return shown("DefectPanel"); }, 6)) << "the countdown runs out";
  runFor(2);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(BossInfoPanelTimer, NeverComesUpOnceTheBossIsDeadOrTheLevelWon) {
  startRun();
  engine.prefs().setInt("isSooterBossDead", 0);
  arrive();
  runFor(0.5);
  EXPECT_FALSE(panel->activeSelf()) << "the boss died before its panel was due";

  engine.prefs().setInt("isSooterBossDead", 1);
  setShown(Knifes::instance.get()->victoryPanel.get(), true);
  arrive();
  runFor(0.5);
  EXPECT_FALSE(panel->activeSelf()) << "the victory panel is up";
}

}  // namespace
}  // namespace trevalon
