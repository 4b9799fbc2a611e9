/*
 * Converts between calendar fields, tick counts and a fixed 19-character text. Both tick
 * directions go through a day number relative to 1970, shifted by kDaysBeforeYearOne so that tick
 * 0 falls on 0001-01-01. They clamp input that is out of range, while text parsing refuses it
 * through isValid.
 */
#include "core/LocalDateTime.h"

#include <algorithm>
#include <cstdio>

namespace trevalon {

namespace {

// Days from 1970-01-01 to y-m-d, and back (H. Hinnant's civil calendar algorithms).
constexpr int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year: 1970-01-01 is day 306, counted from 0, of year 1969.
  y -= m <= 2;
  // Division truncates toward zero, so the 399 makes years below 0 round down to their 400-year
  // era: -1 gives era -1.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year, month, day;
};

constexpr CivilDate civilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365; otherwise they would add up and push late days
  // of an era into the next year.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

constexpr int64_t kDaysBeforeYearOne = daysFromCivil(1, 1, 1);  // negative: year 1 is before 1970
static_assert(civilFromDays(kDaysBeforeYearOne).year == 1);
// Ties the header's constant to this arithmetic: the days from year 1 through 9999, both ends
// included, in ticks, less one.
static_assert((daysFromCivil(9999, 12, 31) - kDaysBeforeYearOne + 1) * kTicksPerDay - 1 == kMaxDateTimeTicks);

constexpr bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool isValid(const LocalDateTime& t) {
  // The month is checked before daysInMonth runs, because that indexes its table with month - 1.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 &&
         t.minute < 60 && t.second >= 0 && t.second < 60 && t.ticksWithinSecond >= 0 &&
         t.ticksWithinSecond < kTicksPerSecond;
}

int64_t toTicks(const LocalDateTime& t) {
  // Each field is clamped into its range first, so any input gives a date of the calendar.
  const int year = std::clamp(t.year, 1, 9999);
  const int month = std::clamp(t.month, 1, 12);
  // Needs the clamped year and month: 2023-02-31 becomes 2023-02-28, but 2024-02-31 becomes
  // 2024-02-29.
  const int day = std::clamp(t.day, 1, daysInMonth(year, month));
  const int64_t days = daysFromCivil(year, month, day) - kDaysBeforeYearOne;
  const int64_t seconds = int64_t{std::clamp(t.hour, 0, 23)} * 3600 + std::clamp(t.minute, 0, 59) * 60 +
                          std::clamp(t.second, 0, 59);
  return days * kTicksPerDay + seconds * kTicksPerSecond +
         std::clamp<int64_t>(t.ticksWithinSecond, 0, kTicksPerSecond - 1);
}

LocalDateTime fromTicks(int64_t ticks) {
  ticks = std::clamp<int64_t>(ticks, 0, kMaxDateTimeTicks);
  const CivilDate date = civilFromDays(ticks / kTicksPerDay + kDaysBeforeYearOne);
  const int64_t withinDay = ticks % kTicksPerDay;
  const int64_t seconds = withinDay / kTicksPerSecond;
  return {static_cast<int>(date.year),         static_cast<int>(date.month),
          static_cast<int>(date.day),          static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
          withinDay % kTicksPerSecond};
}

namespace {
// Gives -1 at the first character that is not a digit. Every field's lower bound in isValid is 0
// or 1, so that one check refuses it.
int parseDigits(std::string_view text, size_t at, size_t count) {
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}
}  // namespace

std::optional<LocalDateTime> parseSecondsDateTime(std::string_view text) {
  // The length is tested first, so the fixed positions after it exist.
  const bool shape = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                     text[13] == ':' && text[16] == ':';
  if (!shape) return std::nullopt;
  LocalDateTime t;
  t.year = parseDigits(text, 0, 4);
  t.month = parseDigits(text, 5, 2);
  t.day = parseDigits(text, 8, 2);
  t.hour = parseDigits(text, 11, 2);
  t.minute = parseDigits(text, 14, 2);
  t.second = parseDigits(text, 17, 2);
  if (!isValid(t)) return std::nullopt;
  return t;
}

std::string formatSecondsDateTime(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return text;
}

}  // namespace trevalon
