#include "platform/SqliteStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "platform/SaveFolder.h"

namespace trevalon {

namespace {

namespace fs = std::filesystem;

// Marks a database as a save of this game ("TrV1"); a file without it is not ours.
constexpr int kApplicationId = 0x54725631;
// The layout of the entries table; a file of another version is not read.
constexpr int kFormatVersion = 1;
// As SQLite keeps it in sqlite_schema, compared exactly on open.
constexpr std::string_view kCreateTable =
    "CREATE TABLE entries ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "  // 0 int, 1 text
    "int_value INTEGER CHECK (int_value BETWEEN -2147483648 AND 2147483647), "
    "text_value TEXT, "
    "CHECK ((kind = 0 AND int_value IS NOT NULL AND text_value IS NULL) OR "
    "(kind = 1 AND text_value IS NOT NULL AND int_value IS NULL))"
    ") WITHOUT ROWID";
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Opening waits this long for a lock that another program (a reader beside the game) holds briefly.
constexpr int kBusyTimeoutMs = 1000;
// How long a background checkpoint waits for readers before it gives up until the next one.
constexpr int kPassPatienceMs = 100;
// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<std::string_view, 3> kSiblingSuffixes = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool pathExists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string sqliteError(sqlite3* db, int rc) {
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return message ? message : sqlite3_errstr(rc);
}

// Steps a statement that returns no rows and makes it ready for the next use.
int runOnce(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc;
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

// --- Reading the file ---

enum class Verdict { Ours, Unreadable, Failed };

struct Inspection {
  Verdict verdict = Verdict::Failed;
  std::string reason;
  Connection db;
  std::vector<StoredEntry> entries;
};

// Codes that say the file's content is not a database we can read. Others (busy, out of memory,
// input/output errors) may pass, so they are reported and the file is left where it is.
bool meansUnreadable(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

// Reads every row of `select` (key, kind, int_value, text_value). Answers SQLITE_DONE when all rows
// were read and valid; a row that no save of ours could hold sets badRow.
int readEntries(sqlite3_stmt* select, std::vector<StoredEntry>& out, std::string& badRow) {
  out.clear();
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT || sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
      badRow = "an entry without a key or kind";
      break;
    }
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    const int64_t kind = sqlite3_column_int64(select, 1);
    const int intType = sqlite3_column_type(select, 2);
    const int textType = sqlite3_column_type(select, 3);
    if (kind == kKindInt && intType == SQLITE_INTEGER && textType == SQLITE_NULL) {
      const int64_t value = sqlite3_column_int64(select, 2);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        badRow = fmt::format("entry \"{}\" holds an integer beyond 32 bits", key);
        break;
      }
      out.push_back({std::move(key), static_cast<int>(value)});
    } else if (kind == kKindText && textType == SQLITE_TEXT && intType == SQLITE_NULL) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
      out.push_back(
          {std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(select, 3)))});
    } else {
      badRow = fmt::format("entry \"{}\" has no valid value", key);
      break;
    }
  }
  sqlite3_reset(select);
  return badRow.empty() ? rc : SQLITE_CORRUPT;
}

