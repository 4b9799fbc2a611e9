#pragma once
// Choosing the folder that holds the saved progress.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace trevalon {

struct SaveFolderResult {
  std::filesystem::path folder;
  std::string error;  // empty when folder is usable
};

// The window's save folder: the per-user data folder the platform names for the game (created if
// missing).
SaveFolderResult defaultSaveFolder();

// Makes the folder if it is missing and checks that it is a folder this process can write to.
// Answers an empty text when it is usable, otherwise one line saying why not.
std::string prepareSaveFolder(const std::filesystem::path& folder);

// Holds a save folder for one program at a time: a game for as long as it runs, the prefs tool while
// it changes the save. It is an advisory lock (flock) on the folder's "progress.lock", so the system
// lets it go when the holder ends, however it ends; the file itself stays and means nothing.
class SaveFolderLock {
 public:
  static constexpr std::string_view kFileName = "progress.lock";

  // Takes the lock, trying again for up to `wait` while another program holds it. Not held, and
  // one line in *error, when it could not be taken.
  static SaveFolderLock take(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                             std::string* error);

  SaveFolderLock() = default;
  ~SaveFolderLock();
  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  explicit SaveFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// this object goes away: the save folder of a `sim` run that was given none.
class TemporarySaveFolder {
 public:
  TemporarySaveFolder();
  ~TemporarySaveFolder();
  TemporarySaveFolder(TemporarySaveFolder&& other) noexcept;
  TemporarySaveFolder& operator=(TemporarySaveFolder&& other) noexcept;
  TemporarySaveFolder(const TemporarySaveFolder&) = delete;
  TemporarySaveFolder& operator=(const TemporarySaveFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Why no folder could be made; path() is empty then.
  const std::string& error() const { return error_; }

 private:
  void remove();

  std::filesystem::path path_;
  std::string error_;
};

}  // namespace trevalon
