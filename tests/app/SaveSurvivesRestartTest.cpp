// The saved progress outlives the process that wrote it, and an unreadable save is kept aside.
#include <gtest/gtest.h>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

// Runs the `prefs` command several times on one save folder, each run a new process, so a value
// can only pass from one to the next through the disk. The second `set` must also keep what the
// first one stored.
TEST(SaveAcrossProcesses, ValuesWrittenByOneProcessAreReadByTheNext) {
  ScratchFolder scratch;
  const std::string save = "--save '" + (scratch / "save").string() + "'";
  ASSERT_EQ(runTrevalon("prefs " + save + " set HomeScore 250", scratch).status, 0);
  ASSERT_EQ(runTrevalon("prefs " + save + " set Music OFF", scratch).status, 0);
  const auto r = runTrevalon("prefs " + save + " get HomeScore", scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "250\n");
  EXPECT_EQ(runTrevalon("prefs " + save + " get Music", scratch).out, "OFF\n");
}

TEST(SaveAcrossProcesses, AnUnreadableSaveIsKeptAsideByteForByte) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch / "save");
  const std::string garbage = "this is not a save file\x01\x02\x03";
  {
    // The inner block closes the stream, so the bytes are on disk before the program starts.
    std::ofstream f(scratch / "save" / "progress.db", std::ios::binary);
    f << garbage;
  }
  const std::string save = "--save '" + (scratch / "save").string() + "'";
  const auto r = runTrevalon("prefs " + save + " set gamelevel 3", scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  // Exactly one file with "unreadable" in its name must appear, holding the old bytes.
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(scratch / "save")) {
    if (entry.path().filename().string().find("unreadable") == std::string::npos) continue;
    ++keptAside;
    EXPECT_EQ(readFile(entry.path()), garbage);
  }
  EXPECT_EQ(keptAside, 1);
  // The refused content must not block saving: the new value went into a save that reads back.
  EXPECT_EQ(runTrevalon("prefs " + save + " get gamelevel", scratch).out, "3\n");
}

}  // namespace
}  // namespace trevalon
