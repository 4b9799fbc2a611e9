/*
 * Turns the text of a recorded session into a start state and a list of frames, and formats the
 * header, numbers, positions and event words such a text is made of. parseRecording cuts the text
 * into lines, feeds HeaderReader up to the `start` line, then divides the rest between
 * readSessionLine and the input script's parser. It merges the two results again by line number,
 * and FrameBuilder folds them into frames, each closed by a `frame` line. The readers hand back an
 * optional message, where nullopt means success, and the first message ends the parse. Readers and
 * formatters share one syntax, so they must change together.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/CommandLineNumbers.h"
#include "core/LocalDateTime.h"
#include "engine/Clock.h"
#include "engine/FileText.h"
#include "platform/InputScript.h"

namespace trevalon {

namespace {

// A recording is written frame by frame for as long as the window runs: a few MB an hour.
constexpr size_t kMaxRecordingBytes = 256u << 20;
// A time may be written by hand to the microsecond; a frame is far longer.
constexpr double kFrameStartSlack = 1e-6;

struct Fault {
  int line;
  std::string message;
};

// The text is a view, so the line must outlive its words. The offset lets a caller go back to the
// raw line, where quoted text may hold blanks or '#'.
struct Word {
  std::string_view text;
  size_t begin;  // offset of the word in its line
};

std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t begin = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of a line leave nothing between begin and i, so no empty word is added.
    if (i > begin) words.push_back({line.substr(begin, i - begin), begin});
  }
  return words;
}

// Without a '#', find gives npos and substr keeps the whole line. Quotes are not looked at, so a
// '#' inside quoted text cuts there too; callers that need quoted text read it from the raw line.
std::string_view withoutComment(std::string_view line) {
  return line.substr(0, line.find('#'));
}

// The number must fill the whole text: "1.5s" is refused because end stops before the 's'.
// from_chars also accepts "inf" and "nan", hence the test for a finite value.
std::optional<double> parseDouble(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// One JSON value at the start of `text`; `rest` is what follows it. Strings are found by their
// closing quote, numbers by the next blank.
std::optional<nlohmann::json> leadingJson(std::string_view text, std::string_view& rest) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t end = i;
  if (i < text.size() && text[i] == '"') {
    // A backslash takes the next character with it, so the inner quotes of "a\"b" do not close the
    // string. A backslash at the very end moves `end` past the text, which is why the test below
    // is >= and not ==.
    for (end = i + 1; end < text.size() && text[end] != '"'; ++end)
      if (text[end] == '\\') ++end;
    if (end >= text.size()) return std::nullopt;
    ++end;
  } else {
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
  }
  if (end == i) return std::nullopt;
  // The value is cut out first because the parser wants its input to be one complete value. With
  // exceptions off, bad JSON comes back as a discarded value.
  nlohmann::json value = nlohmann::json::parse(text.substr(i, end - i), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  // Set only on success, so after a failure the caller's `rest` is what it was before.
  rest = text.substr(end);
  return value;
}

bool onlyBlanksOrComment(std::string_view rest) {
  const size_t at = rest.find_first_not_of(" \t");
  return at == std::string_view::npos || rest[at] == '#';
}

// KEY VALUE, both JSON; the key a string, the value a string (or, where `numbers` allows, an int).
std::optional<std::string> parsePair(std::string_view rest, bool numbers, std::string& key,
                                     StoredValue& value) {
  // The input view is passed by value, so the same variable can be both input and output: each
  // call moves `rest` past the value it read.
  const std::optional<nlohmann::json> k = leadingJson(rest, rest);
  if (!k || !k->is_string()) return "expected a key in double quotes";
  const std::optional<nlohmann::json> v = leadingJson(rest, rest);
  if (!v) return "expected a value after the key";
  if (!onlyBlanksOrComment(rest)) return "unexpected words after the value";
  key = k->get<std::string>();
  if (v->is_string()) {
    value = v->get<std::string>();
  } else if (numbers && v->is_number_integer() && v->get<int64_t>() >= INT32_MIN &&
             v->get<int64_t>() <= INT32_MAX) {
    value = v->get<int>();
  } else {
    return numbers ? "the value is neither a text in double quotes nor a 32-bit whole number"
                   : "the value is not a text in double quotes";
  }
  return std::nullopt;
}

// Fills the caller's RecordingStart line by line, so that object must outlive the reader. The
// lines before `start` may come in any order; a repeated `seed` or `now` replaces the earlier one.
class HeaderReader {
 public:
  explicit HeaderReader(RecordingStart& start) : start_(start) {}
  // The fault of this line, if any; `ended` once the line that closes the header is read.
  std::optional<std::string> read(std::string_view line, bool& ended);
  std::optional<std::string> missing() const {
    if (!seed_) return std::string("the header has no 'seed' line");
    if (!now_) return std::string("the header has no 'now' line");
    return std::nullopt;
  }

 private:
  RecordingStart& start_;
  // RecordingStart has defaults, so its values cannot show whether a line was given; these flags
  // can. `seed` and `now` are required, while without `scene` or `level` the default scene stands.
  bool seed_ = false, now_ = false, startGiven_ = false;
};

std::optional<std::string> HeaderReader::read(std::string_view line, bool& ended) {
  const std::vector<Word> words = splitWords(withoutComment(line));
  if (words.empty()) return std::nullopt;
  const std::string_view what = words[0].text;
  if (what == "start") {
    if (words.size() != 1) return std::string("'start' takes nothing after it");
    // Set even if a required line is missing, so the caller has to look at the returned fault
    // first.
    ended = true;
    return missing();
  }
  if (what == "seed") {
    // A wrong number of words and an unreadable number both end as nullopt and share one message.
    const auto seed = words.size() == 2 ? parseDecimal<unsigned long long>(words[1].text) : std::nullopt;
    if (!seed) return std::string("'seed' takes one whole number");
    start_.seed = *seed;
    seed_ = true;
  } else if (what == "now") {
    const auto date = words.size() == 3 ? parseSecondsDateTime(words[1].text) : std::nullopt;
    const auto offset = words.size() == 3 ? parseDecimal<int64_t>(words[2].text) : std::nullopt;
    // The offset may be at most one day either way, 86,400 seconds.
    if (!date || !offset || *offset < -86'400 || *offset > 86'400)
      return std::string("'now' takes YYYY-MM-DDTHH:MM:SS and the zone's offset from UTC in seconds");
    start_.wallClock = toTicks(*date);
    start_.utcOffsetSeconds = *offset;
    now_ = true;
  } else if (what == "scene" || what == "level") {
    // `scene` and `level` are two ways to say where the run starts, so only one of them may
    // appear, and only once.
    if (startGiven_) return std::string("the start is already given");
    if (words.size() != 2) return fmt::format("'{}' takes one word", what);
    if (what == "scene") {
      start_.scene = std::string(words[1].text);
    } else {
      start_.level = parseDecimal<int>(words[1].text);
      if (!start_.level) return std::string("'level' takes a level number");
    }
    startGiven_ = true;
  } else if (what == "setting" || what == "save") {
    std::string key;
    StoredValue value;
    const bool save = what == "save";
    // The pair is read from the raw line, since its quoted texts may hold blanks or '#'. For a
    // `setting` indented by two blanks, begin is 2 and the word has 7 characters, so reading goes
    // on at offset 9.
    if (auto fault = parsePair(line.substr(words[0].begin + what.size()), save, key, value)) return fault;
    if (save) {
      start_.save.push_back({std::move(key), std::move(value)});
    } else {
      // std::get cannot throw here: with `numbers` false, parsePair succeeds only for a text.
      start_.settings.emplace_back(std::move(key), std::get<std::string>(value));
    }
  } else {
    return fmt::format("unknown header line '{}'", what);
  }
  return std::nullopt;
}

// A line of the frames that only recordings have (the rest is input script, read by its parser).
struct SessionLine {
  int line = 0;
  double time = 0;
  // Decides which of the fields below counts: `duration` when true, `event` when false.
  bool frameEnd = false;
  float duration = 0;
  SessionEvent event;
};

// Needs at least two words, the second accepted by isSessionWord. The last branch relies on this
// and takes whatever the others did not match as `typed`.
std::optional<std::string> readSessionLine(std::string_view line, const std::vector<Word>& words,
                                           SessionLine& out) {
  const std::string_view what = words[1].text;
  // The count includes the time and the word itself, so 3 means one word after it and 2 means
  // none.
  auto noMore = [&](size_t count) -> std::optional<std::string> {
    if (words.size() != count)
      return fmt::format("'{}' takes {}", what, count == 2 ? "nothing after it" : "one word");
    return std::nullopt;
  };
  using Kind = SessionEvent::Kind;
  if (what == "frame") {
    if (auto fault = noMore(3)) return fault;
    const std::optional<double> seconds = parseDouble(words[2].text);
    // The upper limit is tested on the float the frame will keep. A recorded length was a float
    // widened to double, so it narrows back to the same value.
    if (!seconds || *seconds < 0 || float(*seconds) > Clock::kMaxFrameTime)
      return fmt::format("frame length '{}' is not a number of seconds from 0 to 1/3", words[2].text);
    out.frameEnd = true;
    out.duration = float(*seconds);
  } else if (what == "pause" || what == "resume" || what == "quit") {
    if (auto fault = noMore(2)) return fault;
    out.event.kind = what == "pause" ? Kind::Pause : what == "resume" ? Kind::Resume : Kind::Quit;
  } else if (what == "advert") {
    if (auto fault = noMore(3)) return fault;
    if (words[2].text != "watch" && words[2].text != "close")
      return fmt::format("advert choice '{}' is neither watch nor close", words[2].text);
    out.event.kind = words[2].text == "watch" ? Kind::AdvertWatch : Kind::AdvertClose;
  } else {  // typed
    // No fixed count fits here, because blanks inside the quotes split the text: `0.5 typed "a b"`
    // has four words. The JSON reader works on the raw line from the third word on.
    if (words.size() < 3) return std::string("'typed' needs the text in double quotes");
    std::string_view rest;
    const std::optional<nlohmann::json> text = leadingJson(line.substr(words[2].begin), rest);
    if (!text || !text->is_string() || text->get<std::string>().empty() || !onlyBlanksOrComment(rest))
      return std::string("'typed' needs the text in double quotes");
    out.event.kind = Kind::Typed;
    out.event.text = text->get<std::string>();
  }
  return std::nullopt;
}

// Any other word goes to the input script's parser. A word added here also needs its own branch in
// readSessionLine, or it is read as `typed`.
bool isSessionWord(std::string_view what) {
  return what == "frame" || what == "pause" || what == "resume" || what == "quit" || what == "advert" ||
         what == "typed";
}

// Keeps the device state from frame to frame while lines change it, and copies it into each frame
// as that frame ends. The events and the change flags start afresh with every frame.
class FrameBuilder {
 public:
  // SessionRecorder assumes the same resting point and writes a position only when it differs, so
  // the two must agree.
  FrameBuilder() { state_.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2}; }

  // Every line carries the start of its own frame, not a moment within it. After two frames of 0.5
  // seconds, the lines of the third must say 1, give or take a microsecond.
  std::optional<std::string> checkTime(double time) const {
    if (std::abs(time - start_) <= kFrameStartSlack) return std::nullopt;
    return fmt::format("time {} is not the start of its frame ({})", exactNumber(time), exactNumber(start_));
  }
  std::optional<std::string> apply(const ScriptEvent& e) {
    switch (e.kind) {
      case ScriptEventKind::Down:
      case ScriptEventKind::Up:
        // A frame keeps only its final state, so a down and an up in the same frame would leave no
        // trace of the press.
        if (fingerChanged_) return std::string("the finger changes twice in one frame");
        fingerChanged_ = true;
        state_.pointerHeld = e.kind == ScriptEventKind::Down;
        if (e.kind == ScriptEventKind::Down) state_.pointer = e.position;
        break;
      case ScriptEventKind::Move:
        // Several moves in one frame are allowed; the last one counts.
        state_.pointer = e.position;
        break;
      case ScriptEventKind::Key: {
        bool& changed = keyChanged_[static_cast<size_t>(e.key)];
        if (changed) return fmt::format("key '{}' changes twice in one frame", keyName(e.key));
        changed = true;
        state_.held[static_cast<size_t>(e.key)] = e.keyDown;
        break;
      }
      default:
        return std::string(
            "a recording holds what the finger and the keys did, not clicks or typing by name");
    }
    return std::nullopt;
  }
  void add(SessionEvent event) { frame_.events.push_back(std::move(event)); }
  void end(float duration, std::vector<RecordedFrame>& frames) {
    frame_.duration = duration;
    frame_.input = state_;
    // The state was copied and stays for the next frame, but the events are moved out, so frame_
    // is reset before it is used again.
    frames.push_back(std::move(frame_));
    frame_ = {};
    fingerChanged_ = false;
    keyChanged_ = {};
    start_ += duration;  // as the engine's clock sums its frame times
  }

 private:
  RawInput state_;
  RecordedFrame frame_;
  double start_ = 0;
  bool fingerChanged_ = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keyChanged_{};
};

}  // namespace

RecordingResult parseRecording(std::string_view text) {
  // A recording cut off by a killed window may end inside a line: what follows the last line end is
  // not a whole line, and the frame it was in has no end either.
  if (const size_t lastEnd = text.rfind('\n'); lastEnd == std::string_view::npos) {
    text = {};
  } else {
    text = text.substr(0, lastEnd + 1);
  }
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // The text was cut right after a line end, so a '\n' is found each time and end + 1 stays
    // within the text.
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end + 1);
  }
  auto fail = [](int line, std::string message) {
    return RecordingResult{{},
                           line == 0 ? fmt::format("recording: {}", message)
                                     : fmt::format("recording line {}: {}", line, message)};
  };
  if (lines.empty()) return fail(0, "the file is empty (a recording starts with \"trevalon recording 1\")");
  if (lines[0] != kRecordingMagic) {
    if (lines[0].starts_with("trevalon recording "))
      return fail(1, fmt::format("'{}' is a format this build does not read (it reads \"{}\")", lines[0],
                                 kRecordingMagic));
    return fail(1, "not a recording made by `trevalon --record` (it starts with \"trevalon recording 1\")");
  }

  Recording recording;
  HeaderReader header(recording.start);
  // Index of the first line after the header. 0 can mean "not found yet" because the earliest
  // possible `start`, at index 1, gives 2.
  size_t body = 0;
  for (size_t i = 1; i < lines.size() && body == 0; ++i) {
    bool ended = false;
    if (auto fault = header.read(lines[i], ended)) return fail(int(i + 1), *fault);
    if (ended) body = i + 1;
  }
  if (body == 0) return fail(0, "the recording ends inside its header (no 'start' line)");

  // The input-script lines are read by the script's own parser, the others blanked out so that its
  // line numbers stay those of the file; the recording's own lines are read here.
  std::string scriptText;
  std::vector<SessionLine> sessionLines;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Header lines count as having no words, so they too become blank lines in the script text.
    const std::vector<Word> words = i < body ? std::vector<Word>{} : splitWords(withoutComment(lines[i]));
    if (words.size() >= 2 && isSessionWord(words[1].text)) {
      SessionLine session;
      session.line = int(i + 1);
      const std::optional<double> time = parseDouble(words[0].text);
      if (!time)
        return fail(session.line, fmt::format("expected a time in seconds, got '{}'", words[0].text));
      session.time = *time;
      if (auto fault = readSessionLine(lines[i], words, session)) return fail(session.line, *fault);
      sessionLines.push_back(std::move(session));
    } else if (!words.empty()) {
      scriptText += lines[i];
    }
    scriptText += '\n';
  }
  InputScriptResult script = parseInputScript(scriptText);
  if (script.error) return fail(script.error->line, script.error->message);

  FrameBuilder frames;
  size_t nextScript = 0, nextSession = 0;
  const std::vector<ScriptEvent>& events = script.script.events;
  while (nextScript < events.size() || nextSession < sessionLines.size()) {
    const bool sessionFirst =
        nextScript == events.size() ||
        (nextSession < sessionLines.size() && sessionLines[nextSession].line < events[nextScript].line);
    if (sessionFirst) {
      SessionLine& s = sessionLines[nextSession++];
      if (auto fault = frames.checkTime(s.time)) return fail(s.line, *fault);
      if (s.frameEnd) {
        frames.end(s.duration, recording.frames);
      } else {
        frames.add(std::move(s.event));
      }
    } else {
      const ScriptEvent& e = events[nextScript++];
      if (auto fault = frames.checkTime(e.time)) return fail(e.line, *fault);
      if (auto fault = frames.apply(e)) return fail(e.line, *fault);
    }
  }
  // Changes after the last `frame` line were checked but remain in the builder, so only finished
  // frames are returned.
  return {std::move(recording), {}};
}

RecordingResult loadRecording(const std::filesystem::path& file) {
  const FileText read = readFileText(file, kMaxRecordingBytes);
  if (!read.error.empty()) return {{}, fmt::format("recording: {}", read.error)};
  return parseRecording(read.text);
}

std::string exactNumber(double value) {
  // The shortest exact form of a double needs at most 24 characters, as in
  // -1.7976931348623157e+308.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, ec == std::errc{} ? end : text);
}

std::string scriptPosition(Vec2 phonePoint) {
  // The script parser takes y back as the canvas height minus the float it reads: the same float
  // subtraction, so the position comes back exactly.
  const float y = InputState::kCanvasHeight - phonePoint.y;
  return exactNumber(phonePoint.x) + " " + exactNumber(y);
}

std::string sessionEventWords(const SessionEvent& event) {
  using Kind = SessionEvent::Kind;
  switch (event.kind) {
    case Kind::Pause:
      return "pause";
    case Kind::Resume:
      return "resume";
    case Kind::Quit:
      return "quit";
    case Kind::AdvertWatch:
      return "advert watch";
    case Kind::AdvertClose:
      return "advert close";
    case Kind::Typed:
      // JSON escapes line breaks and control characters, so the text stays on one line. Invalid
      // UTF-8 is replaced; the default handler would throw.
      return "typed " +
             nlohmann::json(event.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return {};
}

std::string formatRecordingStart(const RecordingStart& start) {
  auto quoted = [](const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out = fmt::format(
      "{}\n# A session played in the window. `trevalon sim --replay FILE` plays it again; the lines are\n"
      "# described in docs/input-script.md.\nseed {}\nnow {} {}\n",
      kRecordingMagic, start.seed, formatSecondsDateTime(fromTicks(start.wallClock)), start.utcOffsetSeconds);
  // Only one of the two is written, the level if there is one, because HeaderReader refuses a
  // second start.
  out += start.level ? fmt::format("level {}\n", *start.level) : fmt::format("scene {}\n", start.scene);
  for (const auto& [key, value] : start.settings)
    out += fmt::format("setting {} {}\n", quoted(key), quoted(value));
  for (const StoredEntry& e : start.save) {
    // Quotes carry the type: the number 500 is written bare and the text "500" in quotes, and
    // parsePair tells them apart the same way.
    const std::string value = std::holds_alternative<int>(e.value) ? std::to_string(std::get<int>(e.value))
                                                                   : quoted(std::get<std::string>(e.value));
    out += fmt::format("save {} {}\n", quoted(e.key), value);
  }
  out += "start\n";
  return out;
}

}  // namespace trevalon
