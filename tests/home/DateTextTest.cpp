/*
 * Checks the date text in both directions: writing gives one fixed form, while reading takes
 * several common forms and yields no value for a text that is malformed or could mean two dates.
 * What the writer produces must read back as the same moment. Both tables print the failing text.
 */
#include "home/DateText.h"

#include <gtest/gtest.h>

namespace trevalon {
namespace {

constexpr LocalDateTime kAfternoon{2024, 3, 7, 14, 5, 9};

TEST(DateText, WritesOneFixedForm) {
  EXPECT_EQ(formatDateText(kAfternoon), "2024-03-07 14:05:09");
  // The last field does not round the time up: with 9'999'999 in it the seconds still read 00.
  EXPECT_EQ(formatDateText({1, 1, 1, 0, 0, 0, 9'999'999}), "0001-01-01 00:00:00");
  EXPECT_EQ(parseDateText(formatDateText(kAfternoon)), kAfternoon);
}

TEST(DateText, ReadsTheCommonLocaleForms) {
  // Where the order is open the numbers settle it: 27 can only be a day, so 27/03 and 3/27 both
  // give 27 March.
  const struct {
    const char* text;
    LocalDateTime expected;
  } cases[] = {
      {"2024-03-07 14:05:09", kAfternoon},
      {"2024-03-07T14:05:09", kAfternoon},
      {"2024/3/7 14:05:09", kAfternoon},
      {"07.03.2024 14:05:09", kAfternoon},         // day first with dots
      {"7.3.2024 14:05", {2024, 3, 7, 14, 5, 0}},  // no seconds
      {"27/03/2024 14:05:09", {2024, 3, 27, 14, 5, 9}},
      {"3/27/2024 2:05:09 PM", {2024, 3, 27, 14, 5, 9}},
      {"3/27/2024 12:05:09 AM", {2024, 3, 27, 0, 5, 9}},
      {"3/27/2024 12:05:09 pm", {2024, 3, 27, 12, 5, 9}},
      {"27-03-2024 14:05:09", {2024, 3, 27, 14, 5, 9}},
      {"3/3/2024 2:05:09 p.m.", {2024, 3, 3, 14, 5, 9}},  // day equals month
      {"  2024-03-07 14:05:09  ", kAfternoon},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDateText(c.text), c.expected) << c.text;
}

TEST(DateText, RefusesWhatItCannotReadForCertain) {
  // 03/07 is refused because either number could be the month; 3/3 above passes because both
  // readings agree.
  const char* cases[] = {
      "",
      "   ",
      "garbage",
      "2024-03-07",              // no time
      "03/07/2024 14:05:09",     // 7 March or 3 July
      "07-03-24 14:05:09",       // two-digit year
      "2024-02-30 10:00:00",     // no such day
      "2024-03-07 24:00:00",     // no such hour
      "2024-03-07 13:05:09 PM",  // 13 o'clock in the afternoon
      "2024-03-07 14:5:09",
      "2024-03-07 14:05:09 x",
      "2024-03-07 14:05:09.5",
      "2024-03-07 오후 2:05:09",  // a marker this reader does not know
      "20240-03-07 14:05:09",
      "2024-03/07 14:05:09",
      "00000000000000000000000000000000002024-03-07 14:05:09",
  };
  for (const char* text : cases) EXPECT_EQ(parseDateText(text), std::nullopt) << text;
}

}  // namespace
}  // namespace trevalon
