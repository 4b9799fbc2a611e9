/*
 * Shares a file by copying it, with a text file beside it, into one folder. The request's file
 * name is checked, the source is read whole into memory, and only then is the folder made and
 * written to, so a refused name or unreadable source leaves the previous share untouched. The
 * trace event and the opening of the folder follow once both files are written.
 */
#include "platform/services/DesktopShareSheet.h"

#include <fmt/format.h>

#include <cstdlib>
#include <system_error>

#include "engine/FileText.h"
#include "engine/FileWrite.h"
#include "engine/Log.h"

namespace trevalon {

namespace {

// A screenshot is a few hundred kilobytes; anything far larger is not a picture to hand on.
constexpr size_t kMaxSharedBytes = 64 << 20;

}  // namespace

// With no separators allowed and no leading dot, neither ".." nor a subfolder passes, so a name
// joined to the folder stays directly inside it. The ranges are spelled out so that the locale has
// no say in what counts as a letter.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path defaultShareFolder(const std::filesystem::path& saveFolder, bool window) {
  if (window) {
    std::filesystem::path pictures;
    // A variable that is set but empty counts as unset. When XDG_PICTURES_DIR names something that
    // is not a folder, HOME is not tried; the save folder is used.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) {
      pictures = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
      pictures = std::filesystem::path(home) / "Pictures";
    }
    std::error_code ec;
    if (!pictures.empty() && std::filesystem::is_directory(pictures, ec)) return pictures / "Trevalon";
  }
  return saveFolder / "shared";
}

DesktopShareSheet::DesktopShareSheet(Trace& trace, std::filesystem::path folder, LinkOpener opener)
    : trace_(trace), folder_(std::move(folder)), opener_(std::move(opener)) {}

bool DesktopShareSheet::share(const ShareRequest& request) {
  const std::string name = request.file.filename().string();
  if (!isPlainFileName(name)) {
    logWarning("share: \"{}\" is not a plain file name; nothing shared", name);
    return false;
  }
  const FileText picture = readFileText(request.file, kMaxSharedBytes);
  if (!picture.error.empty()) {
    logWarning("share: {}; nothing shared", picture.error);
    return false;
  }
  const std::string& bytes = picture.text;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    logWarning("share: cannot make the folder {}: {}", folder_.string(), ec.message());
    return false;
  }
  const std::filesystem::path file = folder_ / name;
  std::filesystem::path textFile = file;
  // "shot.png" gets "shot.txt" beside it; "notes.txt" would map onto itself, so its texts go to
  // "notes.txt.txt".
  textFile.replace_extension(".txt");
  if (textFile == file) textFile += ".txt";  // sharing a .txt keeps its texts beside it, not over it
  const std::string texts = fmt::format("{}\n\n{}\n", request.subject, request.text);
  // The texts are not attempted when the picture fails; when only the texts fail, the picture
  // stays in the folder.
  if (!writeFileWhole(file, bytes) || !writeFileWhole(textFile, texts)) {
    logWarning("share: cannot write into {}", folder_.string());
    return false;
  }
  if (trace_.wants("share")) {
    trace_.emit(
        "share",
        {{"file", name}, {"bytes", bytes.size()}, {"subject", request.subject}, {"text", request.text}});
  }
  if (opener_) opener_(fileUrl(folder_));
  return true;
}

}  // namespace trevalon
