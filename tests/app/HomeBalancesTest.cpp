// Balances and stored dates as the home screen keeps them, played through `trevalon sim`: coins near
// the integer limit stop at it, whichever way they come (the offline meter, the coin advert, a won
// level's collect), and the next home start keeps them; a stored energy date that is garbled or in an
// old form is written again in the fixed form at the home start, even with energy at the cap.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::LevelRun;
using testing::ScratchFolder;

constexpr int kMost = std::numeric_limits<int>::max();

TEST(HomeBalances, CoinsNearTheLimitStopAtItAndTheNextHomeStartKeepsThem) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> save;
    std::string args;
    std::string script;
    std::string scriptFrom = {};
    double scriptUntil = 0;
  };
  const std::pair<std::string, std::string> hoard = {"HomeScore", "2147483600"};
  const Case cases[] = {
      {"offline-meter",
       {hoard, {"lastSavedDate1", "1"}},
       "--scene HomeScene --seconds 4",
       "1.0 click OfflineCollectButton\n"},
      {"coin-advert",
       {hoard, {"PlayerEnergy", "20"}},
       "--scene HomeScene --seconds 9",
       "0.5 click AddCoinsButton\n2.0 click RewardCoinsAdButton\n"},
      {"level-collect",
       {hoard, {"PlayerEnergy", "20"}},
       "--level 1 --seconds 25",
       "22.0 up\n23.0 click VictoryCollectButton\n",
       testing::levelScript(1),
       21.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const auto save = testing::playedSave(scratch, c.save);
    const auto script = testing::inputScript(scratch, c.name, c.script, c.scriptFrom, c.scriptUntil);
    const LevelRun run = testing::simWithTrace(
        "--seed 7 --save " + testing::quoted(save) + " " + c.args + " --input " + testing::quoted(script),
        scratch);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const json* banked =
        run.last([](const json& e) { return e["ev"] == "store" && e["key"] == "HomeScore"; });
    ASSERT_NE(banked, nullptr) << "nothing banked";
    EXPECT_EQ((*banked)["value"], kMost);

    const LevelRun again = testing::simWithTrace(
        "--save " + testing::quoted(save) + " --scene HomeScene --seconds 0.5", scratch, "again");
    ASSERT_EQ(again.result.status, 0) << again.result.err;
    EXPECT_EQ(testing::storedValue(scratch, save, "HomeScore"), std::to_string(kMost));
  }
}

TEST(HomeBalances, AStoredEnergyDateThatIsNotInTheFixedFormIsWrittenAgainAtTheCap) {
  ScratchFolder scratch;
  const auto save = testing::playedSave(
      scratch,
      {{"PlayerEnergy", "50"}, {"nextEnergyTime", "soon, maybe"}, {"LastAddedTime", "2024/3/7 14:05:09"}});
  const LevelRun run = testing::simWithTrace(
      "--save " + testing::quoted(save) + " --now 2026-01-05T10:00:00 --scene HomeScene --seconds 0.5",
      scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  // Unreadable reads as now; the old form keeps its date.
  EXPECT_EQ(testing::storedValue(scratch, save, "nextEnergyTime"), "2026-01-05 10:00:00");
  EXPECT_EQ(testing::storedValue(scratch, save, "LastAddedTime"), "2024-03-07 14:05:09");
  EXPECT_EQ(testing::storedValue(scratch, save, "PlayerEnergy"), "50");
}

}  // namespace
}  // namespace trevalon
