// Energy and the offline coin meter across a time the game was closed, through the real game: one
// run starts a level from the home screen, a later run (its wall clock given with --now) opens the
// home screen on the same save.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::runTrevalon;
using testing::ScratchFolder;

class ClosedGameTest : public ::testing::Test {
 protected:
  std::string save() const { return "--save '" + scratch.path().string() + "'"; }
  void openHomeAt(const std::string& now, const std::string& extra = {}) {
    const auto r =
        runTrevalon("sim --scene HomeScene --seconds 0.7 --now " + now + " " + save() + " " + extra, scratch);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string stored(const std::string& key) {
    const auto r = runTrevalon("prefs " + save() + " get " + key, scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string value = r.out;
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
  }

  ScratchFolder scratch;
};

TEST_F(ClosedGameTest, EnergyAndTheMeterCatchUpWhatPassedWhileClosed) {
  {
    std::ofstream script(scratch / "start.txt");
    script << "0.50 click StartButton\n";
  }
  // A first start at noon (50 power, the meter emptied), then a level start half a second in.
  openHomeAt("2024-03-07T12:00:00", "--input '" + (scratch / "start.txt").string() + "'");
  EXPECT_EQ(stored("PlayerEnergy"), "45");
  EXPECT_EQ(stored("nextEnergyTime"), "2024-03-07 12:00:10");

  // Closed for 35 s: increments fell due at 10, 20 and 30 s; the meter counted every second.
  openHomeAt("2024-03-07T12:00:35");
  EXPECT_EQ(stored("PlayerEnergy"), "48");
  EXPECT_EQ(stored("nextEnergyTime"), "2024-03-07 12:00:40");
  EXPECT_EQ(stored("coinAmtText"), "35");

  // A day later both are full: energy at its cap, the meter at the cap of level 1.
  openHomeAt("2024-03-08T12:00:35");
  EXPECT_EQ(stored("PlayerEnergy"), "50");
  EXPECT_EQ(stored("currentProgressAmt"), "200");
  EXPECT_EQ(stored("HomeScore"), "100") << "the meter is not banked until collected";
}

}  // namespace
}  // namespace trevalon
