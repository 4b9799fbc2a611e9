#pragma once
// Numbers as the command line takes them. An integer is plain decimal (an optional '-' and digits,
// nothing around them) within the range of its type: "0x5" and "1e3" are not integers, and a number
// too large for its type is refused rather than cut down to the largest one. Seconds are a finite
// decimal number, not below zero.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace trevalon {

template <class Int>
std::optional<Int> parseDecimal(std::string_view text) {
  Int value{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || stop != end) return std::nullopt;
  return value;
}

inline std::optional<double> parseSeconds(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

}  // namespace trevalon
