#pragma once
// A wall-clock date and time as the device shows it, and its count of 100-nanosecond ticks since
// 0001-01-01 00:00:00 (proleptic Gregorian calendar). The saved progress and the energy clock use both.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trevalon {

struct LocalDateTime {
  int year = 1;
  int month = 1;  // 1 .. 12
  int day = 1;    // 1 .. days in the month
  int hour = 0;
  int minute = 0;
  int second = 0;
  int64_t ticksWithinSecond = 0;  // 0 .. 9'999'999

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
// The last tick of 9999-12-31, the latest moment the calendar here represents.
inline constexpr int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

// Whether every field is in its range (years 1 .. 9999).
bool isValid(const LocalDateTime& dateTime);

// Ticks since 0001-01-01 00:00:00. A field out of its range is clamped into it first.
int64_t toTicks(const LocalDateTime& dateTime);

// The date and time of a tick count; counts outside 0 .. kMaxDateTimeTicks are clamped to that range.
LocalDateTime fromTicks(int64_t ticks);

// "YYYY-MM-DDTHH:MM:SS" (the command line's --now): nothing when the text is not of that shape or
// names no moment of the calendar.
std::optional<LocalDateTime> parseSecondsDateTime(std::string_view text);
// The same shape; the ticks within the second are left out.
std::string formatSecondsDateTime(const LocalDateTime& dateTime);

}  // namespace trevalon
