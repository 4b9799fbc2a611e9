/*
 * Feeds word lists to the number command in-process and compares its status and both output
 * streams with a table. Good input gives status 0 and a line on out; bad input gives status 2 and
 * a line on err, with the other stream left empty.
 */
#include "app/NumberCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace trevalon {
namespace {

struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun number(std::vector<std::string> words) {
  std::ostringstream out, err;
  const int status = runNumberCommand(words, out, err);
  return {status, out.str(), err.str()};
}

TEST(NumberCommand, PrintsTheResultLine) {
  // Digits past the second decimal are cut, not rounded: 1239 prints 1.23K and 2147483647 prints
  // 2.14B, where rounding would give 1.24K and 2.15B. The most negative int prints in full.
  const struct {
    std::vector<std::string> words;
    const char* out;
  } cases[] = {
      {{"format", "1239"}, "1.23K\n"},       {{"format", "-2147483648"}, "-2147483648\n"},
      {{"format", "2147483647"}, "2.14B\n"}, {{"parse", "1.23K"}, "1230\n"},
      {{"parse", "2.01M"}, "2009999\n"},     {{"parse", "-5"}, "-5\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run = number(c.words);
    // Rows here need two words, because the failure message reads the second one.
    EXPECT_EQ(run.status, 0) << c.words[1];
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(NumberCommand, BadInputIsOneLine) {
  const struct {
    std::vector<std::string> words;
    const char* fault;
  } cases[] = {
      {{}, "trevalon: number: expected 'format N' or 'parse TEXT'"},
      {{"round", "5"}, "trevalon: number: expected 'format N' or 'parse TEXT'"},
      {{"format"}, "trevalon: number: expected 'format N' or 'parse TEXT'"},
      {{"format", "1", "2"}, "trevalon: number: expected 'format N' or 'parse TEXT'"},
      {{"format", "2147483648"},
       "trevalon: number: '2147483648' is not a whole number from -2147483648 to 2147483647"},
      {{"format", "12x"}, "trevalon: number: '12x' is not a whole number from -2147483648 to 2147483647"},
      {{"format", ""}, "trevalon: number: '' is not a whole number from -2147483648 to 2147483647"},
      {{"parse", "1.23B"}, "trevalon: number: '1.23B' is not a number in the game's format"},
      {{"parse", "K"}, "trevalon: number: 'K' is not a number in the game's format"},
  };
  for (const auto& c : cases) {
    const CommandRun run = number(c.words);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the line may go on after the fault.
    EXPECT_EQ(run.err.rfind(c.fault, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace trevalon
