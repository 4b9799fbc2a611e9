#include "platform/SqliteStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>  // to build files that are not saves of ours, and to reach in behind the backend
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "engine/Log.h"
#include "engine/Store.h"
#include "platform/SaveFolder.h"

namespace trevalon {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

// Keeps the log quiet while a test provokes errors on purpose.
struct QuietLog {
  QuietLog() { setLogSilenced(true); }
  ~QuietLog() { setLogSilenced(false); }
};

fs::path saveFile(const fs::path& folder) {
  return folder / SqliteStoreBackend::kFileName;
}

// A save holding a few entries, closed again.
void writeSave(const fs::path& folder) {
  auto opened = SqliteStoreBackend::open(folder);
  ASSERT_TRUE(opened.backend) << opened.error;
  KeyValueStore store(std::move(opened.backend));
  store.setInt("HomeScore", 100);
  store.setInt("gamelevel", 7);
  store.setString("Music", "ON");
  ASSERT_TRUE(store.commit());
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.error().empty()) << folder_.error(); }

  fs::path file() const { return saveFile(folder_.path()); }

  std::unique_ptr<SqliteStoreBackend> openBackend(SqliteStoreBackend::Options options = {}) {
    auto opened = SqliteStoreBackend::open(folder_.path(), options);
    EXPECT_TRUE(opened.backend) << opened.error;
    EXPECT_TRUE(opened.movedAside.empty()) << opened.movedAside;
    return std::move(opened.backend);
  }

  TemporarySaveFolder folder_;
};

TEST_F(SqliteStoreTest, CommittedIntsAndTextsComeBackAfterReopening) {
  const std::string bytes("a\0b\n\xff\"'", 7);
  {
    KeyValueStore store(openBackend());
    EXPECT_TRUE(store.sortedEntries().empty());
    store.setInt("HomeScore", 100);
    store.setInt("lowest", INT_MIN);
    store.setInt("highest", INT_MAX);
    store.setString("Music", "OFF");
    store.setString("empty", "");
    store.setString("bytes", bytes);
    store.setString("changesType", "text");
    ASSERT_TRUE(store.commit());
    store.setInt("changesType", 3);  // a later commit replaces the entry, type and all
    store.setInt("HomeScore", 250);
    ASSERT_TRUE(store.commit());
  }
  // Closing checkpointed the log into the database and removed it.
  EXPECT_FALSE(fs::exists(fs::path(file().string() + "-wal")));

  KeyValueStore reopened(openBackend());
  const std::map<std::string, StoredValue> expected = {
      {"HomeScore", 250},       {"lowest", INT_MIN}, {"highest", INT_MAX}, {"Music", std::string("OFF")},
      {"empty", std::string()}, {"bytes", bytes},    {"changesType", 3}};
  EXPECT_EQ(reopened.sortedEntries(), expected);
}

TEST_F(SqliteStoreTest, ClearRemovesEveryEntryOnDisk) {
  writeSave(folder_.path());
  {
    KeyValueStore store(openBackend());
    ASSERT_TRUE(store.clear());
  }
  KeyValueStore reopened(openBackend());
  EXPECT_TRUE(reopened.sortedEntries().empty());
}

TEST_F(SqliteStoreTest, AFailingCommitWritesNothingAndTheNextOneWorks) {
  writeSave(folder_.path());
  auto backend = openBackend();
  backend->loadAll();
  // Another connection makes the third entry of the commit fail inside the transaction.
  runSql(file(),
         "CREATE TRIGGER poison BEFORE INSERT ON entries WHEN NEW.key = 'poison' "
         "BEGIN SELECT RAISE(ABORT, 'poisoned'); END;");
  {
    QuietLog quiet;
    EXPECT_FALSE(
        backend->commit({{"HomeScore", 1}, {"fresh", std::string("x")}, {"poison", 0}, {"gamelevel", 2}}));
  }

  const std::vector<StoredEntry> after = backend->loadAll();
  std::map<std::string, StoredValue> entries;
  for (const auto& e : after) entries[e.key] = e.value;
  const std::map<std::string, StoredValue> unchanged = {
      {"HomeScore", 100}, {"gamelevel", 7}, {"Music", std::string("ON")}};
  EXPECT_EQ(entries, unchanged);

  EXPECT_TRUE(backend->commit({{"HomeScore", 1}, {"fresh", std::string("x")}}));
  runSql(file(), "DROP TRIGGER poison");
  backend.reset();
  KeyValueStore reopened(openBackend());
  EXPECT_EQ(reopened.getInt("HomeScore"), 1);
  EXPECT_EQ(reopened.getString("fresh"), "x");
}

