// The boss info panel on a real level: slow motion from half a second after it first shows until
// its continue button, the hero's pause panel kept out of the way meanwhile, and no second set-up.

#include <gtest/gtest.h>

#include "content/RealLevelFixture.h"
#include "engine/Animator.h"

namespace trevalon {
namespace {

class BossInfoPanel : public testing::RealLevel {
 protected:
  void startRun() {
    start(1);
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

}  // namespace
}  // namespace trevalon
