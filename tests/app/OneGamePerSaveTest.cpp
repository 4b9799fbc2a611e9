// One game per save folder, and a save that another program holds, from outside: the built game,
// its prefs tool and the files they leave.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>  // another program holding the save's database

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::eventually;
using testing::readFile;
using testing::RunningTrevalon;
using testing::runTrevalon;
using testing::ScratchFolder;

namespace fs = std::filesystem;

std::string quoted(const fs::path& p) {
  return fmt::format("'{}'", p.string());
}

std::string inUseLine(const fs::path& save) {
  return "trevalon: the save in \"" + save.string() +
         "\" is in use by a running game (one game at a time holds a save folder)\n";
}

size_t linesWith(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The frame of the last whole line of a trace that is still being written; 0 before there is one.
long long lastTracedFrame(const fs::path& trace) {
  const std::string text = readFile(trace);
  const size_t end = text.rfind('\n');
  if (end == std::string::npos) return 0;
  const size_t before = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
  const size_t begin = before == std::string::npos ? 0 : before + 1;
  const auto line =
      nlohmann::json::parse(text.substr(begin, end - begin), nullptr, /*allow_exceptions=*/false);
  return line.is_object() ? line.value("f", 0LL) : 0;
}

// What is in a save folder after the runs, apart from the game's cache: the save, its lock and
// nothing half made or moved aside.
std::set<std::string> saveFiles(const fs::path& save) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(save)) names.insert(entry.path().filename().string());
  names.erase("cache");
  return names;
}

TEST(OneGamePerSave, ASecondGameIsRefusedAndTheToolOnlyReadsWhileAGameRuns) {
  ScratchFolder scratch;
  const fs::path save = scratch / "save";
  RunningTrevalon game("sim --frames 9223372036854775807 --save " + quoted(save), scratch, "game");
  ASSERT_TRUE(eventually([&] { return fs::exists(save / "progress.db") || game.finished(); }));
  ASSERT_FALSE(game.finished()) << game.wait().err;

  for (const std::string& second : {"sim --frames 5 --save " + quoted(save), "--save " + quoted(save)}) {
    SCOPED_TRACE(second);
    const auto refused = runTrevalon(second, scratch);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, inUseLine(save));
  }
  const auto list = runTrevalon("prefs --save " + quoted(save) + " list", scratch);
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " get HomeScore", scratch).status, 0);
  for (const char* change : {"set HomeScore 5", "reset"}) {
    SCOPED_TRACE(change);
    const auto refused = runTrevalon("prefs --save " + quoted(save) + " " + change, scratch);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, inUseLine(save));
  }
  EXPECT_FALSE(game.finished()) << "the game ran beside them all";
  game.kill(SIGKILL);
  game.wait();

  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " set HomeScore 5", scratch).status, 0)
      << "the folder is free once the game has gone, however it went";
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " get HomeScore", scratch).out, "5\n");
  const std::set<std::string> expected = {"progress.db", "progress.lock"};
  EXPECT_EQ(saveFiles(save), expected);
}

// Started at the same moment on an empty folder, one game builds the new save and the other is
// refused before it touches the folder's files.
TEST(OneGamePerSave, OfTwoFirstStartsAtOnceOneWinsAndTheOtherIsRefused) {
  ScratchFolder scratch;
  int refusals = 0;
  for (int attempt = 0; attempt < 10; ++attempt) {
    SCOPED_TRACE(attempt);
    const fs::path save = scratch / ("save" + std::to_string(attempt));
    const std::string args = "sim --frames 9223372036854775807 --save " + quoted(save);
    RunningTrevalon a(args, scratch, "a"), b(args, scratch, "b");
    ASSERT_TRUE(eventually([&] { return a.finished() || b.finished(); }));
    RunningTrevalon& loser = a.finished() ? a : b;
    RunningTrevalon& winner = a.finished() ? b : a;
    const auto lost = loser.wait();
    if (lost.status == 1) {
      ++refusals;
      EXPECT_EQ(lost.err, inUseLine(save));
      EXPECT_FALSE(winner.finished());
    } else {
      ADD_FAILURE() << "status " << lost.status << ": " << lost.err;
    }
    // Stopped once it has made the save (stopped sooner, it leaves a half-made one that the next
    // start clears away).
    ASSERT_TRUE(eventually([&] { return fs::exists(save / "progress.db") || winner.finished(); }));
    winner.kill(SIGKILL);
    winner.wait();
    const auto list = runTrevalon("prefs --save " + quoted(save) + " list", scratch);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.err, "");
    const std::set<std::string> left = saveFiles(save);
    for (const auto& name : left)
      EXPECT_TRUE(name == "progress.db" || name.starts_with("progress.db-") || name == "progress.lock")
          << name;
  }
  EXPECT_EQ(refusals, 10);
}