// Not timing assertions: the deadlines only keep a broken checkpointer from hanging the tests.
bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(SqliteStoreTest, IdleCopiesTheLogBackOnTheBackgroundConnection) {
  auto backend = openBackend();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(backend->commit({{"LevelScore", i}}));
  const int pages = backend->logPages();
  ASSERT_GE(pages, 20);
  EXPECT_EQ(backend->backgroundCheckpoints(), 0);
  backend->idle();  // answers at once; the copy happens on the checkpointer's own connection
  ASSERT_TRUE(waitFor([&] { return backend->backgroundCheckpoints() > 0; }));
  // Until the pass is over the commit leaves its entries for later.
  ASSERT_TRUE(waitFor([&] { return backend->commit({{"LevelScore", 99}}); }));
  EXPECT_LT(backend->logPages(), pages) << "the whole log was copied, so the commit started it again";
  backend.reset();
  EXPECT_EQ(KeyValueStore(openBackend()).getInt("LevelScore"), 99);
}

// The game's last commits come after settle(): a pass that a slow disk keeps busy must not turn them
// away until the run's progress is reported lost.
TEST_F(SqliteStoreTest, AfterSettlingTheLastCommitWritesAtOnce) {
  auto backend = openBackend();
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(backend->commit({{"LevelScore", i}}));
  backend->idle();  // a pass is due from here until it is over
  backend->settle();
  EXPECT_TRUE(backend->commit({{"LevelScore", 99}}));
  backend.reset();
  EXPECT_EQ(KeyValueStore(openBackend()).getInt("LevelScore"), 99);
}

TEST_F(SqliteStoreTest, ALongLogIsCopiedBackInTheBackgroundAndStartsAgain) {
  constexpr int kThreshold = 8;
  SqliteStoreBackend::Options options;
  options.backgroundCheckpointPages = kThreshold;
  auto backend = openBackend(options);
  int frame = 0;
  bool grewLong = false;
  // Not a timing assertion: the deadline only keeps a broken checkpointer from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    ++frame;
    // A commit that meets a restarting pass fails; the next frame's commit carries the same keys.
    if (!backend->commit({{"LevelScore", frame}, {"currentProgressAmt", frame * 5}})) continue;
    if (backend->logPages() >= kThreshold)
      grewLong = true;
    else if (grewLong)
      break;  // a checkpoint copied the whole log, so this commit wrote from the log's start
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // frames leave time between commits
  }
  EXPECT_TRUE(grewLong);
  EXPECT_LT(backend->logPages(), kThreshold);
  EXPECT_GT(backend->backgroundCheckpoints(), 0);
  backend.reset();
  KeyValueStore reopened(openBackend());
  EXPECT_EQ(reopened.getInt("LevelScore"), frame);
  EXPECT_EQ(reopened.getInt("currentProgressAmt"), frame * 5);
}

// Commits faster than a checkpoint beside them could copy them (the sim runs frames back to back)
// would let the log grow for ever: at the threshold the writer steps aside until a pass is over.
TEST_F(SqliteStoreTest, AFloodOfCommitsKeepsTheLogBounded) {
  constexpr int kThreshold = 8;
  constexpr int kFrames = 6000;  // a page or more each: without restarts the log would pass 6000 pages
  SqliteStoreBackend::Options options;
  options.backgroundCheckpointPages = kThreshold;
  auto opened = SqliteStoreBackend::open(folder_.path(), options);
  ASSERT_TRUE(opened.backend) << opened.error;
  SqliteStoreBackend* backend = opened.backend.get();
  KeyValueStore store(std::move(opened.backend));
  int mostPages = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    store.setInt("LevelScore", frame);
    store.commit();  // may wait for the next frame while the restarting pass runs
    mostPages = std::max(mostPages, backend->logPages());
  }
  ASSERT_TRUE(waitFor([&] { return store.commit(); }));
  // From the threshold on, the commits wait in memory until the pass is over.
  EXPECT_LE(mostPages, kThreshold + 4);
  EXPECT_GT(backend->backgroundCheckpoints(), 0);
  store = KeyValueStore();
  EXPECT_EQ(KeyValueStore(openBackend()).getInt("LevelScore"), kFrames);
}

