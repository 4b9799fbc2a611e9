/*
 * Converts one number to or from the game's format, printing the result on `out` with status 0, or
 * a one-line fault on `err` with status 2.
 */
#include "app/NumberCommand.h"

#include <optional>
#include <ostream>

#include "app/CommandLineNumbers.h"
#include "core/NumberFormat.h"

namespace trevalon {

namespace {

int badUsage(std::ostream& err, const std::string& fault) {
  err << "trevalon: number: " << fault << '\n';
  return 2;
}

}  // namespace

int runNumberCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  // Both forms take exactly two words, so `words[1]` exists below.
  if (words.size() != 2 || (words[0] != "format" && words[0] != "parse")) {
    return badUsage(err,
                    "expected 'format N' or 'parse TEXT' (usage: trevalon number format N | parse TEXT)");
  }
  const std::string& value = words[1];
  if (words[0] == "format") {
    // The whole word must parse and fit an int: `12x` and `2147483648` are both refused.
    const std::optional<int> n = parseDecimal<int>(value);
    if (!n) return badUsage(err, "'" + value + "' is not a whole number from -2147483648 to 2147483647");
    out << formatNumber(*n) << '\n';
    return 0;
  }
  // An empty answer means unreadable text, which keeps a genuine 0 apart from a failure.
  const std::optional<int> n = tryReverseFormatNumber(value);
  if (!n) {
    return badUsage(err,
                    "'" + value +
                        "' is not a number in the game's format (a 32-bit integer, or a number followed by "
                        "K or M, with '.' as the decimal separator)");
  }
  out << *n << '\n';
  return 0;
}

}  // namespace trevalon
