// The autoplay player's report and its stuck rule, through `trevalon sim --bot`: the table on standard
// output and the --report file hold the same numbers, and those numbers are what the run's trace shows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/BotProgress.h"
#include "app/BotReport.h"
#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

// One level's sums over its tries; win stays empty until the first victory, which a later one does
// not change.
struct Row {
  int tries = 0, deaths = 0;
  std::optional<double> win;
  long long coins = 0;
  int upgrades = 0;
};

// The figures worked out from the trace alone, as a reader of docs/bot.md would.
std::map<int, Row> figuresFromTrace(const std::vector<nlohmann::json>& events) {
  // Replays the events in order with little state: the level being played (0 outside levels), when
  // its scene began, the last balance and the frame of the last upgrade press.
  std::map<int, Row> rows;
  std::map<int, double> spent;
  int level = 0, gamelevel = 0;
  double since = 0;
  long long coins = 0, pressFrame = -1;
  for (const auto& e : events) {
    const std::string ev = e["ev"];
    const double u = e["u"];
    if (ev == "scene") {
      // A try that ends without a victory still counts towards the time to win: 30 s lost, then a
      // win 20 s into the next try, give 50.
      if (level && !rows[level].win) spent[level] += u - since;
      const int index = e["index"];
      // A scene outside 1 to 48 is no level, so 0 switches off the try, death and win counts until
      // the next level scene.
      level = index >= 1 && index <= 48 ? index : 0;
      since = u;
      if (level) ++rows[level].tries;
    } else if (ev == "sound" && level && e["name"] == "playerdead") {
      ++rows[level].deaths;
    } else if (ev == "active" && level && e["name"] == "VictoryPanel" && e["active"] == true) {
      if (!rows[level].win) rows[level].win = spent[level] + u - since;
    } else if (ev == "button") {
      const std::string name = e["name"];
      if (name == "UpgradeAttackButton" || name == "UpgradeOuterKnifesButton") pressFrame = e["f"];
    } else if (ev == "store" && e["key"] == "gamelevel") {
      gamelevel = e["value"];
    } else if (ev == "store" && e["key"] == "HomeScore") {
      const long long now = e["value"];
      // Coins are banked when the balance rises inside a level: from 100 to 160 adds 60, and a
      // fall there adds nothing.
      if (level && now > coins) rows[level].coins += now - coins;
      // Outside levels a fall is an upgrade only in the very frame of an upgrade press, which
      // leaves other spending out. It goes to the row of the latest stored gamelevel.
      if (!level && now < coins && e["f"] == pressFrame) ++rows[gamelevel].upgrades;
      coins = now;
    }
  }
  return rows;
}

struct BotRun {
  testing::RunResult result;
  std::vector<nlohmann::json> events;
  nlohmann::json report;
};

// Runs the player to its end, then reads back the trace and the report. The exit status is left to
// the caller, as a stuck run ends with 1 and still has a report to check.
BotRun runBot(const ScratchFolder& scratch, const std::string& args) {
  BotRun run;
  const auto trace = scratch / "t.jsonl", report = scratch / "report.json";
  run.result = runTrevalon(
      "sim --bot " + args + " --trace '" + trace.string() + "' --report '" + report.string() + "'", scratch);
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) run.events.push_back(nlohmann::json::parse(line));
  run.report = nlohmann::json::parse(readFile(report));
  return run;
}

