// The stored date-times: the energy clock's date texts, in the forms of many locales, and the
// "lastSavedDate1" tick count. Any text is a date or nothing; a date written back reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/SavedProgress.h"
#include "home/DateText.h"

using namespace trevalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<LocalDateTime> date = parseDateText(text)) {
    if (!isValid(*date)) std::abort();
    const std::optional<LocalDateTime> again = parseDateText(formatDateText(*date));
    LocalDateTime whole = *date;
    whole.ticksWithinSecond = 0;  // the written form keeps whole seconds
    if (!again || !(*again == whole)) std::abort();
  }
  if (const std::optional<int64_t> stored = parseStoredDateTime(text)) {
    // Any stored value decodes to a date of the calendar, whatever the zone.
    for (const int64_t offset : {0, 3600, -36000, 50400}) {
      const LocalDateTime decoded = decodeLocalDateTime(*stored, offset);
      if (!isValid(decoded)) std::abort();
      if (decodeLocalDateTime(encodeLocalDateTime(decoded, offset), offset) != decoded) std::abort();
    }
  }
  return 0;
}
