// The level table (content/levels.json): any text gives rows, and faults naming a level and a field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelTable.h"

using namespace trevalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LevelTable table = parseLevelTable(std::string(reinterpret_cast<const char*>(data), size));
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelRow* row = table.row(level);
    if (row && row->level != level) std::abort();
  }
  if (table.row(0) || table.row(kLevelCount + 1)) std::abort();
  return 0;
}
