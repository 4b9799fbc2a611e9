/*
 * Passes a URL to SDL and logs SDL's error when that fails, and turns a file path into a URL that
 * can be opened the same way.
 */
#include "platform/services/PlatformOpener.h"

#include <SDL.h>
#include <fmt/format.h>

#include "engine/Log.h"

namespace trevalon {

bool openWithPlatform(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarning("the desktop could not open a link: {}", SDL_GetError());
  return false;
}

std::string fileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (unsigned char c : std::filesystem::absolute(path).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    // A space becomes %20; a UTF-8 letter is encoded byte by byte, so é becomes %C3%A9.
    url += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return url;
}

}  // namespace trevalon
