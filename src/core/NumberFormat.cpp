#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trevalon {

namespace {

struct FormatRow {
  int64_t upTo;  // the row applies to numbers up to this bound
  char unit;
  int64_t unitValue;  // 1,000 for "K"
  int decimals;
};

constexpr FormatRow kFormatRows[] = {
    {9'999, 'K', 1'000, 2},
    {99'999, 'K', 1'000, 1},
    {999'999, 'K', 1'000, 0},
    {9'999'999, 'M', 1'000'000, 2},
    {99'999'999, 'M', 1'000'000, 1},
    {999'999'999, 'M', 1'000'000, 0},
    {std::numeric_limits<int64_t>::max(), 'B', 1'000'000'000, 2},
};

constexpr int64_t kPowersOfTen[] = {1, 10, 100, 1'000};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "[-]digits[.digits]", nothing else; the shape every reading accepts before its own arithmetic.
struct DecimalText {
  bool negative = false;
  int64_t whole = 0;
  std::string_view fraction;  // the digits after the separator
};

// No 32-bit value has a whole part this long in any unit, so a longer one is an overflow.
constexpr int64_t kWholeLimit = 10'000'000'000'000;

std::optional<DecimalText> parseDecimalText(std::string_view text) {
  DecimalText out;
  size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    out.negative = true;
    ++i;
  }
  const size_t wholeStart = i;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    out.whole = out.whole * 10 + (text[i] - '0');
    if (out.whole > kWholeLimit) return std::nullopt;
  }
  if (i == wholeStart) return std::nullopt;
  if (i == text.size()) return out;
  if (text[i] != kDecimalSeparator) return std::nullopt;
  out.fraction = text.substr(i + 1);
  if (out.fraction.empty()) return std::nullopt;
  for (char c : out.fraction)
    if (!isDigit(c)) return std::nullopt;
  return out;
}

std::optional<int> toInt(int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

// Exact: the whole part times 1,000 plus the first three decimals; later decimals are cut.
std::optional<int> readThousands(const DecimalText& d) {
  int64_t magnitude = d.whole * 1'000;
  for (size_t i = 0; i < 3; ++i) {
    const int digit = i < d.fraction.size() ? d.fraction[i] - '0' : 0;
    magnitude += digit * kPowersOfTen[2 - i];
  }
  return toInt(d.negative ? -magnitude : magnitude);
}

// In double precision on purpose: health texts have always read this way, 2.01M giving 2,009,999.
std::optional<int> readMillions(std::string_view number) {
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  const double product = std::trunc(value * 1'000'000.0);
  if (product < double(std::numeric_limits<int>::min()) ||
      product > double(std::numeric_limits<int>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(product);
}

}  // namespace

std::string formatNumber(int n) {
  if (n <= 999) return std::to_string(n);
  const int64_t value = n;
  const FormatRow* row = kFormatRows;
  while (value > row->upTo) ++row;
  const int64_t scale = kPowersOfTen[row->decimals];
  const int64_t kept = value / (row->unitValue / scale);  // cut to the shown decimals
  std::string text = std::to_string(kept / scale);
  std::string decimals = std::to_string(kept % scale + scale).substr(1);  // zero-padded
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) {
    text += kDecimalSeparator;
    text += decimals;
  }
  text += row->unit;
  return text;
}

std::optional<int> tryReverseFormatNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const bool thousands = text.find('K') != std::string_view::npos;
  const bool millions = !thousands && text.find('M') != std::string_view::npos;
  // The unit is taken to be the last character; a unit anywhere else leaves a number part that does
  // not parse ("1K2", "1.5MK").
  const std::string_view number = thousands || millions ? text.substr(0, text.size() - 1) : text;

  const std::optional<DecimalText> decimal = parseDecimalText(number);
  if (!decimal) return std::nullopt;
  if (thousands) return readThousands(*decimal);
  if (millions) return readMillions(number);
  if (!decimal->fraction.empty()) return std::nullopt;
  return toInt(decimal->negative ? -decimal->whole : decimal->whole);
}

int reverseFormatNumber(std::string_view text) {
  return tryReverseFormatNumber(text).value_or(0);
}

}  // namespace trevalon
