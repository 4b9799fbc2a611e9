/*
 * Runs the prefs command against a temporary save folder and checks its status, its text and what
 * it leaves on disk. Most tests call the command in-process, and one call sees another's work only
 * through the folder, which some tests also read directly through the game's own store. The
 * expected statuses are 0 for success, 1 when the save is absent, unreadable or held, and 2 for
 * bad words or values. The last two tests start the built program instead, and are compiled only
 * where TREVALON_BINARY is defined.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

#include <stdio.h>
#include <sys/wait.h>

#include "app/RunTrevalon.h"
#include "engine/Store.h"
#include "platform/SaveFolder.h"
#include "platform/SqliteStore.h"

namespace trevalon {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// GoogleTest builds a new fixture object for each test, so entries set in one test are not there
// in the next.
class PrefsCommandTest : public ::testing::Test {
 protected:
  // The check sits here and not in a constructor because a fatal failure in SetUp keeps the test
  // body from running on a folder that could not be made.
  void SetUp() override { ASSERT_TRUE(folder_.error().empty()) << folder_.error(); }

  Outcome run(std::vector<std::string> words) { return runIn(folder_.path(), std::move(words)); }

  // Takes the folder as an argument so that a test can aim at one that does not exist or cannot be
  // made; run() is the same call on the fixture's folder.
  static Outcome runIn(const std::filesystem::path& folder, std::vector<std::string> words) {
    std::ostringstream out, err;
    const int status = runPrefsCommand(folder, words, out, err);
    return {status, out.str(), err.str()};
  }

  // The save as the game opens it.
  KeyValueStore openStore() {
    auto opened = SqliteStoreBackend::open(folder_.path());
    // A fatal ASSERT needs a function returning void, so a failed open is only recorded here and
    // the function goes on to its return.
    EXPECT_TRUE(opened.backend) << opened.error;
    return KeyValueStore(std::move(opened.backend));
  }

  TemporarySaveFolder folder_;
};

TEST_F(PrefsCommandTest, SetValuesAreWhatTheGameReadsAndListShowsThemSorted) {
  EXPECT_EQ(run({"set", "HomeScore", "500"}).status, 0);
  EXPECT_EQ(run({"set", "Music", "OFF"}).status, 0);
  EXPECT_EQ(run({"set", "gamelevel", "-2147483648"}).status, 0);
  EXPECT_EQ(run({"set", "PlayerEnergy", "2147483647"}).status, 0);
  EXPECT_EQ(run({"set", "note", "12"}).status, 0);  // not a key of the game: kept as text

  {
    // The block ends this store's life before the commands below open the same save.
    KeyValueStore store = openStore();
    EXPECT_EQ(store.getInt("HomeScore"), 500);
    EXPECT_EQ(store.getString("Music"), "OFF");
    EXPECT_EQ(store.getInt("gamelevel"), -2147483648);
    EXPECT_EQ(store.getInt("PlayerEnergy"), 2147483647);
    // Has to be fatal, since the next line dereferences the pointer.
    ASSERT_NE(store.find("note"), nullptr);
    // The same digits as an int would not compare equal: for a key the game does not know, the
    // type stored is part of what is checked.
    EXPECT_EQ(*store.find("note"), StoredValue(std::string("12")));
  }

  EXPECT_EQ(run({"get", "HomeScore"}).out, "500\n");
  EXPECT_EQ(run({"get", "Music"}).out, "OFF\n");
  const Outcome list = run({"list"});
  EXPECT_EQ(list.status, 0);
  // The order is by byte value, so capitals come before small letters and PlayerEnergy stands
  // ahead of gamelevel.
  EXPECT_EQ(list.out,
            "HomeScore=500\n"
            "Music=OFF\n"
            "PlayerEnergy=2147483647\n"
            "gamelevel=-2147483648\n"
            "note=12\n");
  EXPECT_EQ(list.err, "");
}

TEST_F(PrefsCommandTest, GetOfAnAbsentKeyPrintsWhatTheGameWouldRead) {
  // The temporary store creates the save and is gone at the end of the statement. Without it, get
  // would end with status 1 for want of a save and never reach the defaults.
  openStore();  // an empty save
  // The default depends on the key: HomeScore reads as 0, Music as empty text, which prints a bare
  // newline, and lastSavedDate1 as 1.
  const std::pair<const char*, const char*> cases[] = {
      {"HomeScore", "0\n"}, {"Music", "\n"}, {"lastSavedDate1", "1\n"}};
  for (const auto& [key, printed] : cases) {
    const Outcome got = run({"get", key});
    EXPECT_EQ(got.status, 0) << key;
    EXPECT_EQ(got.out, printed) << key;
  }
  // A key the game never uses has no value to print unless the save holds one.
  const Outcome unknown = run({"get", "nobody"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "trevalon: prefs: the game uses no key \"nobody\" and the save holds none\n");
  ASSERT_EQ(run({"set", "nobody", "here"}).status, 0);
  EXPECT_EQ(run({"get", "nobody"}).out, "here\n");
}

TEST_F(PrefsCommandTest, AnIntKeyTakesOnlyAWhole32BitInteger) {
  ASSERT_EQ(run({"set", "HomeScore", "100"}).status, 0);
  // The rows cover trailing letters, values outside the range (-2147483649 is one below the lowest
  // int), empty text, a space on either side, a fraction, a hex prefix and plain text.
  for (const char* bad : {"12x", "99999999999", "-2147483649", "", " 5", "5 ", "1.5", "0x10", "ON"}) {
    const Outcome set = run({"set", "HomeScore", bad});
    EXPECT_EQ(set.status, 2) << '"' << bad << '"';
    EXPECT_NE(set.err.find("HomeScore"), std::string::npos) << set.err;
    EXPECT_EQ(std::count(set.err.begin(), set.err.end(), '\n'), 1) << set.err;
    EXPECT_EQ(set.out, "");
  }
  // The 100 set at the start must outlive the refused values: a bad value neither replaces the old
  // one nor clears it.
  EXPECT_EQ(run({"list"}).out, "HomeScore=100\n");
}

TEST_F(PrefsCommandTest, ResetRemovesEveryEntry) {
  run({"set", "HomeScore", "7"});
  run({"set", "custom", "x"});
  const Outcome reset = run({"reset"});
  EXPECT_EQ(reset.status, 0);
  EXPECT_EQ(run({"list"}).out, "");
  // Looks past the tool's own listing, so that entries which list merely failed to show would
  // still be caught.
  EXPECT_TRUE(openStore().sortedEntries().empty());
}

TEST_F(PrefsCommandTest, ListEscapesWhatWouldBreakItsLines) {
  run({"set", "odd=key", "two\nlines\\and\ta tab"});
  run({"set", "SelectedPlayerName", "Électrode"});
  // An equals sign in a key becomes \x3d, which leaves the first plain one on the line as the
  // divider between key and value. A newline, a tab and a backslash are escaped too, so an entry
  // stays on one line, while the accented letter passes through unchanged.
  EXPECT_EQ(run({"list"}).out,
            "SelectedPlayerName=Électrode\n"
            "odd\\x3dkey=two\\nlines\\\\and\\ta tab\n");
  EXPECT_EQ(run({"get", "odd=key"}).out, "two\nlines\\and\ta tab\n");  // get prints the text as it is
}

TEST_F(PrefsCommandTest, BadUsageExplainsItselfAndTouchesNothing) {
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"frobnicate"},
                                                       {"get"},
                                                       {"get", "a", "b"},
                                                       {"set", "HomeScore"},
                                                       {"list", "extra"},
                                                       {"reset", "now"},
                                                       {"set", "", "x"}};
  for (const auto& words : cases) {
    const Outcome outcome = run(words);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.err.starts_with("trevalon: prefs: ")) << outcome.err;
    EXPECT_NE(outcome.err.find("usage: trevalon prefs"), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  // Checked after all the rows, set with an empty key among them: bad usage has to be found before
  // a save or any other file is created.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(PrefsCommandTest, OnlyAChangeStartsASaveWhereThereIsNone) {
  // Two levels are missing, so the set further down has to create the parent as well, and a read
  // that created only the parent would be noticed.
  const auto missing = folder_.path() / "nobody" / "here";
  for (const auto& words : std::vector<std::vector<std::string>>{{"list"}, {"get", "HomeScore"}}) {
    const Outcome read = runIn(missing, words);
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.err, "trevalon: no save in \"" + missing.string() + "\": there is no such folder\n");
    EXPECT_EQ(read.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "nobody"));
  // Here the folder exists but holds no save, so the message lacks the part about there being no
  // such folder.
  const Outcome empty = run({"list"});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "trevalon: no save in \"" + folder_.path().string() + "\"\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));

  const Outcome set = runIn(missing, {"set", "HomeScore", "5"});
  EXPECT_EQ(set.status, 0);
  EXPECT_EQ(set.err, "trevalon: no save in \"" + missing.string() + "\" yet: started a new one\n");
  EXPECT_EQ(runIn(missing, {"get", "HomeScore"}).out, "5\n");
  EXPECT_EQ(runIn(missing, {"set", "HomeScore", "6"}).err, "") << "said only when the save is new";
}

TEST_F(PrefsCommandTest, ReadingAnUnreadableSaveLeavesItWhereItIs) {
  std::ofstream(folder_.path() / "progress.db") << "not a database";
  const Outcome read = run({"list"});
  EXPECT_EQ(read.status, 1);
  EXPECT_NE(read.err.find("cannot be read"), std::string::npos) << read.err;
  // A default-built directory iterator is the end, so this counts the entries. One means the bad
  // file was neither moved aside nor joined by a new save or lock file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(PrefsCommandTest, AnUnusableSaveFolderIsARuntimeError) {
  std::ofstream(folder_.path() / "file") << "x";
  // A folder cannot be made beneath a regular file, so opening the save fails although the words
  // are right; hence status 1 and not 2.
  const Outcome outcome = runIn(folder_.path() / "file" / "save", {"set", "HomeScore", "1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
  EXPECT_EQ(outcome.out, "");
}

#ifdef TREVALON_BINARY
// The same through the built program, as a player or support would type it.
TEST_F(PrefsCommandTest, TheProgramReadsNoSaveIntoBeingAndSaysWhenAChangeStartsOne) {
  testing::ScratchFolder scratch;
  const std::string missing = (scratch / "nobody").string();
  for (const char* words : {"list", "get HomeScore"}) {
    const testing::RunResult read = testing::runTrevalon("prefs --save '" + missing + "' " + words, scratch);
    EXPECT_EQ(read.status, 1) << words;
    EXPECT_EQ(read.err, "trevalon: no save in \"" + missing + "\": there is no such folder\n") << words;
    EXPECT_EQ(read.out, "");
    EXPECT_FALSE(std::filesystem::exists(missing)) << words;
  }
  const testing::RunResult set =
      testing::runTrevalon("prefs --save '" + missing + "' set HomeScore 5", scratch);
  EXPECT_EQ(set.status, 0);
  EXPECT_EQ(set.err, "trevalon: no save in \"" + missing + "\" yet: started a new one\n");
  EXPECT_EQ(testing::runTrevalon("prefs --save '" + missing + "' get HomeScore", scratch).out, "5\n");
}

// The prefs tool in a process of its own, beside this one holding the save as a running game does:
// it reads what the game committed (still in the log), and refuses to change it.
TEST_F(PrefsCommandTest, TheToolReadsBesideARunningGameAndChangesNothing) {
  // Standard error is merged into the pipe, so the out field of this Outcome carries both streams
  // and err stays empty. Refusals are therefore looked for in out below.
  auto tool = [&](const std::string& words) {
    const std::string command = std::string("'") + TREVALON_BINARY + "' prefs --save '" +
                                folder_.path().string() + "' " + words + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose gives a wait status, not an exit code. A tool ended by a signal, or a pipe that never
    // opened, comes out as -1 and cannot pass for a real status.
    const int status = pipe ? pclose(pipe) : -1;
    return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, {}};
  };
  {
    SqliteStoreBackend::Options asAGame;
    // Setting this option makes the store hold the folder as a game does. openStore() leaves it
    // unset, which is why a set can succeed at the end of this test while the reopened store is
    // still alive.
    asAGame.holdFolder = std::chrono::milliseconds(0);
    auto opened = SqliteStoreBackend::open(folder_.path(), asAGame);
    ASSERT_TRUE(opened.backend) << opened.error;
    KeyValueStore game(std::move(opened.backend));
    game.setInt("HomeScore", 340);
    // The tool is another process and sees only committed data, so the commit has to come before
    // the first get.
    ASSERT_TRUE(game.commit());

    EXPECT_EQ(tool("get HomeScore").out, "340\n");
    EXPECT_EQ(tool("list").out, "HomeScore=340\n");
    for (const char* change : {"set PlayerEnergy 45", "reset"}) {
      const Outcome refused = tool(change);
      EXPECT_EQ(refused.status, 1) << change;
      EXPECT_EQ(refused.out, "trevalon: the save in \"" + folder_.path().string() +
                                 "\" is in use by a running game (one game at a time holds a save folder)\n");
    }
    // Status 2 and not 1, although the folder is still held: a bad value is reported ahead of the
    // folder being in use.
    const Outcome bad = tool("set PlayerEnergy 12x");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("12x"), std::string::npos) << bad.out;
  }
  KeyValueStore reopened = openStore();
  // Comparing the whole map shows both refusals at once: the set added no PlayerEnergy and the
  // reset did not remove HomeScore.
  EXPECT_EQ(reopened.sortedEntries(), (std::map<std::string, StoredValue>{{"HomeScore", 340}}));
  EXPECT_EQ(run({"set", "PlayerEnergy", "45"}).status, 0) << "the game has gone";
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))  // nothing was moved aside
    EXPECT_EQ(entry.path().string().find("unreadable"), std::string::npos) << entry.path();
}
#endif

}  // namespace
}  // namespace trevalon
