#include "app/OutputFiles.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>

namespace trevalon {

std::string outputFileProblem(const std::string& file, const char* option) {
  std::filesystem::path folder = std::filesystem::path(file).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0 ||
      std::filesystem::is_directory(file, ec)) {
    return fmt::format("{}: cannot write \"{}\"", option, file);
  }
  return {};
}

// Two outputs on one file would leave only the last one written, and an output on an input would
// overwrite it.
std::string sharedFileProblem(const std::vector<NamedFile>& files) {
  std::vector<std::filesystem::path> seen;
  for (const NamedFile& named : files) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(named.file, ec);
    if (ec) path = std::filesystem::absolute(named.file, ec).lexically_normal();
    for (size_t i = 0; i < seen.size(); ++i) {
      if (seen[i] == path)
        return fmt::format("{} and {} name the same file \"{}\"", files[i].option, named.option, named.file);
    }
    seen.push_back(std::move(path));
  }
  return {};
}

}  // namespace trevalon