// Opens an existing file and checks that it is a readable save of ours, reading every entry. Nothing
// here writes to the database or its log, so an unreadable file can still be kept byte for byte.
Inspection inspect(const fs::path& file) {
  Inspection result;
  auto verdict = [&](Verdict v, std::string reason) {
    // The reason goes into a single log line; SQLite's check reports span several.
    std::replace_if(
        reason.begin(), reason.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    result.verdict = v;
    result.reason = std::move(reason);
    result.db.reset();
    return std::move(result);
  };
  auto unreadable = [&](std::string reason) { return verdict(Verdict::Unreadable, std::move(reason)); };
  auto failed = [&](int rc, std::string_view what) {
    std::string message = fmt::format("{}: {}", what, sqliteError(result.db.get(), rc));
    return verdict(meansUnreadable(rc) ? Verdict::Unreadable : Verdict::Failed, std::move(message));
  };

  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return unreadable("it is not a regular file");
  // A rollback journal would be played back into the file on the first read; ours never have one.
  if (pathExists(withSuffix(file, "-journal"))) return unreadable("it has an unfinished rollback journal");

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  result.db.reset(raw);
  if (rc != SQLITE_OK) return failed(rc, "cannot open it");
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing must not copy a foreign log into the file.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto queryInt = [&](const char* sql, int64_t& value) {
    sqlite3_stmt* s = nullptr;
    int code = sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
    Statement statement(s);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(s);
    if (code != SQLITE_ROW) return code == SQLITE_DONE ? SQLITE_CORRUPT : code;
    value = sqlite3_column_int64(s, 0);
    return SQLITE_OK;
  };

  int64_t applicationId = 0;
  if ((rc = queryInt("PRAGMA application_id", applicationId)) != SQLITE_OK)
    return failed(rc, "cannot read it");
  if (applicationId != kApplicationId) return unreadable("it is not a save of this game");
  int64_t version = 0;
  if ((rc = queryInt("PRAGMA user_version", version)) != SQLITE_OK) return failed(rc, "cannot read it");
  if (version != kFormatVersion)
    return unreadable(fmt::format("it has the unknown format version {}", version));

  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(raw, "SELECT type, name, sql FROM sqlite_schema", -1, &s, nullptr);
    Statement schema(s);
    if (rc != SQLITE_OK) return failed(rc, "cannot read its tables");
    int tables = 0;
    bool expected = false;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      ++tables;
      auto column = [&](int i) {
        const unsigned char* text = sqlite3_column_text(s, i);
        return text ? std::string_view(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, i))
                    : std::string_view();
      };
      expected = column(0) == "table" && column(1) == "entries" && column(2) == kCreateTable;
    }
    if (rc != SQLITE_DONE) return failed(rc, "cannot read its tables");
    if (tables != 1 || !expected) return unreadable("its tables are not those of a save");
  }

  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &s, nullptr);
    Statement check(s);
    if (rc != SQLITE_OK) return failed(rc, "cannot check it");
    std::string firstProblem;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(s, 0);
      const std::string line = text ? reinterpret_cast<const char*>(text) : "";
      if (line != "ok" && firstProblem.empty()) firstProblem = line;
    }
    if (rc != SQLITE_DONE) return failed(rc, "cannot check it");
    if (!firstProblem.empty()) return unreadable(fmt::format("it is damaged: {}", firstProblem));
  }

  {
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(raw, "SELECT key, kind, int_value, text_value FROM entries", -1, &s, nullptr);
    Statement select(s);
    if (rc != SQLITE_OK) return failed(rc, "cannot read its entries");
    std::string badRow;
    rc = readEntries(s, result.entries, badRow);
    if (!badRow.empty()) return unreadable(badRow);
    if (rc != SQLITE_DONE) return failed(rc, "cannot read its entries");
  }

  if (sqlite3_db_readonly(raw, "main") == 1) return verdict(Verdict::Failed, "it is read-only");
  result.verdict = Verdict::Ours;
  return result;
}

// --- Keeping an unreadable file ---

