#pragma once
// The desktop's share sheet: the shared file and a text file beside it (the subject, a blank line,
// the text) are written into a folder the player can reach, and in the window that folder is opened
// in the file manager. Every share overwrites the files of the one before. In the sim nothing is
// opened; the share is only traced.

#include <filesystem>
#include <string_view>

#include "engine/Trace.h"
#include "engine/services/ShareSheet.h"
#include "platform/services/PlatformOpener.h"

namespace trevalon {

// A plain file name: 1-100 letters, digits, '.', '_' or '-', not starting with '.'.
bool isPlainFileName(std::string_view name);

// `share.folder` when set; otherwise, in the window, the user's pictures folder's Trevalon folder
// when there is a pictures folder; otherwise (and always in the sim) the save folder's `shared/`.
std::filesystem::path defaultShareFolder(const std::filesystem::path& saveFolder, bool window);

class DesktopShareSheet final : public ShareSheet {
 public:
  DesktopShareSheet(Trace& trace, std::filesystem::path folder, LinkOpener opener);

  bool share(const ShareRequest& request) override;
  const std::filesystem::path& folder() const { return folder_; }

 private:
  Trace& trace_;
  std::filesystem::path folder_;
  LinkOpener opener_;
};

}  // namespace trevalon
