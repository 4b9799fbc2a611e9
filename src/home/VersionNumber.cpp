/*
 * Splits a version text at its dots into whole numbers and orders two versions part by part,
 * treating a part that one of them lacks as 0.
 */
#include "home/VersionNumber.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace trevalon {

std::optional<VersionNumber> VersionNumber::parse(std::string_view text) {
  VersionNumber v;
  size_t at = 0;
  while (true) {
    const size_t dot = text.find('.', at);
    const std::string_view part =
        text.substr(at, dot == std::string_view::npos ? text.size() - at : dot - at);
    long long n = 0;
    // from_chars stops at the first non-digit, so "1a" ends early and is refused, as is a part too
    // large for long long. "1." fails through its empty last part.
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), n);
    // Digits only: no sign, no space, no empty part.
    if (part.empty() || part.front() == '-' || part.front() == '+' || error != std::errc() ||
        end != part.data() + part.size())
      return std::nullopt;
    v.parts_.push_back(n);
    if (dot == std::string_view::npos) return v;
    at = dot + 1;
  }
}

VersionNumber VersionNumber::fromRecord(const nlohmann::json* value) {
  if (!value || !value->is_number()) return {};
  // The shortest text that reads back as the same double: 1.9 is "1.9", 2 is "2".
  const std::string text = value->dump();
  // A very large number is dumped with an exponent, as 1e+30, which parse refuses, so it becomes
  // version 0.
  return parse(text).value_or(VersionNumber{});
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  const size_t n = std::max(parts_.size(), other.parts_.size());
  for (size_t i = 0; i < n; ++i) {
    const long long a = i < parts_.size() ? parts_[i] : 0;
    const long long b = i < other.parts_.size() ? other.parts_[i] : 0;
    if (a != b) return a <=> b;
  }
  return std::strong_ordering::equal;
}

}  // namespace trevalon
