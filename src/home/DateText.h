#pragma once
// The energy clock's stored date-times ("nextEnergyTime", "LastAddedTime") as text.
//
// Older saves hold them in whatever general date-and-time form the device's locale used, so reading
// accepts the common numeric forms; writing always uses one fixed form, "YYYY-MM-DD HH:MM:SS".

#include <optional>
#include <string>
#include <string_view>

#include "core/LocalDateTime.h"

namespace trevalon {

// "YYYY-MM-DD HH:MM:SS"; the fraction of the second is dropped.
std::string formatDateText(const LocalDateTime& dateTime);

// Reads a date, then a time of hours, minutes and optional seconds, with an optional AM/PM:
//   year first:  2024-03-07 14:05:09, 2024/3/7 14:05:09, 2024-03-07T14:05:09
//   day first:   07.03.2024 14:05:09 (a dot always means day first)
//   slash/dash:  07/03/2024 or 3/7/2024 2:05:09 PM, only when the numbers tell day from month (one
//                of them above 12, or both equal); otherwise the text is ambiguous and unreadable.
// Nothing for an empty, garbled, ambiguous or impossible text (e.g. 31 February).
std::optional<LocalDateTime> parseDateText(std::string_view text);

}  // namespace trevalon
