#pragma once
// Hands a link or a folder to the desktop's own launcher (SDL_OpenURL: the browser, the mail
// program, the file manager). No shell is involved: the text reaches the launcher as one argument.

#include <filesystem>
#include <functional>
#include <string>

namespace trevalon {

// Opens a URL; false when the platform could not. Empty in the sim, where nothing is opened.
using LinkOpener = std::function<bool(const std::string& url)>;

bool openWithPlatform(const std::string& url);

// "file://" and the absolute path, each byte outside letters, digits and "/-._~" percent-encoded.
std::string fileUrl(const std::filesystem::path& path);

}  // namespace trevalon