// Another program holding the database's write lock: a commit fails at once and keeps its entries,
// and a later commit writes them when the lock has gone.
TEST_F(SqliteStoreTest, AnotherProgramsLockKeepsTheWritesUntilItGoes) {
  writeSave(folder_.path());
  KeyValueStore store(openBackend());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  store.setInt("HomeScore", 555);
  {
    QuietLog quiet;
    EXPECT_FALSE(store.commit());
    EXPECT_FALSE(store.commit());
  }
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_EQ(store.getInt("HomeScore"), 555);
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.commit());
  EXPECT_FALSE(store.hasPendingWrites());
  store = KeyValueStore();
  EXPECT_EQ(KeyValueStore(openBackend()).getInt("HomeScore"), 555);
}

// --- One program at a time on a save folder ---

TEST_F(SqliteStoreTest, AHeldFolderRefusesASecondHolderButNotAReader) {
  writeSave(folder_.path());
  SqliteStoreBackend::Options holder;
  holder.holdFolder = std::chrono::milliseconds(0);
  auto game = SqliteStoreBackend::open(folder_.path(), holder);
  ASSERT_TRUE(game.backend) << game.error;

  const auto second = SqliteStoreBackend::open(folder_.path(), holder);
  EXPECT_FALSE(second.backend);
  EXPECT_EQ(second.error, "the save in \"" + folder_.path().string() +
                              "\" is in use by a running game (one game at a time holds a save folder)");
  SqliteStoreBackend::Options reader;
  reader.existingOnly = true;
  auto read = SqliteStoreBackend::open(folder_.path(), reader);
  ASSERT_TRUE(read.backend) << read.error;
  EXPECT_EQ(KeyValueStore(std::move(read.backend)).getInt("HomeScore"), 100);

  game.backend.reset();  // the game ends: the folder is free
  EXPECT_TRUE(SqliteStoreBackend::open(folder_.path(), holder).backend);
  // A holder that waits takes the folder as soon as the one before lets go.
  auto first = SqliteStoreBackend::open(folder_.path(), holder);
  ASSERT_TRUE(first.backend);
  std::thread letGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    first.backend.reset();
  });
  SqliteStoreBackend::Options patient;
  patient.holdFolder = std::chrono::seconds(30);
  EXPECT_TRUE(SqliteStoreBackend::open(folder_.path(), patient).backend);
  letGo.join();
}

TEST_F(SqliteStoreTest, AReaderOpensOnlyASaveThatIsThereAndChangesNothing) {
  SqliteStoreBackend::Options reader;
  reader.existingOnly = true;
  const auto noFolder = SqliteStoreBackend::open(folder_.path() / "missing", reader);
  EXPECT_FALSE(noFolder.backend);
  EXPECT_FALSE(fs::exists(folder_.path() / "missing"));
  const auto noSave = SqliteStoreBackend::open(folder_.path(), reader);
  EXPECT_EQ(noSave.error, "no save in \"" + folder_.path().string() + "\"");
  EXPECT_TRUE(fs::is_empty(folder_.path()));

  writeBytes(file(), "garbage");
  QuietLog quiet;
  const auto unreadable = SqliteStoreBackend::open(folder_.path(), reader);
  EXPECT_FALSE(unreadable.backend);
  EXPECT_NE(unreadable.error.find("cannot be read"), std::string::npos) << unreadable.error;
  EXPECT_EQ(filesIn(folder_.path()), std::vector<fs::path>{"progress.db"});
  EXPECT_EQ(readBytes(file()), "garbage");
}

// --- Files that are not readable saves ---

