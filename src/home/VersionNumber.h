#pragma once
// A version of the game as the update check compares it: dotted whole numbers, compared part by
// part ("1.10" is after "1.9"; "1.2" and "1.2.0" are the same). The device reports its version as a
// text; the remote record holds plain numbers, read by their shortest decimal text (1.9 is "1.9").

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace trevalon {

class VersionNumber {
 public:
  VersionNumber() = default;  // version 0

  // "1", "1.10", "2.0.3": nothing for an empty text or anything but digits and single dots.
  static std::optional<VersionNumber> parse(std::string_view text);
  // A record's number by its shortest decimal text; version 0 for a missing or negative number,
  // or any other value (the record's rule: a missing number reads as 0).
  static VersionNumber fromRecord(const nlohmann::json* value);

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

 private:
  std::vector<long long> parts_;
};

}  // namespace trevalon
