#include "app/NumberCommand.h"

#include <charconv>
#include <optional>
#include <ostream>

#include "core/NumberFormat.h"

namespace trevalon {

namespace {

constexpr const char* kUsage = "usage: trevalon number format N | trevalon number parse TEXT";

int badUsage(std::ostream& err, const std::string& fault) {
  err << "number: " << fault << '\n' << kUsage << '\n';
  return 2;
}

std::optional<int> parseWholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int runNumberCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  if (words.size() != 2 || (words[0] != "format" && words[0] != "parse")) {
    return badUsage(err, "expected 'format N' or 'parse TEXT'");
  }
  const std::string& value = words[1];
  if (words[0] == "format") {
    const std::optional<int> n = parseWholeNumber(value);
    if (!n) return badUsage(err, "'" + value + "' is not a whole number from -2147483648 to 2147483647");
    out << formatNumber(*n) << '\n';
    return 0;
  }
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
