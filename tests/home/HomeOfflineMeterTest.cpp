// The offline coin meter on the real home scene: it fills with real time, also while the game is
// closed, up to a cap by level, and its button banks what it shows.
#include <gtest/gtest.h>

#include "home/HomeSceneFixture.h"

namespace trevalon {
namespace {

using testing::HomeSceneFixture;

using HomeOfflineMeterTest = HomeSceneFixture;

TEST_F(HomeOfflineMeterTest, TheMeterCountsInFivesFromTheLastCollect) {
  open(laterStart({}));
  runSeconds(4.9);
  EXPECT_EQ(text("MeterAmount"), "0");
  runSeconds(0.2);
  EXPECT_EQ(text("MeterAmount"), "5");
  EXPECT_EQ(prefs().getInt("currentProgressAmt"), 5);
  EXPECT_TRUE(usable("ProgressBarBackgroundButton"));

  // Closed for a minute: the next visit starts from the time away.
  reopen(60);
  EXPECT_EQ(text("MeterAmount"), "65");
  EXPECT_EQ(prefs().getInt("coinAmtText"), 65);
}

TEST_F(HomeOfflineMeterTest, CollectingBanksTheMeterAndShowsTheCoinsWhenTheyArrive) {
  open(laterStart({{"HomeScore", 40}}));
  runSeconds(12.1);
  click("ProgressBarBackgroundButton");
  EXPECT_EQ(prefs().getInt("HomeScore"), 50);
  EXPECT_EQ(text("MeterAmount"), "0");
  frames(1);
  EXPECT_FALSE(usable("ProgressBarBackgroundButton"));
  EXPECT_EQ(text("HomeCoinText"), "40") << "the balance changes when the coins land";
  runSeconds(2);
  EXPECT_EQ(text("HomeCoinText"), "50");
  runSeconds(7);
  EXPECT_EQ(text("MeterAmount"), "5") << "counted from the collect";
}

TEST_F(HomeOfflineMeterTest, AFullMeterStopsAtTheLevelsCapAndOffersItsPanel) {
  const struct {
    int level, cap;
    const char* shownCap;
  } cases[] = {{15, 200, "200"}, {16, 400, "400"}, {25, 400, "400"}, {26, 1000, "1K"}, {48, 1000, "1K"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    open(laterStart({{"gamelevel", c.level}}));
    reopen(c.cap - 1.0);
    EXPECT_FALSE(shown("offlineRewardPanel"));
    runSeconds(1.2);
    EXPECT_TRUE(shown("offlineRewardPanel"));
    EXPECT_EQ(prefs().getInt("currentProgressAmt"), c.cap);
    EXPECT_EQ(text("MeterAmount"), c.shownCap);
    EXPECT_EQ(text("OfflineAmount"), c.shownCap);
  }
}

TEST_F(HomeOfflineMeterTest, TheFullMeterPanelComesBackUntilCollected) {
  open(laterStart({{"HomeScore", 0}}));
  reopen(300);
  ASSERT_TRUE(shown("offlineRewardPanel"));
  click("OfflineCloseButton");
  frames(1);
  EXPECT_TRUE(shown("offlineRewardPanel")) << "closing does not empty the meter";

  click("OfflineCollectButton");
  EXPECT_FALSE(shown("offlineRewardPanel"));
  EXPECT_EQ(prefs().getInt("HomeScore"), 200);
  frames(2);
  EXPECT_FALSE(shown("offlineRewardPanel"));
}

TEST_F(HomeOfflineMeterTest, TheSettingsKeepTheFullMeterPanelAway) {
  open(laterStart({}));
  click("SettingButton");
  home().timer = 250;  // the meter fills while the settings are open
  frames(2);
  EXPECT_TRUE(shown("settingPanel"));
  EXPECT_FALSE(shown("offlineRewardPanel"));
  EXPECT_EQ(text("MeterAmount"), "200");
  click("SettingCloseButton");
  frames(2);
  EXPECT_TRUE(shown("offlineRewardPanel"));
}

}  // namespace
}  // namespace trevalon