// The report's rows, its table's rows and the trace's figures are the same numbers.
void expectReportAgreesWithTrace(const BotRun& run) {
  const std::map<int, Row> expected = figuresFromTrace(run.events);
  const nlohmann::json& levels = run.report["levels"];
  ASSERT_EQ(levels.size(), expected.size());
  Row total;
  // The table is read in step with the report: a header, one line for each level in the same
  // order, then the campaign line.
  std::istringstream table(run.result.out);
  std::string header;
  std::getline(table, header);
  EXPECT_NE(header.find("time to win"), std::string::npos) << header;
  for (const auto& level : levels) {
    const int n = level["level"];
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(expected.count(n));
    const Row& want = expected.at(n);
    EXPECT_EQ(level["tries"], want.tries);
    EXPECT_EQ(level["deaths"], want.deaths);
    EXPECT_EQ(level["coinsBanked"], want.coins);
    EXPECT_EQ(level["upgradesBought"], want.upgrades);
    // Whether there is a win is settled first, since get<double> throws on null.
    ASSERT_EQ(level["secondsToWin"].is_null(), !want.win);
    if (want.win) {
      EXPECT_NEAR(level["secondsToWin"].get<double>(), *want.win, 2e-6);
    }

    std::string line;
    ASSERT_TRUE(std::getline(table, line));
    std::istringstream cells(line);
    std::string name, win, unit;
    int tries = 0, deaths = 0, upgrades = 0;
    long long coins = 0;
    // The time takes two words, the second read into unit only to reach the coins; an unwon level
    // has "not" as the first. The table shows tenths, so 43.27 s must read 43.3.
    cells >> name >> tries >> deaths >> win >> unit >> coins >> upgrades;
    EXPECT_EQ(name, std::to_string(n));
    EXPECT_EQ(tries, want.tries);
    EXPECT_EQ(deaths, want.deaths);
    EXPECT_EQ(win, want.win ? fmt::format("{:.1f}", *want.win) : "not") << line;
    EXPECT_EQ(coins, want.coins);
    EXPECT_EQ(upgrades, want.upgrades);

    total.tries += want.tries, total.deaths += want.deaths, total.coins += want.coins;
    total.upgrades += want.upgrades;
  }
  const nlohmann::json& sum = run.report["total"];
  EXPECT_EQ(sum["tries"], total.tries);
  EXPECT_EQ(sum["deaths"], total.deaths);
  EXPECT_EQ(sum["coinsBanked"], total.coins);
  EXPECT_EQ(sum["upgradesBought"], total.upgrades);
  std::string last;
  std::getline(table, last);
  // rfind from position 0 accepts only a line that begins with the word, so a further level row
  // here fails.
  EXPECT_EQ(last.rfind("campaign", 0), 0u) << last;
}

TEST(BotReport, TheCampaignOfLevelsOneToSeventeenIsReportedAsItsTraceShowsIt) {
  ScratchFolder scratch;
  // A new save from the splash: levels 1-17 are won in about 770 s of play, then level 18 begins.
  const BotRun run = runBot(scratch, "--now 2026-01-01T08:00:00 --seconds 790");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  expectReportAgreesWithTrace(run);
  for (int level = 1; level <= 17; ++level) {
    SCOPED_TRACE(level);
    // Row level - 1 stands for the level, row 16 for level 17; the size is asserted first because
    // indexing a const array past its end is undefined.
    ASSERT_GE(run.report["levels"].size(), size_t(level));
    EXPECT_FALSE(run.report["levels"][level - 1]["secondsToWin"].is_null());
    EXPECT_GT(run.report["levels"][level - 1]["coinsBanked"], 0);
  }
  EXPECT_GT(run.report["total"]["upgradesBought"], 0);
  EXPECT_TRUE(run.report["stuck"].is_null());
}

TEST(BotReport, ADeathAndARevivedWinAreCounted) {
  ScratchFolder scratch;
  const BotRun run = runBot(scratch, "--level 22 --seconds 100");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  expectReportAgreesWithTrace(run);
  const nlohmann::json& first = run.report["levels"][0];
  EXPECT_EQ(first["level"], 22);
  EXPECT_EQ(first["tries"], 1);
  // The revive goes on in the same scene, so the death adds no second try.
  EXPECT_EQ(first["deaths"], 1);
  EXPECT_FALSE(first["secondsToWin"].is_null()) << "revived, then won";
}

