// A game that dies, from outside: killed at any moment, its save is whole and holds what the game
// had written by the end of a frame; dying of a fatal signal, it leaves a crash report.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>  // SQLite's own integrity check of the save that was left

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <sstream>

#include "app/RunTrevalon.h"
#include "engine/Store.h"
#include "platform/SqliteStore.h"

namespace trevalon {
namespace {

using testing::eventually;
using testing::readFile;
using testing::RunningTrevalon;
using testing::ScratchFolder;

namespace fs = std::filesystem;
using Entries = std::map<std::string, StoredValue>;

std::string quoted(const fs::path& p) {
  return fmt::format("'{}'", p.string());
}

bool written(const fs::path& file) {
  std::error_code ec;
  return fs::file_size(file, ec) > 0 && !ec;
}

std::string integrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &answer, nullptr);
  }
  sqlite3_close(db);
  return answer;
}

// The stored values at the end of each frame the trace shows: before any frame, then after each
// frame that wrote something (the store events of it and of the frames before, applied in order);
// the frames between them end with the values of the one before.
std::vector<Entries> statesAtFrameEnds(const std::string& trace) {
  std::vector<Entries> states(1);
  long long lastFrame = -1;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"ev\":\"store\"") == std::string::npos) continue;
    const auto event = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!event.is_object()) break;  // the line the kill cut short
    const long long frame = event["f"].get<long long>();
    if (frame != lastFrame) states.push_back(states.back());
    lastFrame = frame;
    const auto& value = event["value"];
    states.back()[event["key"].get<std::string>()] =
        value.is_number_integer() ? StoredValue(value.get<int>()) : StoredValue(value.get<std::string>());
  }
  return states;
}

// The bot plays from the splash on a new save; each game is killed with SIGKILL after a random time,
// anywhere in a frame: between commits, inside one, while the log is copied back.
TEST(KilledGame, TheSaveOpensIsWholeAndHoldsTheValuesAtTheEndOfATracedFrame) {
  constexpr int kGames = 20;
  constexpr int kAtOnce = 10;
  ScratchFolder scratch;
  std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
  std::uniform_int_distribution<int> afterMilliseconds(0, 500);
  int withProgress = 0;
  for (int first = 0; first < kGames; first += kAtOnce) {
    auto save = [&](int i) { return scratch / ("save" + std::to_string(i)); };
    auto trace = [&](int i) { return scratch / ("trace" + std::to_string(i)); };
    std::vector<std::unique_ptr<RunningTrevalon>> games;
    for (int i = first; i < first + kAtOnce; ++i) {
      games.push_back(std::make_unique<RunningTrevalon>(
          "sim --bot --now 2026-01-10T10:00:00 --frames 9223372036854775807 --seed " + std::to_string(i) +
              " --save " + quoted(save(i)) + " --trace " + quoted(trace(i)),
          scratch, "game" + std::to_string(i)));
    }
    // Once every game has its save and has begun to play, each is killed at its own moment.
    ASSERT_TRUE(eventually([&] {
      for (int i = first; i < first + kAtOnce; ++i)
        if (!fs::exists(save(i) / "progress.db") || !written(trace(i))) return false;
      return true;
    }));
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> delays(kAtOnce);
    for (int& d : delays) d = afterMilliseconds(random);
    std::vector<int> order(kAtOnce);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return delays[a] < delays[b]; });
    for (int k : order) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(delays[k]));
      games[k]->kill(SIGKILL);
    }
    for (int k = 0; k < kAtOnce; ++k) {
      const int i = first + k;
      SCOPED_TRACE("game " + std::to_string(i) + ", killed " + std::to_string(delays[k]) + " ms into play");
      games[k]->wait();
      ASSERT_EQ(games[k]->signalled(), SIGKILL) << "the game ended before it was killed";

      EXPECT_EQ(integrityCheck(save(i) / "progress.db"), "ok");
      auto opened = SqliteStoreBackend::open(save(i));
      ASSERT_TRUE(opened.backend) << opened.error;
      EXPECT_TRUE(opened.movedAside.empty()) << opened.movedAside;
      const Entries saved = KeyValueStore(std::move(opened.backend)).sortedEntries();

      const auto states = statesAtFrameEnds(readFile(trace(i)));
      EXPECT_TRUE(std::find(states.begin(), states.end(), saved) != states.end())
          << saved.size() << " values saved; " << states.size() << " states traced";
      if (!saved.empty()) ++withProgress;
    }
  }
  EXPECT_GE(withProgress, kGames / 2) << "most games were killed after their first commits";
}

TEST(KilledGame, AFatalSignalLeavesACrashReportInTheSaveFolder) {
  ScratchFolder scratch;
  const fs::path save = scratch / "save";
  const fs::path trace = scratch / "trace";
  RunningTrevalon game(
      "sim --frames 9223372036854775807 --save " + quoted(save) + " --trace " + quoted(trace), scratch,
      "game");
  ASSERT_TRUE(eventually([&] { return written(trace); }));  // playing: its reporter is started
  game.kill(SIGSEGV);
  const auto r = game.wait();
  EXPECT_NE(r.status, 0);
  std::vector<fs::path> reports;
  for (const auto& entry : fs::directory_iterator(save / "crash-reports")) reports.push_back(entry.path());
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = readFile(reports[0]);
  EXPECT_NE(report.find("Trevalon crash report\nversion: 1.0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("reason: fatal signal SIGSEGV (segmentation fault)\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace trevalon