// Renames without ever replacing what is at `to`; answers 0 or the errno.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;  // EINVAL: this filesystem cannot; fall back
#endif
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 ? 0 : errno;
  if (errno == EEXIST) return EEXIST;
  // No hard links here (or a folder): check, then rename; only a second process doing the same
  // thing in the same second could slip in between.
  if (pathExists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

struct MovedAside {
  fs::path file;  // the new name of the database (or of its stray log when the database was gone)
  std::string error;
};

// Renames the database and its siblings, those that exist, to a name that nothing has yet.
MovedAside moveAside(const fs::path& file) {
  std::vector<std::string_view> present;
  for (std::string_view suffix :
       {std::string_view(), kSiblingSuffixes[0], kSiblingSuffixes[1], kSiblingSuffixes[2]})
    if (pathExists(withSuffix(file, suffix))) present.push_back(suffix);
  const std::string stamp = localTimeStamp();
  for (int n = 1; n <= 1000; ++n) {
    const fs::path aside = fmt::format("{}.unreadable-{}{}", file.string(), stamp,
                                       n == 1 ? std::string() : fmt::format("-{}", n));
    bool taken = pathExists(aside);
    for (std::string_view suffix : kSiblingSuffixes) taken = taken || pathExists(withSuffix(aside, suffix));
    if (taken) continue;
    bool first = true;
    for (std::string_view suffix : present) {
      const int rc = renameNoReplace(withSuffix(file, suffix), withSuffix(aside, suffix));
      if (rc == EEXIST && first) break;  // someone took the name just now: try the next one
      if (rc != 0)
        return {{},
                fmt::format("cannot rename {} to {}: {}", withSuffix(file, suffix), withSuffix(aside, suffix),
                            std::strerror(rc))};
      first = false;
    }
    if (!first) return {aside, {}};
  }
  return {{}, fmt::format("no free name to keep {} under", file)};
}

// --- Starting a new save ---

// Builds the database under a temporary name and renames it into place, so that a half-made file
// is never taken for an unreadable save.
std::string createFresh(const fs::path& file) {
  const fs::path temporary = withSuffix(file, ".new");
  std::error_code ec;
  fs::remove(temporary, ec);  // a leftover of ours from an interrupted start
  for (std::string_view suffix : kSiblingSuffixes) fs::remove(withSuffix(temporary, suffix), ec);

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(temporary.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);
  if (rc == SQLITE_OK) {
    const std::string sql = fmt::format(
        "BEGIN; PRAGMA application_id = {}; PRAGMA user_version = {}; {}; COMMIT; PRAGMA journal_mode = WAL;",
        kApplicationId, kFormatVersion, kCreateTable);
    rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    const std::string message = fmt::format("cannot create {}: {}", temporary, sqliteError(raw, rc));
    db.reset();
    fs::remove(temporary, ec);
    return message;
  }
  db.reset();
  rc = renameNoReplace(temporary, file);
  if (rc == EEXIST) {  // another process started one at the same moment: use that one
    fs::remove(temporary, ec);
    return {};
  }
  return rc == 0 ? std::string()
                 : fmt::format("cannot rename {} to {}: {}", temporary, file, std::strerror(rc));
}

}  // namespace

// --- Checkpoints off the frame ---

// Copies the log back into the database on its own thread and connection, so that no frame waits for
// the disk. A pass copies the whole log and starts it again from its beginning, which keeps it short
// however fast the commits come (a passive copy beside them never catches up with the sim, which runs
// many frames a millisecond, nor with a busy disk). While a pass is due or under way the game's
// commits step aside: they answer at once and their entries wait in memory for a later frame, so the
// pass never waits for the game nor the game for the pass. The first commit into a fresh log writes
// its header and waits for the disk to take it; the pass makes that commit itself (it sets the
// layout version to what it is) rather than leave the wait to the game's next one.
class BackgroundCheckpointer {
 public:
  explicit BackgroundCheckpointer(fs::path file) : file_(std::move(file)), thread_([this] { run(); }) {}
  ~BackgroundCheckpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  void request() {
    {
      std::lock_guard lock(mutex_);
      requested_ = true;
      passDue_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
  }
  int done() const { return done_.load(std::memory_order_relaxed); }
  // From a request until its pass is over: the writer leaves the log alone.
  bool passDue() const { return passDue_.load(std::memory_order_acquire); }

 private:
  void run() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    // A connection learns that the database is in WAL mode on its first read; until then a
    // checkpoint does nothing.
    // Its own commit, as the game's, need not wait for the disk; the checkpoint still does.
    const bool usable = rc == SQLITE_OK && sqlite3_exec(raw,
                                                        "SELECT count(*) FROM sqlite_schema; "
                                                        "PRAGMA synchronous = NORMAL;",
                                                        nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!usable) logDebug("no background checkpoints: {}", sqliteError(raw, rc));
    // The game has stepped aside, so only readers (the prefs tool) or another program can hold the
    // pass up; it waits a moment for a reader, and gives up on a program that holds the write lock,
    // so that the game's commits go on trying (and say why they fail).
    sqlite3_busy_timeout(raw, kPassPatienceMs);
    const std::string startTheLog = fmt::format("PRAGMA user_version = {}", kFormatVersion);
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return requested_ || stop_; });
      if (stop_) return;
      requested_ = false;
      lock.unlock();
      if (usable &&
          sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_exec(raw, startTheLog.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        done_.fetch_add(1, std::memory_order_relaxed);
      lock.lock();
      if (!requested_) passDue_.store(false, std::memory_order_release);
    }
  }

  const fs::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  std::atomic<int> done_{0};
  std::atomic<bool> passDue_{false};
  std::thread thread_;  // last: it starts running in the constructor
};