// Another program (here this test) holds the write lock of the save's database.
class LockedByAnotherProgram {
 public:
  explicit LockedByAnotherProgram(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockedByAnotherProgram() { letGo(); }
  bool held() const { return held_; }
  void letGo() {
    if (held_) sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    held_ = false;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST(SaveLockedByAnotherProgram, OneWarningAndAStatusThatSaysTheSaveWasNotWritten) {
  ScratchFolder scratch;
  const fs::path save = scratch / "save";
  ASSERT_EQ(runTrevalon("prefs --save " + quoted(save) + " set HomeScore 7", scratch).status, 0);
  LockedByAnotherProgram other(save / "progress.db");
  ASSERT_TRUE(other.held());
  // Level 1 on a new save writes the first-start values, then its coins, frame after frame.
  const auto r = runTrevalon("sim --level 1 --frames 700 --save " + quoted(save), scratch);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(linesWith(r.err, "cannot write the save file"), 1u) << r.err;
  EXPECT_TRUE(
      r.err.ends_with("trevalon: the save could not be written, so the progress of this run is lost\n"))
      << r.err;
  other.letGo();
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " list", scratch).out, "HomeScore=7\n");
}

TEST(SaveLockedByAnotherProgram, TheRunsWritesWaitAndLandOnceTheLockHasGone) {
  ScratchFolder scratch;
  const fs::path save = scratch / "save";
  const fs::path trace = scratch / "t.jsonl";
  ASSERT_EQ(runTrevalon("prefs --save " + quoted(save) + " set HomeScore 7", scratch).status, 0);
  LockedByAnotherProgram other(save / "progress.db");
  ASSERT_TRUE(other.held());
  RunningTrevalon game(
      "sim --level 1 --frames 9223372036854775807 --save " + quoted(save) + " --trace " + quoted(trace),
      scratch, "game");
  // Well into the level, its first-start values and its level start waiting in memory.
  ASSERT_TRUE(eventually([&] {
    return lastTracedFrame(trace) >= 300 &&
           game.errSoFar().find("cannot write the save file") != std::string::npos;
  }));
  other.letGo();
  // The game writes them in a later frame; then it is stopped as a crash would stop it.
  ASSERT_TRUE(eventually(
      [&] { return runTrevalon("prefs --save " + quoted(save) + " get gamelevel", scratch).out == "1\n"; }));
  game.kill(SIGKILL);
  const auto r = game.wait();
  EXPECT_EQ(linesWith(r.err, "cannot write the save file"), 1u) << r.err;
  EXPECT_EQ(linesWith(r.err, "is written again"), 1u) << r.err;
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " get PlayerEnergy", scratch).out, "45\n");
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " get isgameloadedfirst", scratch).out, "1\n");
}

// The home screen's music switch pressed every other frame commits a change each time, faster than
// real frames come: the log is copied back in the background and stays a few MiB long.
TEST(SaveLog, StaysBoundedUnderAFloodOfCommits) {
  ScratchFolder scratch;
  const fs::path save = scratch / "save";
  const fs::path trace = scratch / "t.jsonl";
  {
    std::ofstream script(scratch / "in.txt");
    script << "1.0 click SettingButton\n";
    for (int i = 0; i < 3000; ++i) script << 2.0 + i * 0.06 << " click MusicButton\n";
  }
  RunningTrevalon game("sim --scene HomeScene --seconds 185 --save " + quoted(save) + " --input " +
                           quoted(scratch / "in.txt") + " --trace " + quoted(trace),
                       scratch, "game");
  uintmax_t largestLog = 0;
  while (!game.finished()) {
    std::error_code ec;
    largestLog = std::max(largestLog, fs::file_size(save / "progress.db-wal", ec) * !ec);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const auto r = game.wait();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(linesWith(readFile(trace), "\"key\":\"Music\""), 3001u)
      << "each press a commit of at least a page";
  EXPECT_GT(largestLog, 0u);
  EXPECT_LT(largestLog, 4u << 20) << "3000 commits of a page and more would make 12 MiB";
  EXPECT_EQ(runTrevalon("prefs --save " + quoted(save) + " get Music", scratch).out,
            "ON\n");  // pressed evenly often
  EXPECT_FALSE(fs::exists(save / "progress.db-wal")) << "closing copied the log back";
}

}  // namespace
}  // namespace trevalon