struct UnreadableCase {
  const char* name;
  std::function<std::string(const fs::path& folder)> make;  // leaves the file in place, answers its bytes
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnreadableSaveTest : public SqliteStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsKeptAsItWasAndANewSaveStarts) {
  const std::string original = GetParam().make(folder_.path());
  ASSERT_TRUE(fs::exists(file()));

  ::testing::internal::CaptureStderr();
  auto opened = SqliteStoreBackend::open(folder_.path());
  const std::string log = ::testing::internal::GetCapturedStderr();

  ASSERT_TRUE(opened.backend) << opened.error;
  ASSERT_FALSE(opened.movedAside.empty());
  EXPECT_EQ(opened.movedAside.parent_path(), folder_.path());
  EXPECT_TRUE(opened.movedAside.filename().string().starts_with("progress.db.unreadable-"));
  EXPECT_EQ(readBytes(opened.movedAside), original);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find(opened.movedAside.filename().string()), std::string::npos) << log;

  // A new install: empty, and it saves.
  KeyValueStore store(std::move(opened.backend));
  EXPECT_TRUE(store.sortedEntries().empty());
  store.setInt("HomeScore", 100);
  ASSERT_TRUE(store.commit());
  KeyValueStore reopened(openBackend());
  EXPECT_EQ(reopened.getInt("HomeScore"), 100);
}

std::string placeBytes(const fs::path& folder, std::string bytes) {
  writeBytes(saveFile(folder), bytes);
  return bytes;
}

// A save of ours, changed by `sql` through another connection with its checks off, closed again.
std::string alteredSave(const fs::path& folder, const std::string& sql) {
  writeSave(folder);
  runSql(saveFile(folder), "PRAGMA ignore_check_constraints = 1; " + sql);
  return readBytes(saveFile(folder));
}

