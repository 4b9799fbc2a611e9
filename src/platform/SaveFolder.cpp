/*
 * Finds, checks and locks the folder that holds the saved progress, and makes temporary ones that
 * are deleted after use. Failures come back as text, not as exceptions thrown on purpose. The lock
 * file lies inside the folder and take does not create folders, so prepareSaveFolder has to come
 * first for a new one. The lock and the temporary folder each have a single owner, handed on by
 * moving.
 */
#include "platform/SaveFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/std.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace trevalon {

SaveFolderResult defaultSaveFolder() {
  // SDL_GetPrefPath needs no SDL_Init; it creates the folder and answers it with a trailing separator.
  char* pref = SDL_GetPrefPath("Trevalon", "Trevalon");
  if (!pref) return {{}, fmt::format("no per-user data folder for the saved progress: {}", SDL_GetError())};
  std::string text = pref;
  SDL_free(pref);
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return {std::filesystem::path(text), {}};
}

std::string prepareSaveFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return "no save folder given";
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return fmt::format("the save folder {} is not a folder", folder);
  // A folder that already exists is no error here. The call also resets ec, which the status check
  // sets when the folder is missing.
  std::filesystem::create_directories(folder, ec);
  if (ec) return fmt::format("cannot create the save folder {}: {}", folder, ec.message());
  // Permission bits do not tell (read-only mounts, root): try to make a file.
  std::string probe = (folder / ".write-check-XXXXXX").string();
  // mkstemp picks an unused name and writes it over the X's in probe, so no existing file is
  // touched and unlink below gets the real name.
  const int fd = mkstemp(probe.data());
  if (fd < 0) return fmt::format("the save folder {} is not writable: {}", folder, std::strerror(errno));
  close(fd);
  unlink(probe.c_str());
  return {};
}

SaveFolderLock SaveFolderLock::take(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                                    std::string* error) {
  const std::filesystem::path file = folder / kFileName;
  // The lock belongs to the open file, not to the file's existence, so a file left from an earlier
  // run blocks nobody. Without O_CLOEXEC a program started from here would inherit the descriptor
  // and could keep the lock held.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = fmt::format("cannot lock the save folder {}: {}", folder, std::strerror(errno));
    return {};
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // Tries at least once, even with a wait of zero, then about every 10 ms until the deadline.
  // Errors other than a held lock or an interrupted call end it at once.
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return SaveFolderLock(fd);
    // Kept before close and the formatting can change errno.
    const int why = errno;
    if ((why != EWOULDBLOCK && why != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      if (error) {
        *error = why == EWOULDBLOCK
                     ? fmt::format(
                           "the save in {} is in use by a running game (one game at a time holds a "
                           "save folder)",
                           folder)
                     : fmt::format("cannot lock the save folder {}: {}", folder, std::strerror(why));
      }
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) close(fd_);  // closing lets the lock go
}

// The source is left with -1, so its destructor closes nothing.
SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is released before the other one is taken over.
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TemporarySaveFolder::TemporarySaveFolder() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error_ = fmt::format("no temporary folder: {}", ec.message());
    return;
  }
  std::string pattern = (base / "trevalon-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = fmt::format("cannot create a temporary save folder in {}: {}", base, std::strerror(errno));
    return;
  }
  // Set only once mkdtemp has made the folder and filled in its name, so after a failure there is
  // nothing to remove.
  path_ = pattern;
}

TemporarySaveFolder::~TemporarySaveFolder() {
  remove();
}

// The source's path must end up empty, or its destructor would delete the folder now owned here.
TemporarySaveFolder::TemporarySaveFolder(TemporarySaveFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), error_(std::move(other.error_)) {}

TemporarySaveFolder& TemporarySaveFolder::operator=(TemporarySaveFolder&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::exchange(other.path_, {});
    error_ = std::move(other.error_);
  }
  return *this;
}

void TemporarySaveFolder::remove() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);  // best effort: a leftover temporary folder harms nobody
  path_.clear();
}

}  // namespace trevalon
