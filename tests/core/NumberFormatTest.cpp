/*
 * Checks both directions of the shortened number texts: formatNumber cuts an int down to at most
 * three digits with K, M or B, and the two reading functions turn text back into an int. Fixed
 * tables pin the accepted and rejected texts, then a sweep feeds formatted numbers straight back
 * in. A rejected text gives 0 from reverseFormatNumber, so it takes tryReverseFormatNumber to tell
 * it from a real "0".
 */
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace trevalon {
namespace {

// Extra digits are cut, not rounded: 1'239 shows as 1.23K, and 999'999 stays 999K instead of
// becoming 1M. Zeros ending the decimals go too, so 1'004 shows as 1K.
TEST(NumberFormat, FormatsTheGameExamples) {
  const struct {
    int n;
    const char* text;
  } cases[] = {
      {INT_MIN, "-2147483648"},
      {-5, "-5"},
      {0, "0"},
      {999, "999"},
      {1'000, "1K"},
      {1'004, "1K"},
      {1'010, "1.01K"},
      {1'239, "1.23K"},
      {1'500, "1.5K"},
      {9'999, "9.99K"},
      {10'000, "10K"},
      {12'345, "12.3K"},
      {99'999, "99.9K"},
      {123'456, "123K"},
      {999'999, "999K"},
      {1'000'000, "1M"},
      {1'234'567, "1.23M"},
      {9'999'999, "9.99M"},
      {12'345'678, "12.3M"},
      {999'999'999, "999M"},
      {1'000'000'000, "1B"},
      {1'234'567'890, "1.23B"},
      {INT_MAX, "2.14B"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.n), c.text) << c.n;
}

TEST(NumberFormat, ReadsPlainKAndMTexts) {
  const struct {
    const char* text;
    int n;
  } cases[] = {
      {"999", 999},
      {"-5", -5},
      {"0", 0},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"1K", 1'000},
      {"1.23K", 1'230},
      {"12.3K", 12'300},
      {"1.2345K", 1'234},  // decimals past the thousands are cut
      {"0.001K", 1},
      {"-1.2345K", -1'234},  // cut toward zero
      {"2147483.647K", INT_MAX},
      {"-2147483.648K", INT_MIN},
      {"1.5M", 1'500'000},
      {"2.01M", 2'009'999},  // the double-precision product lands just below 2,010,000
      {"12.3M", 12'300'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tryReverseFormatNumber(c.text), std::optional<int>(c.n)) << c.text;
    EXPECT_EQ(reverseFormatNumber(c.text), c.n) << c.text;
  }
}

TEST(NumberFormat, RejectsTextsItDoesNotMake) {
  // "B" texts are refused although formatNumber makes them from 1'000'000'000 up, which is why the
  // sweep below ends at 999'999'999. "2147483.648K" is refused for being one above INT_MAX.
  const char* cases[] = {
      "",
      "abc",
      "K",
      "M",
      "-K",
      "1.23B",
      "1B",
      "12x",
      "1.K",
      ".5K",
      "1..2K",
      "1K2",
      "1.5MK",
      "1.5k",
      "1,5K",
      "1e3M",
      "infM",
      "nanM",
      "1.5",
      "+5",
      " 5",
      "5 ",
      "-",
      "2147483648",
      "-2147483649",
      "2147483.648K",
      "2148M",
      "-2149M",
      "99999999999999999999",
      "99999999999999999999K",
  };
  for (const char* text : cases) {
    EXPECT_EQ(tryReverseFormatNumber(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(reverseFormatNumber(text), 0) << '"' << text << '"';
  }
}

// Reading a formatted number back gives the number cut to its last shown digit: exact up to 999 and for
// numbers that are whole in that digit, lower otherwise. "M" texts may read one lower still (2.01M).
TEST(NumberFormat, ReadsBackWhatItShowsAndNeverMore) {
  // Negative numbers are not shortened: -1'999 has to come back whole, which a text cut to three
  // digits could not give.
  for (int n = -2'000; n <= 999; ++n) ASSERT_EQ(reverseFormatNumber(formatNumber(n)), n);

  const struct {
    // `step` is the worth of the last shown digit: 12'345 shows as 12.3K, so step 100 cuts it to
    // 12'300. `stride` stays below `step`, so no shown text is skipped.
    int from, to, step, stride;
    bool mayReadOneBelow;
  } ranges[] = {
      {1'000, 9'999, 10, 1, false},
      {10'000, 99'999, 100, 1, false},
      {100'000, 999'999, 1'000, 1, false},
      {1'000'000, 9'999'999, 10'000, 7, true},
      {10'000'000, 99'999'999, 100'000, 701, true},
      {100'000'000, 999'999'999, 1'000'000, 70'001, true},
  };
  for (const auto& r : ranges) {
    for (int64_t n = r.from; n <= r.to; n += r.stride) {
      const int cut = int(n - n % r.step);
      const int read = reverseFormatNumber(formatNumber(int(n)));
      if (r.mayReadOneBelow) {
        ASSERT_TRUE(read == cut || read == cut - 1) << n << " read " << read;
      } else {
        ASSERT_EQ(read, cut) << n;
      }
    }
  }
  EXPECT_EQ(reverseFormatNumber(formatNumber(1'500)), 1'500);
  EXPECT_EQ(reverseFormatNumber(formatNumber(1'239)), 1'230);
  EXPECT_EQ(reverseFormatNumber(formatNumber(2'010'000)), 2'009'999);
}

}  // namespace
}  // namespace trevalon
