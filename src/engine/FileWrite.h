#pragma once
// Writing a file whole: the bytes go to a new file beside it, which is renamed over the old one only
// once every byte is written, so that a reader never finds half a file and a failed write leaves the
// old file as it was.

#include <filesystem>
#include <string_view>

namespace trevalon {

// False when the file could not be written whole; nothing is left beside it then.
bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes);

}  // namespace trevalon
