/*
 * Reads a file in binary chunks into a FileText, whose `error` is filled, and whose `text` is
 * emptied, on each path that fails.
 */
#include "engine/FileText.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace trevalon {

FileText readFileText(const std::filesystem::path& file, size_t maxBytes) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  FileText result;
  errno = 0;
  const std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    result.error = fmt::format("cannot open {}: {}", file.string(), std::strerror(errno));
    return result;
  }
  char chunk[1 << 16];
  errno = 0;
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, in.get());
    // Tested before the append, so the text never grows past maxBytes; a file of exactly maxBytes
    // still passes.
    if (result.text.size() + got > maxBytes) {
      result.text.clear();
      result.error = fmt::format("{} is larger than {} bytes", file.string(), maxBytes);
      return result;
    }
    result.text.append(chunk, got);
    // A full chunk may have more behind it. A short one means end of file or a failure, which
    // ferror tells apart.
    if (got == sizeof chunk) continue;
    if (std::ferror(in.get())) {
      result.text.clear();
      result.error =
          fmt::format("cannot read {}: {}", file.string(), errno != 0 ? std::strerror(errno) : "read error");
    }
    return result;
  }
}

}  // namespace trevalon