// --- The backend ---

SqliteStoreBackend::OpenResult SqliteStoreBackend::open(const fs::path& folder, Options options) {
  const fs::path file = folder / kFileName;
  if (options.existingOnly) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
      return {nullptr, fmt::format("no save in {}: there is no such folder", folder), {}};
    if (!pathExists(file)) return {nullptr, fmt::format("no save in {}", folder), {}};
  } else if (std::string problem = prepareSaveFolder(folder); !problem.empty()) {
    return {nullptr, std::move(problem), {}};
  }
  // Taken before anything is read or made, so that two games started at once on an empty folder
  // never build a new save side by side: the second one is refused here.
  SaveFolderLock lock;
  if (options.holdFolder) {
    std::string why;
    lock = SaveFolderLock::take(folder, *options.holdFolder, &why);
    if (!lock.held()) return {nullptr, std::move(why), {}};
  }
  OpenResult result;

  if (pathExists(file)) {
    Inspection found = inspect(file);
    if (found.verdict == Verdict::Failed)
      return {nullptr, fmt::format("cannot open the save file {}: {}", file, found.reason), {}};
    if (found.verdict == Verdict::Unreadable && options.existingOnly)
      return {nullptr, fmt::format("the save file {} cannot be read ({})", file, found.reason), {}};
    if (found.verdict == Verdict::Unreadable) {
      MovedAside moved = moveAside(file);
      if (!moved.error.empty())
        return {nullptr,
                fmt::format("the save file {} cannot be read ({}) and {}", file, found.reason, moved.error),
                {}};
      logWarning("the save file {} cannot be read ({}); kept it as {} and started a new save", file,
                 found.reason, moved.file);
      result.movedAside = moved.file;
    } else {
      result.backend.reset(new SqliteStoreBackend(file, found.db.release(), std::move(found.entries), options,
                                                  std::move(lock)));
    }
  } else {
    bool strayLog = false;
    for (std::string_view suffix : kSiblingSuffixes)
      strayLog = strayLog || pathExists(withSuffix(file, suffix));
    if (strayLog) {
      // A log without its database would be played into the new one.
      MovedAside moved = moveAside(file);
      if (!moved.error.empty())
        return {
            nullptr, fmt::format("the save folder holds a log without its database and {}", moved.error), {}};
      logWarning(
          "the save folder {} holds a log without its database; kept it as {}-* and started a new save",
          folder, moved.file);
      result.movedAside = moved.file;
    }
  }

  if (!result.backend) {
    if (std::string problem = createFresh(file); !problem.empty()) return {nullptr, std::move(problem), {}};
    Inspection fresh = inspect(file);
    if (fresh.verdict != Verdict::Ours)
      return {nullptr, fmt::format("the new save file {} cannot be read back: {}", file, fresh.reason), {}};
    result.backend.reset(
        new SqliteStoreBackend(file, fresh.db.release(), std::move(fresh.entries), options, std::move(lock)));
    result.started = true;
  }

  if (!result.backend->prepareStatements()) {
    std::string problem =
        fmt::format("cannot use the save file {}: {}", file, sqlite3_errmsg(result.backend->db_));
    result.backend.reset();
    result.error = std::move(problem);
  }
  return result;
}

SqliteStoreBackend::SqliteStoreBackend(fs::path file, sqlite3* db, std::vector<StoredEntry> entries,
                                       Options options, SaveFolderLock lock)
    : lock_(std::move(lock)),
      file_(std::move(file)),
      db_(db),
      options_(options),
      loaded_(std::move(entries)) {}

