#pragma once
// The saved progress on disk: one SQLite database, "progress.db", in the save folder.
//
// The database runs in WAL mode with synchronous=NORMAL: a commit appends to the log without
// waiting for the disk, and survives a crash of the game (not necessarily a power cut). SQLite's
// automatic checkpoint is off, because copying the log back into the database stalls for several
// milliseconds: idle() does it at scene loads, pause and quit, and a background thread does it when
// the log grows past Options::backgroundCheckpointPages between two quiet moments.
//
// A file that cannot be read, or that is not a save of this game, is renamed aside byte for byte
// (to "progress.db.unreadable-<date>-<time>[-N]", with its -wal/-shm siblings) and the game starts
// from a new database, as a new install.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trevalon {

class BackgroundCheckpointer;

class SqliteStoreBackend final : public StoreBackend {
 public:
  static constexpr std::string_view kFileName = "progress.db";

  struct Options {
    // Log size, in pages of 4 KiB, past which a background thread checkpoints; 0: only idle() does.
    int backgroundCheckpointPages = 1000;
  };

  struct OpenResult {
    std::unique_ptr<SqliteStoreBackend> backend;  // null when the store could not be opened
    std::string error;                            // one line: why not
    std::filesystem::path movedAside;             // where an unreadable save file was kept; empty if none
  };

  // Opens (or starts) the save in this folder, creating the folder if it is missing.
  static OpenResult open(const std::filesystem::path& folder, Options options);
  static OpenResult open(const std::filesystem::path& folder) { return open(folder, Options{}); }

  ~SqliteStoreBackend() override;
  SqliteStoreBackend(const SqliteStoreBackend&) = delete;
  SqliteStoreBackend& operator=(const SqliteStoreBackend&) = delete;

  std::vector<StoredEntry> loadAll() override;
  bool commit(const std::vector<StoredEntry>& changed) override;
  bool clear() override;
  // Checkpoints the log into the database and truncates it, without waiting for other processes.
  void idle() override;

  const std::filesystem::path& file() const { return file_; }
  // Checkpoints the background thread has run so far.
  int backgroundCheckpoints() const;
  // Pages in the log after the last commit: once a checkpoint has copied them all, the next commit
  // starts the log again from its beginning.
  int logPages() const { return logPages_; }

 private:
  SqliteStoreBackend(std::filesystem::path file, sqlite3* db, std::vector<StoredEntry> entries,
                     Options options);
  bool prepareStatements();
  template <class Body>
  bool inTransaction(Body&& body);
  static int onLogWritten(void* self, sqlite3* db, const char* schema, int pages);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  Options options_;
  std::optional<std::vector<StoredEntry>> loaded_;  // what open() read, until the first change
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  bool failing_ = false;  // the last commit failed (logged once until one succeeds)
  int logPages_ = 0;
  std::unique_ptr<BackgroundCheckpointer> checkpointer_;  // started the first time the log grows long
};

}  // namespace trevalon
