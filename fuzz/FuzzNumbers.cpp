// The number texts that come from outside: the command line's integers and seconds, and the game's
// number format, which reads health texts and prices back from what the content and saves hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/CommandLineNumbers.h"
#include "core/NumberFormat.h"

using namespace trevalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // A plain decimal integer reads back as the same text once written the usual way (leading zeros
  // and "-0" aside).
  if (const std::optional<int> n = parseDecimal<int>(text)) {
    const std::optional<int> again = parseDecimal<int>(std::to_string(*n));
    if (!again || *again != *n) std::abort();
  }
  parseDecimal<unsigned long long>(text);
  parseDecimal<long long>(text);
  if (const std::optional<double> seconds = parseSeconds(text); seconds && !(*seconds >= 0)) std::abort();

  // Any text: a number or nothing, never a crash.
  reverseFormatNumber(text);
  // A shown number reads back, never above what was shown (digits are cut, not rounded), while it
  // is below the "B" range, which is not read back.
  if (size >= sizeof(int)) {
    int n = 0;
    std::memcpy(&n, data, sizeof n);
    const std::string shown = formatNumber(n);
    if (n >= 0 && n < 1'000'000'000) {
      const std::optional<int> back = tryReverseFormatNumber(shown);
      if (!back || *back > n) std::abort();
    }
  }
  return 0;
}
