/*
 * Writes the bytes to a ".part" sibling, then renames it over the target or removes it.
 */
#include "engine/FileWrite.h"

#include <fstream>
#include <system_error>

namespace trevalon {

bool writeFileWhole(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path part = file;
  part += ".part";
  bool written = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write failure shows in fail() before the
    // rename.
    out.close();
    written = !out.fail();
  }
  std::error_code ec;
  if (written) std::filesystem::rename(part, file, ec);
  const bool renamed = written && !ec;
  if (!renamed) std::filesystem::remove(part, ec);
  return renamed;
}

}  // namespace trevalon
