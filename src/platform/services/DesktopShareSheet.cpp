#include "platform/services/DesktopShareSheet.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/Log.h"

namespace trevalon {

namespace {

// Written beside and renamed over, so a reader never sees half a file.
bool writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path part = file;
  part += ".part";
  bool written = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written = static_cast<bool>(out.flush());
  }
  std::error_code ec;
  if (written) std::filesystem::rename(part, file, ec);
  const bool renamed = written && !ec;
  if (!renamed) std::filesystem::remove(part, ec);
  return renamed;
}

}  // namespace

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
  if (!isPlainFileName(request.fileName)) {
    logWarning("share: \"{}\" is not a plain file name; nothing shared", request.fileName);
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    logWarning("share: cannot make the folder {}: {}", folder_.string(), ec.message());
    return false;
  }
  const std::filesystem::path file = folder_ / request.fileName;
  std::filesystem::path textFile = file;
  textFile.replace_extension(".txt");
  if (textFile == file) textFile += ".txt";  // sharing a .txt keeps its texts beside it, not over it
  const std::string texts = fmt::format("{}\n\n{}\n", request.subject, request.text);
  if (!writeFile(file, request.bytes) || !writeFile(textFile, texts)) {
    logWarning("share: cannot write into {}", folder_.string());
    return false;
  }
  if (trace_.enabled()) {
    trace_.emit("share", {{"file", request.fileName},
                          {"bytes", request.bytes.size()},
                          {"subject", request.subject},
                          {"text", request.text}});
  }
  if (opener_) opener_(fileUrl(folder_));
  return true;
}

}  // namespace trevalon
