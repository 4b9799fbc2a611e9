/*
 * Lists, reads, changes or resets the values stored in a save folder. The words are checked first,
 * then the folder is opened in a mode that depends on whether the command changes anything, and a
 * KeyValueStore over it serves the command. Results go to `out`, while faults and notices go to
 * `err`, so output can be piped. The status is 0 when done, 1 when the save cannot be opened or
 * written, and 2 for a request that makes no sense.
 */
#include "app/PrefsCommand.h"

#include <fmt/format.h>
#include <fmt/ostream.h>
#include <fmt/std.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/CommandLineNumbers.h"
#include "core/SavedProgress.h"
#include "engine/Store.h"
#include "platform/SqliteStore.h"

namespace trevalon {

namespace {

constexpr int kDone = 0;
constexpr int kRuntimeError = 1;
constexpr int kUsageError = 2;
// How long a change waits for another program that holds the save for a moment.
constexpr std::chrono::milliseconds kPatience{1000};

int usageError(std::ostream& err, std::string_view problem) {
  fmt::print(
      err,
      "trevalon: prefs: {} (usage: trevalon prefs [--save DIR] list | get KEY | set KEY VALUE | reset)\n",
      problem);
  return kUsageError;
}

// One `list` line keeps one entry: backslash, '=' in keys and control characters are escaped.
std::string escaped(std::string_view text, bool isKey) {
  // The key `a=b` is listed as `a\x3db`, so the first plain '=' on a line ends the key. In values
  // '=' stays as it is.
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, the bytes of non-ASCII text are negative and would pass the `< 0x20`
    // test; as unsigned they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (byte < 0x20 || byte == 0x7f || (isKey && c == '='))
      out += fmt::format("\\x{:02x}", byte);
    else
      out += c;
  }
  return out;
}

// A stored value that is not an int must be a string, or std::get throws.
std::string valueText(const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  return std::get<std::string>(value);
}

}  // namespace

int runPrefsCommand(const std::filesystem::path& saveFolder, const std::vector<std::string>& words,
                    std::ostream& out, std::ostream& err) {
  // The words are checked before the save is touched.
  if (words.empty()) return usageError(err, "missing command (list, get, set or reset)");
  const std::string& command = words[0];
  // Counts the command word itself, and 0 marks an unknown command. `get` alone has 1 word where 2
  // are expected, so the message says it takes 1 argument.
  const size_t expected = command == "list" || command == "reset" ? 1
                          : command == "get"                      ? 2
                          : command == "set"                      ? 3
                                                                  : 0;
  if (expected == 0) return usageError(err, fmt::format("unknown command \"{}\"", command));
  if (words.size() != expected)
    return usageError(
        err, fmt::format("\"{}\" takes {} argument{}", command, expected - 1, expected == 2 ? "" : "s"));
  if (expected >= 2 && words[1].empty()) return usageError(err, "the key must not be empty");

  std::optional<int> intValue;
  // Keys the game holds as integers must get one, so `set` refuses other text before the save is
  // opened. For other keys `intValue` stays empty and the text is stored as typed.
  if (command == "set" && keyType(words[1]) == KeyType::Int) {
    intValue = parseDecimal<int>(words[2]);
    if (!intValue) {
      fmt::print(err, "trevalon: prefs: \"{}\" holds a 32-bit integer; \"{}\" is not one\n", words[1],
                 words[2]);
      return kUsageError;
    }
  }

  // Reading goes on beside a running game and touches nothing; a change holds the folder, so it
  // waits a moment for another change but is refused while a game runs on the save.
  const bool changes = command == "set" || command == "reset";
  SqliteStoreBackend::Options options;
  if (changes) {
    options.holdFolder = kPatience;
    options.lockPatience = kPatience;
  } else {
    options.existingOnly = true;
  }
  SqliteStoreBackend::OpenResult opened = SqliteStoreBackend::open(saveFolder, options);
  // No backend means the open failed, and `error` holds the reason. This must be checked before
  // the backend is moved into the store.
  if (!opened.backend) {
    fmt::print(err, "trevalon: {}\n", opened.error);
    return kRuntimeError;
  }
  if (opened.started) fmt::print(err, "trevalon: no save in {} yet: started a new one\n", saveFolder);
  KeyValueStore store(std::move(opened.backend));

  if (command == "list") {
    for (const auto& [key, value] : store.sortedEntries())
      fmt::print(out, "{}={}\n", escaped(key, true), escaped(valueText(value), false));
    return kDone;
  }
  if (command == "get") {
    // The save is asked first, then the table of known keys, and only a key found in neither is an
    // error. The value is printed raw, without the escapes that `list` uses, so a text with line
    // breaks spans several lines.
    const std::string& key = words[1];
    if (const StoredValue* value = store.find(key)) {
      fmt::print(out, "{}\n", valueText(*value));
    } else if (const SavedKey* known = findSavedKey(key)) {
      // What the game reads for a key it never wrote.
      fmt::print(out, "{}\n", known->type == KeyType::Int ? std::string_view("0") : known->absentDefault);
    } else {
      fmt::print(err, "trevalon: prefs: the game uses no key \"{}\" and the save holds none\n", key);
      return kUsageError;
    }
    return kDone;
  }
  if (command == "set") {
    if (intValue)
      store.setInt(words[1], *intValue);
    else
      store.setString(words[1], words[2]);
    // The new value counts as saved only once commit() succeeds; until then the command must not
    // report success.
    if (store.commit()) return kDone;
    fmt::print(err, "trevalon: cannot write \"{}\" to the save in {}\n", words[1], saveFolder);
    return kRuntimeError;
  }
  // Only `reset` is left here, since the other commands have returned and unknown ones were
  // refused at the top.
  if (store.clear()) return kDone;
  fmt::print(err, "trevalon: cannot reset the save in {}\n", saveFolder);
  return kRuntimeError;
}

}  // namespace trevalon
