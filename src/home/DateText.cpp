/*
 * Turns date-times into one fixed text form and reads several forms back. parseDateText drives a
 * single Cursor through date, separator, time and end of text, in that order. A failed step ends
 * the whole parse, because the cursor is not rewound and a half-filled result must not get out.
 */
#include "home/DateText.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>

namespace trevalon {

namespace {

// Reads the text left to right; every read either consumes what it asks for or fails.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  // The '\0' at the end is no digit, space or separator, so callers can test it without a bounds
  // check.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  // An unsigned number of minDigits .. maxDigits digits, with its digit count.
  bool number(int minDigits, int maxDigits, int& value, int* digits = nullptr) {
    // Asked for 1 to 2 digits, "2024" stops after "20", sees another digit and fails.
    const size_t begin = pos_;
    while (pos_ < text_.size() && pos_ - begin < static_cast<size_t>(maxDigits) &&
           std::isdigit(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
    const int count = static_cast<int>(pos_ - begin);
    // A longer run of digits is not this field.
    if (count < minDigits || std::isdigit(static_cast<unsigned char>(peek()))) return false;
    // Cannot overflow: callers ask for at most 4 digits.
    std::from_chars(text_.data() + begin, text_.data() + pos_, value);
    if (digits) *digits = count;
    return true;
  }
  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }
  // Only the text is upper-cased, so `word` must be given in capitals.
  bool acceptWord(std::string_view word) {  // case-insensitive
    if (text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
    pos_ += word.size();
    return true;
  }
  bool skipSpaces() {
    const size_t begin = pos_;
    while (std::isspace(static_cast<unsigned char>(peek()))) ++pos_;
    return pos_ > begin;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool readDate(Cursor& in, LocalDateTime& out) {
  int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
  if (!in.number(1, 4, a, &aDigits)) return false;
  const char sep = in.peek();
  if (sep != '-' && sep != '/' && sep != '.') return false;
  in.accept(sep);
  if (!in.number(1, 2, b) || !in.accept(sep) || !in.number(1, 4, c, &cDigits)) return false;

  if (aDigits == 4 && cDigits <= 2) {
    out.year = a, out.month = b, out.day = c;
    return true;
  }
  // Two-digit years leave the century to guesswork.
  if (aDigits > 2 || cDigits != 4) return false;
  out.year = c;
  // 3/25/2024 is month first, 25/3/2024 day first; 3/7/2024 sets neither flag, 13/14/2024 and
  // 3.25.2024 set both, and all three are refused.
  const bool dayFirst = sep == '.' || a > 12 || a == b;
  const bool monthFirst = b > 12;
  if (dayFirst == monthFirst) return false;  // neither, or the numbers contradict each other
  out.day = dayFirst ? a : b;
  out.month = dayFirst ? b : a;
  return true;
}

bool readTime(Cursor& in, LocalDateTime& out) {
  if (!in.number(1, 2, out.hour) || !in.accept(':') || !in.number(2, 2, out.minute)) return false;
  if (in.accept(':') && !in.number(2, 2, out.second)) return false;
  const bool spaced = in.skipSpaces();
  const bool am = in.acceptWord("AM") || in.acceptWord("A.M.");
  const bool pm = !am && (in.acceptWord("PM") || in.acceptWord("P.M."));
  // Spaces with no marker after them must end the text.
  if (!am && !pm) return !spaced || in.atEnd();
  if (out.hour < 1 || out.hour > 12) return false;
  // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14.
  out.hour = out.hour % 12 + (pm ? 12 : 0);
  return true;
}

}  // namespace

std::string formatDateText(const LocalDateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                     t.second);
}

std::optional<LocalDateTime> parseDateText(std::string_view text) {
  Cursor in(text);
  in.skipSpaces();
  LocalDateTime result;
  if (!readDate(in, result)) return std::nullopt;
  if (!in.skipSpaces() && !in.accept('T')) return std::nullopt;
  if (!readTime(in, result)) return std::nullopt;
  in.skipSpaces();
  // The readers count digits but do not check the calendar, so 31/02/2024 gets this far and is
  // refused by isValid.
  if (!in.atEnd() || !isValid(result)) return std::nullopt;
  return result;
}

}  // namespace trevalon