const UnreadableCase kUnreadableCases[] = {
    {"GarbageBytes",
     [](const fs::path& folder) {
       std::string bytes;
       for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 131 + 7) % 256);
       return placeBytes(folder, bytes);
     }},
    {"TextFile", [](const fs::path& folder) { return placeBytes(folder, "HomeScore=100\ngamelevel=3\n"); }},
    {"EmptyFile", [](const fs::path& folder) { return placeBytes(folder, ""); }},
    {"HeaderOnly",
     [](const fs::path& folder) { return placeBytes(folder, std::string("SQLite format 3\0", 16)); }},
    {"AnotherApplicationsDatabase",
     [](const fs::path& folder) {
       runSql(saveFile(folder),
              "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
       return readBytes(saveFile(folder));
     }},
    {"TruncatedSave",
     [](const fs::path& folder) {
       writeSave(folder);
       const std::string bytes = readBytes(saveFile(folder));
       return placeBytes(folder, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"DamagedPage",
     [](const fs::path& folder) {
       writeSave(folder);
       std::string bytes = readBytes(saveFile(folder));
       for (size_t i = 4096; i < bytes.size() && i < 4096 + 64; ++i) bytes[i] = static_cast<char>(0xa5);
       return placeBytes(folder, bytes);
     }},
    {"NewerFormatVersion",
     [](const fs::path& folder) { return alteredSave(folder, "PRAGMA user_version = 2;"); }},
    {"ExtraTable", [](const fs::path& folder) { return alteredSave(folder, "CREATE TABLE other (x);"); }},
    {"IntegerBeyond32Bits",
     [](const fs::path& folder) {
       return alteredSave(folder, "UPDATE entries SET int_value = 4294967296 WHERE key = 'HomeScore';");
     }},
    {"UnknownKind",
     [](const fs::path& folder) {
       return alteredSave(folder, "UPDATE entries SET kind = 7 WHERE key = 'Music';");
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSaveTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ASecondUnreadableFileNeverReplacesTheFirstOneKept) {
  QuietLog quiet;
  writeBytes(file(), "first unreadable file");
  auto first = SqliteStoreBackend::open(folder_.path());
  ASSERT_TRUE(first.backend) << first.error;
  first.backend.reset();
  writeBytes(file(), "second unreadable file");
  auto second = SqliteStoreBackend::open(folder_.path());
  ASSERT_TRUE(second.backend) << second.error;

  EXPECT_NE(first.movedAside, second.movedAside);
  EXPECT_EQ(readBytes(first.movedAside), "first unreadable file");
  EXPECT_EQ(readBytes(second.movedAside), "second unreadable file");
}

TEST_F(SqliteStoreTest, TheLogOfAnUnreadableFileMovesWithIt) {
  writeBytes(file(), "not a database");
  writeBytes(file().string() + "-wal", "its log");
  QuietLog quiet;
  auto opened = SqliteStoreBackend::open(folder_.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  EXPECT_EQ(readBytes(opened.movedAside), "not a database");
  EXPECT_EQ(readBytes(opened.movedAside.string() + "-wal"), "its log");
}

TEST_F(SqliteStoreTest, AStrayLogIsKeptAsideRatherThanPlayedIntoANewSave) {
  // The log of a save whose database was deleted.
  writeSave(folder_.path());
  {
    auto backend = openBackend();
    ASSERT_TRUE(backend->commit({{"HomeScore", 5000}}));
    const std::string log = readBytes(file().string() + "-wal");
    ASSERT_FALSE(log.empty());
    backend.reset();
    fs::remove(file());
    writeBytes(file().string() + "-wal", log);
  }
  QuietLog quiet;
  auto opened = SqliteStoreBackend::open(folder_.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  EXPECT_TRUE(fs::exists(opened.movedAside.string() + "-wal"));
  KeyValueStore store(std::move(opened.backend));
  EXPECT_TRUE(store.sortedEntries().empty());
}

TEST_F(SqliteStoreTest, ASaveBusyInAnotherProcessIsReportedAndLeftInPlace) {
  writeSave(folder_.path());
  const std::string before = readBytes(file());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK);

  auto opened = SqliteStoreBackend::open(folder_.path());
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find("progress.db"), std::string::npos) << opened.error;
  EXPECT_TRUE(opened.movedAside.empty());
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(filesIn(folder_.path()), std::vector<fs::path>{"progress.db"});
  EXPECT_EQ(readBytes(file()), before);
}

TEST_F(SqliteStoreTest, AFolderThatCannotBeMadeIsAnError) {
  writeBytes(folder_.path() / "a-file", "");
  auto opened = SqliteStoreBackend::open(folder_.path() / "a-file" / "save");
  EXPECT_FALSE(opened.backend);
  EXPECT_NE(opened.error.find("a-file"), std::string::npos) << opened.error;
}

// --- The save folder ---

TEST(SaveFolderTest, AMissingFolderIsMadeAndAnUnusableOneExplained) {
  TemporarySaveFolder temporary;
  ASSERT_TRUE(temporary.error().empty()) << temporary.error();
  const fs::path nested = temporary.path() / "a" / "b";
  EXPECT_EQ(prepareSaveFolder(nested), "");
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(fs::is_empty(nested));  // the write check leaves nothing behind

  writeBytes(temporary.path() / "file", "");
  EXPECT_NE(prepareSaveFolder(temporary.path() / "file").find("is not a folder"), std::string::npos);
  EXPECT_NE(prepareSaveFolder(temporary.path() / "file" / "below").find("cannot create"), std::string::npos);
  EXPECT_NE(prepareSaveFolder({}), "");
}

TEST(SaveFolderTest, AFolderWithoutWritePermissionIsNotUsable) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TemporarySaveFolder temporary;
  const fs::path locked = temporary.path() / "locked";
  fs::create_directory(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_NE(prepareSaveFolder(locked).find("not writable"), std::string::npos);
  EXPECT_FALSE(SqliteStoreBackend::open(locked).backend);
  fs::permissions(locked, fs::perms::owner_all);
}

TEST(SaveFolderTest, ATemporaryFolderIsFreshAndGoesAwayWithItsContent) {
  fs::path kept;
  {
    TemporarySaveFolder a, b;
    ASSERT_TRUE(a.error().empty()) << a.error();
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(fs::is_empty(a.path()));
    kept = a.path();
    ASSERT_TRUE(SqliteStoreBackend::open(kept).backend);
  }
  EXPECT_FALSE(fs::exists(kept));
}

#ifdef __linux__
TEST(SaveFolderTest, TheWindowSavesInThePerUserDataFolder) {
  TemporarySaveFolder home;
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const SaveFolderResult result = defaultSaveFolder();
  if (previous)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.folder, home.path() / "Trevalon" / "Trevalon");
  EXPECT_TRUE(fs::is_directory(result.folder));
}
#endif

}  // namespace
}  // namespace trevalon