bool SqliteStoreBackend::prepareStatements() {
  // Closing the last connection checkpoints and removes the log again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // wal_autocheckpoint = 0: SQLite never checkpoints inside a commit (that is, inside a frame).
  if (sqlite3_exec(db_,
                   "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO entries (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
      {&deleteAll_, "DELETE FROM entries"},
      {&selectAll_, "SELECT key, kind, int_value, text_value FROM entries"},
  };
  for (const auto& [statement, sql] : statements)
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
      return false;
  // Installing a log hook replaces SQLite's own automatic checkpoint for good.
  sqlite3_wal_hook(db_, onLogWritten, this);
  sqlite3_busy_timeout(db_, static_cast<int>(options_.lockPatience.count()));
  return true;
}

SqliteStoreBackend::~SqliteStoreBackend() {
  checkpointer_.reset();  // its connection goes first, so that ours is the last and tidies the log
  for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, deleteAll_, selectAll_})
    sqlite3_finalize(statement);
  sqlite3_close_v2(db_);  // the last connection copies the log back and removes it
}

int SqliteStoreBackend::onLogWritten(void* self, sqlite3*, const char*, int pages) {
  auto* backend = static_cast<SqliteStoreBackend*>(self);
  backend->logPages_ = pages;
  const int threshold = backend->options_.backgroundCheckpointPages;
  if (threshold > 0 && pages >= threshold) backend->requestCheckpoint();
  return SQLITE_OK;
}

void SqliteStoreBackend::requestCheckpoint() {
  if (noCheckpointer_ || !sqlite3_threadsafe()) return;
  try {
    if (!checkpointer_) checkpointer_ = std::make_unique<BackgroundCheckpointer>(file_);
    checkpointer_->request();
  } catch (const std::system_error& e) {
    // No thread: the log grows until the save closes, which copies it back. Nothing is lost.
    logWarning("no background thread for the save file {}: {}", file_, e.what());
    noCheckpointer_ = true;
  }
}

int SqliteStoreBackend::backgroundCheckpoints() const {
  return checkpointer_ ? checkpointer_->done() : 0;
}

std::vector<StoredEntry> SqliteStoreBackend::loadAll() {
  if (loaded_) {
    std::vector<StoredEntry> entries = std::move(*loaded_);
    loaded_.reset();
    return entries;
  }
  std::vector<StoredEntry> entries;
  std::string badRow;
  const int rc = readEntries(selectAll_, entries, badRow);
  if (rc != SQLITE_DONE)
    logError("cannot read the save file {}: {}", file_, badRow.empty() ? sqlite3_errmsg(db_) : badRow);
  return entries;
}

template <class Body>
bool SqliteStoreBackend::inTransaction(Body&& body) {
  loaded_.reset();
  // A checkpoint is due: the entries wait for a later frame rather than the pass for the writer.
  if (checkpointer_ && checkpointer_->passDue()) return false;
  if (runOnce(begin_) == SQLITE_DONE && body() && runOnce(commit_) == SQLITE_DONE) {
    if (failing_) logInfo("the save file {} is written again", file_);
    failing_ = false;
    return true;
  }
  // Said once per run of failures: the store keeps what it could not write and tries again.
  if (!failing_)
    logError("cannot write the save file {}: {}; the progress is kept and written as soon as it can be",
             file_, sqlite3_errmsg(db_));
  failing_ = true;
  if (!sqlite3_get_autocommit(db_)) runOnce(rollback_);
  return false;
}

bool SqliteStoreBackend::commit(const std::vector<StoredEntry>& changed) {
  if (changed.empty()) return true;
  return inTransaction([&] {
    for (const StoredEntry& entry : changed) {
      sqlite3_bind_text64(upsert_, 1, entry.key.data(), entry.key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (const int* value = std::get_if<int>(&entry.value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, *value);
        sqlite3_bind_null(upsert_, 4);
      } else {
        const std::string& text = std::get<std::string>(entry.value);
        sqlite3_bind_int(upsert_, 2, kKindText);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text64(upsert_, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
      }
      const int rc = runOnce(upsert_);
      sqlite3_clear_bindings(upsert_);
      if (rc != SQLITE_DONE) return false;
    }
    return true;
  });
}

bool SqliteStoreBackend::clear() {
  return inTransaction([&] { return runOnce(deleteAll_) == SQLITE_DONE; });
}

void SqliteStoreBackend::idle() {
  requestCheckpoint();
}

void SqliteStoreBackend::settle() {
  checkpointer_.reset();  // joins its thread once the pass under way is over
}

}  // namespace trevalon
