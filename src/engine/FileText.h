#pragma once
// Reading a whole file that comes from outside (a script, a record, a settings file): a failure while
// reading is an answer, never an exception, and a file longer than the reader takes (a device, a
// file that keeps growing) is refused rather than read for ever.

#include <cstddef>
#include <filesystem>
#include <string>

namespace trevalon {

struct FileText {
  std::string text;
  std::string error;  // empty when the whole file was read; otherwise one line saying why not
};

FileText readFileText(const std::filesystem::path& file, size_t maxBytes);

}  // namespace trevalon
