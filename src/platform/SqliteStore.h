#pragma once
// The saved progress on disk: one SQLite database, "progress.db", in the save folder.
//
// The database runs in WAL mode with synchronous=NORMAL: a commit appends to the log without
// waiting for the disk, and survives a crash of the game (not necessarily a power cut). SQLite's
// automatic checkpoint is off, because copying the log back into the database stalls for several
// milliseconds: a thread with a connection of its own copies it back, at every quiet moment (idle():
// scene loads, pause, quit) and whenever the log grows past Options::backgroundCheckpointPages, while
// the game's commits wait in memory. A commit never waits for another program's lock either: it
// fails at once, the store keeps the entries and a later frame tries again.
//
// A file that cannot be read, or that is not a save of this game, is renamed aside byte for byte
// (to "progress.db.unreadable-<date>-<time>[-N]", with its -wal/-shm siblings) and the game starts
// from a new database, as a new install.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Store.h"
#include "platform/SaveFolder.h"

struct sqlite3;
struct sqlite3_stmt;

namespace trevalon {

class BackgroundCheckpointer;

class SqliteStoreBackend final : public StoreBackend {
 public:
  static constexpr std::string_view kFileName = "progress.db";

  struct Options {
    // Log size, in pages of 4 KiB, past which the background thread checkpoints; 0: only at idle().
    int backgroundCheckpointPages = 500;
    // Takes the save folder's lock and holds it for as long as the backend lives, trying for up to
    // this long while another program holds it: what a game and the prefs tool's changes do. Unset:
    // no lock (a reader beside a running game, tests).
    std::optional<std::chrono::milliseconds> holdFolder;
    // Opens only a save that is there and readable: nothing is made, moved aside or changed, and a
    // folder without a save is an error.
    bool existingOnly = false;
    // How long a commit waits for another program's lock on the database before it fails. A game
    // waits not at all (a frame must not); the prefs tool waits a moment.
    std::chrono::milliseconds lockPatience{0};
  };

  struct OpenResult {
    std::unique_ptr<SqliteStoreBackend> backend;  // null when the store could not be opened
    std::string error;                            // one line: why not
    std::filesystem::path movedAside;             // where an unreadable save file was kept; empty if none
    bool started = false;                         // there was no readable save: a new one was made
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
  // Asks the background thread to copy the log back into the database; answers at once.
  void idle() override;
  // Waits for a pass under way to end and drops one only asked for (closing copies the log back
  // anyway), so that the commits after it write at once; a later idle() starts the thread again.
  void settle() override;

  const std::filesystem::path& file() const { return file_; }
  // Checkpoints the background thread has run so far.
  int backgroundCheckpoints() const;
  // Pages in the log after the last commit: once a checkpoint has copied them all, the next commit
  // starts the log again from its beginning.
  int logPages() const { return logPages_; }

 private:
  SqliteStoreBackend(std::filesystem::path file, sqlite3* db, std::vector<StoredEntry> entries,
                     Options options, SaveFolderLock lock);
  bool prepareStatements();
  template <class Body>
  bool inTransaction(Body&& body);
  static int onLogWritten(void* self, sqlite3* db, const char* schema, int pages);
  void requestCheckpoint();

  SaveFolderLock lock_;  // let go after the connection has closed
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
  bool noCheckpointer_ = false;  // no thread could be started: the log waits for the close
  bool failing_ = false;         // the last commit failed (said once, and once more when one succeeds again)
  int logPages_ = 0;
  std::unique_ptr<BackgroundCheckpointer> checkpointer_;  // started the first time a checkpoint is due
};

}  // namespace trevalon
