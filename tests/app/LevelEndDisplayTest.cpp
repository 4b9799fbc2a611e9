// The level's display at its end, played through `trevalon sim`: the progress bar goes with the coin
// counter, at the gate break of a victory and when the revive countdown ends in a defeat.
#include <gtest/gtest.h>

#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::LevelRun;
using testing::ScratchFolder;

const json* hidden(const LevelRun& run, const std::string& name) {
  return run.first(
      [&](const json& e) { return e["ev"] == "active" && e["name"] == name && e["active"] == false; });
}

TEST(LevelEndDisplay, TheProgressBarGoesWithTheCoinCounterAtVictoryAndAtDefeat) {
  struct Case {
    const char* name;
    std::string args;
    const char* marker;  // the event the display goes with
  };
  const Case cases[] = {
      {"victory", "--level 1 --seed 7 --seconds 40 --input '" + testing::levelScript(1) + "'", "gatebroke"},
      {"defeat",
       "--level 15 --seed 7 --seconds 16 --input '" +
           testing::sourcePath("tests/loop/level15-revive-declined.input") + "'",
       "defeat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const LevelRun run = testing::simWithTrace(c.args, scratch);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const json* marker = run.first(testing::isEvent("sound", c.marker));
    const json* coins = hidden(run, "CoinDisplayer");
    const json* bar = hidden(run, "Monster Slider");
    ASSERT_TRUE(marker && coins);
    ASSERT_NE(bar, nullptr) << "the progress bar stayed";
    EXPECT_EQ((*bar)["f"], (*coins)["f"]);
    EXPECT_EQ((*bar)["f"], (*marker)["f"]);
  }
}

}  // namespace
}  // namespace trevalon