// Events whose fields are missing or of another kind than the game writes count for nothing: no
// throw, no read past the event.
TEST(BotReport, EventsWithMissingOrOddFieldsCountForNothing) {
  BotReport report(100, 1);
  BotProgress progress;
  using Event = nlohmann::ordered_json;
  for (const Event& odd :
       {Event{{"ev", "scene"}, {"index", 3}, {"u", 1.0}},  // the level for the rest
        Event{{"ev", "store"}, {"key", "HomeScore"}},
        Event{{"ev", "store"}, {"key", "HomeScore"}, {"value", "500"}}, Event{{"ev", "sound"}, {"name", 7}},
        Event{{"ev", "active"}, {"name", "VictoryPanel"}, {"active", "yes"}}, Event{{"ev", 2}, {"t", 99.0}},
        Event{{"name", "playerdead"}}}) {
    EXPECT_NO_THROW(report.observe(odd)) << odd.dump();
    EXPECT_NO_THROW(progress.observe(odd)) << odd.dump();
  }
  // at throws unless the scene event made a row for level 3; its one try shows that the
  // well-formed event did count.
  const LevelFigures level = report.levels().at(3);
  EXPECT_EQ(level.tries, 1);
  EXPECT_EQ(level.deaths, 0);
  EXPECT_EQ(level.coinsBanked, 0);
  EXPECT_FALSE(level.secondsToWin);
  // Had the event with t 99 passed for progress, 300 would lie only 201 s after it, short of the 5
  // minutes that make a run stuck.
  EXPECT_TRUE(progress.stuck(300)) << "an event that is no progress counted as one";
}

TEST(BotReport, AStuckCampaignStopsWithOneLineNamingTheLevelAndStatusOne) {
  ScratchFolder scratch;
  // Level 5 with its waves taken out of the level table: no enemy comes, no panel shows.
  auto table =
      nlohmann::json::parse(readFile(std::filesystem::path(TREVALON_SOURCE_DIR) / "content/levels.json"));
  // The array counts from 0, so index 4 is level 5.
  table["levels"][4]["waves"] = nlohmann::json::object();
  std::filesystem::copy(std::filesystem::path(TREVALON_SOURCE_DIR) / "content", scratch / "content",
                        std::filesystem::copy_options::recursive);
  // Written after the copy, which makes the folder and puts the unchanged table there. The
  // temporary stream closes at the end of the statement, so the file is complete before the run
  // reads it.
  std::ofstream(scratch / "content" / "levels.json") << table.dump();
  const BotRun run =
      runBot(scratch, "--level 5 --seconds 500 --set content.dir='" + (scratch / "content").string() + "'");
  EXPECT_EQ(run.result.status, 1);
  EXPECT_EQ(std::count(run.result.err.begin(), run.result.err.end(), '\n'), 1) << run.result.err;
  EXPECT_EQ(run.result.err.rfind("trevalon: the autoplay player is stuck in level 5: ", 0), 0u)
      << run.result.err;
  EXPECT_NE(run.result.err.find("on the screen: "), std::string::npos);
  EXPECT_EQ(run.report["stuck"]["level"], 5);
  // It stopped once 5 minutes of game time had passed without progress, not at --seconds.
  const double lastProgress = [&] {
    double t = 0;
    for (const auto& e : run.events)
      if (e["ev"] == "scene" || (e["ev"] == "sound" && e["name"] == "enemydeath")) t = e["t"];
    return t;
  }();
  const double stoppedAt = run.events.back()["t"];
  // The 300 s without progress plus 1 s of slack.
  EXPECT_LT(stoppedAt - lastProgress, 301);
  expectReportAgreesWithTrace(run);
}

TEST(BotReport, ReportIsTheAutoplayPlayersOption) {
  ScratchFolder scratch;
  const auto r =
      runTrevalon("sim --level 1 --frames 5 --report '" + (scratch / "r.json").string() + "'", scratch);
  // Status 2 marks an option refused without --bot, apart from the 1 of a stuck run.
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--report"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace trevalon
