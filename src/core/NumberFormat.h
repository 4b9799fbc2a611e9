#pragma once
// The game's number format: health texts and prices shown as "999", "1.23K", "12.3M", "2.14B".
// Digits that do not fit are cut, never rounded, so a number read back is never above the original.

#include <optional>
#include <string>
#include <string_view>

namespace trevalon {

// The decimal separator of both directions. Phones use the device locale; the desktop build is fixed
// to "." so that texts in saves, traces and scripts read the same on every machine.
inline constexpr char kDecimalSeparator = '.';

// Plain digits up to 999 (negative numbers included), then "K", "M" or "B" with up to two decimals.
std::string formatNumber(int n);

// Reads a plain integer, or a number followed by "K" (exact decimal arithmetic) or "M" (double
// precision, so 2.01M reads 2009999). Nothing for any other text: "B" texts, a unit alone, stray
// characters, or a value outside 32 bits.
std::optional<int> tryReverseFormatNumber(std::string_view text);

// As tryReverseFormatNumber, answering 0 for a text it cannot read.
int reverseFormatNumber(std::string_view text);

}  // namespace trevalon
