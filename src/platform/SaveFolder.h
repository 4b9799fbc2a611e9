#pragma once
// Choosing the folder that holds the saved progress.

#include <filesystem>
#include <string>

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
