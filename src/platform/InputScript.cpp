/*
 * Turns the text of an input script into events and plays them back as the device state of each
 * frame. loadInputScript reads the file and passes it to parseInputScript, which feeds one
 * ScriptParser line by line and stops at the first fault. ScriptedInput splits the events into two
 * queues with a cursor each: sample folds the due device events into the pointer and keys,
 * takeGameEvents hands out the others. The cursors only move forward, and both loops stop at the
 * first event not yet due, so they rely on the time order the parser enforces.
 */
#include "platform/InputScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/FileText.h"

namespace trevalon {

namespace {

// Far beyond any script a person or a tool writes (a frame-by-frame half hour is about 2 MB); a
// device or a file that keeps growing is refused instead of filling the memory.
constexpr size_t kMaxScriptBytes = 64 << 20;

// The centre reads the same with y up or down, so it needs no conversion from script coordinates.
constexpr Vec2 kPointerStart{InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};

// The text is a view into the script line, so a token must not outlive the line it was cut from.
struct Token {
  std::string_view text;
  size_t end;  // offset just past the token in its line
};

// Runs of spaces and tabs count as one gap, and blanks at either end make no token. For example
// "up  x" gives "up" ending at 2 and "x" ending at 5.
std::vector<Token> splitWords(std::string_view line) {
  std::vector<Token> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back({line.substr(start, i - start), i});
  }
  return words;
}

// The whole token must be a number, so "1.5s" is refused. from_chars also reads "inf" and "nan";
// they are refused here because a NaN would slip through the range and order comparisons made
// later.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads one script line at a time and keeps what the finger and the keys are doing, so that a line
// that contradicts them is caught where it is written.
class ScriptParser {
 public:
  // The error of this line, if any; otherwise the event (if the line holds one) is added.
  std::optional<std::string> parseLine(std::string_view line, int lineNumber);
  InputScript take() { return std::move(script_); }

 private:
  // The words are those of the whole line, time and event name included.
  std::optional<std::string> parsePosition(const std::vector<Token>& words, Vec2& position) const;

  InputScript script_;
  // Time of the last accepted event, the lower bound for the next one.
  double lastTime_ = 0;
  bool pointerDown_ = false;
  bool paused_ = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
};

// X and Y are words 2 and 3 after the time and the event name, hence exactly four words. The
// canvas edges themselves are accepted, and the position is written only when both numbers pass.
std::optional<std::string> ScriptParser::parsePosition(const std::vector<Token>& words,
                                                       Vec2& position) const {
  if (words.size() != 4) return fmt::format("'{}' needs X and Y", words[1].text);
  const std::optional<double> x = parseNumber(words[2].text);
  if (!x) return fmt::format("X '{}' is not a number", words[2].text);
  const std::optional<double> y = parseNumber(words[3].text);
  if (!y) return fmt::format("Y '{}' is not a number", words[3].text);
  if (*x < 0 || *x > InputState::kCanvasWidth || *y < 0 || *y > InputState::kCanvasHeight) {
    return fmt::format("position {} {} is outside the {}x{} canvas", words[2].text, words[3].text,
                       InputState::kCanvasWidth, InputState::kCanvasHeight);
  }
  position = pointerFromScript(*x, *y);
  return std::nullopt;
}

std::optional<std::string> ScriptParser::parseLine(std::string_view line, int lineNumber) {
  // Everything from the first '#' is a comment, even inside a button name or typed text, so
  // neither can contain one. Without a '#', find answers npos and substr keeps the whole line.
  line = line.substr(0, line.find('#'));
  const std::vector<Token> words = splitWords(line);
  if (words.empty()) return std::nullopt;

  ScriptEvent event;
  event.line = lineNumber;
  const std::optional<double> time = parseNumber(words[0].text);
  if (!time) return fmt::format("expected a time in seconds, got '{}'", words[0].text);
  if (*time < 0) return fmt::format("time {} is negative", words[0].text);
  // Equal times pass, so several events may share one moment; they then keep their script order.
  if (*time < lastTime_) {
    return fmt::format("time {} is before the previous event's time {}", words[0].text, lastTime_);
  }
  event.time = *time;
  if (words.size() < 2) return std::string("missing event after the time");

  const std::string_view what = words[1].text;
  if (what == "down" || what == "move") {
    if (auto fault = parsePosition(words, event.position)) return fault;
    if (what == "down" && pointerDown_) return std::string("the pointer is already down");
    event.kind = what == "down" ? ScriptEventKind::Down : ScriptEventKind::Move;
    if (event.kind == ScriptEventKind::Down) pointerDown_ = true;
  } else if (what == "up") {
    if (words.size() != 2) return std::string("'up' takes nothing after it");
    if (!pointerDown_) return std::string("the pointer is not down");
    event.kind = ScriptEventKind::Up;
    pointerDown_ = false;
  } else if (what == "key") {
    if (words.size() != 4) return std::string("'key' needs a key name and down or up");
    event.kind = ScriptEventKind::Key;
    event.key = keyFromName(words[2].text);
    // Key::Count is the answer for an unknown name. It must be turned away before the lookup
    // below, as keysDown_ has exactly that many entries and the index would be one past the end.
    if (event.key == Key::Count) return fmt::format("unknown key '{}'", words[2].text);
    const std::string_view state = words[3].text;
    if (state != "down" && state != "up") return fmt::format("key state '{}' is neither down nor up", state);
    event.keyDown = state == "down";
    bool& held = keysDown_[static_cast<size_t>(event.key)];
    if (event.keyDown == held) {
      return fmt::format("key '{}' is already {}", words[2].text, event.keyDown ? "down" : "up");
    }
    held = event.keyDown;
  } else if (what == "click") {
    if (words.size() < 3) return std::string("'click' needs a button name");
    // A click is a tap of the one finger, which cannot tap while it is already down.
    if (pointerDown_) return std::string("'click' while the pointer is down (lift it with 'up' first)");
    event.kind = ScriptEventKind::Click;
    // The rest of the line, so that a name with spaces is kept whole.
    const size_t nameStart = words[2].end - words[2].text.size();
    // In "3.00 click Play Again" the name starts at 15 - 4 = 11 and the last word ends at 21, so
    // the ten characters "Play Again" are taken. Blanks after the last word are dropped.
    event.button = std::string(line.substr(nameStart, words.back().end - nameStart));
  } else if (what == "type") {
    if (words.size() < 4) return std::string("'type' needs an input field's name and the text to type");
    event.kind = ScriptEventKind::Type;
    // The field's name is a single word, unlike a click's, because the text begins at the next
    // word.
    event.button = std::string(words[2].text);
    // The rest of the line as it stands, inner spaces included.
    const size_t textStart = words[3].end - words[3].text.size();
    event.text = std::string(line.substr(textStart, words.back().end - textStart));
  } else if (what == "pause" || what == "resume") {
    if (words.size() != 2) return fmt::format("'{}' takes nothing after it", what);
    const bool pause = what == "pause";
    if (pause == paused_) return std::string(pause ? "the game is already paused" : "the game is not paused");
    event.kind = pause ? ScriptEventKind::Pause : ScriptEventKind::Resume;
    paused_ = pause;
  } else {
    return fmt::format("unknown event '{}'", what);
  }
  lastTime_ = event.time;
  script_.events.push_back(std::move(event));
  return std::nullopt;
}

}  // namespace

std::string InputScriptError::describe() const {
  if (line == 0) return fmt::format("input: {}", message);
  return fmt::format("input line {}: {}", line, message);
}

Vec2 pointerFromScript(double x, double y) {
  // Scripts count y down from the top, the game up from the bottom.
  return {float(x), InputState::kCanvasHeight - float(y)};
}

// Lines are counted from 1, blank and comment lines included, so a reported number matches the
// file. A newline at the very end adds no further line, and a carriage return before a newline is
// dropped.
InputScriptResult parseInputScript(std::string_view text) {
  ScriptParser parser;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (std::optional<std::string> fault = parser.parseLine(line, lineNumber)) {
      // The events read so far are left behind in the parser, so a faulty script yields none at
      // all.
      return {{}, InputScriptError{lineNumber, std::move(*fault)}};
    }
  }
  return {parser.take(), std::nullopt};
}

InputScriptResult loadInputScript(const std::filesystem::path& file) {
  const FileText read = readFileText(file, kMaxScriptBytes);
  if (!read.error.empty()) return {{}, InputScriptError{0, read.error}};
  return parseInputScript(read.text);
}

// Splitting keeps the script order within each queue, but the order between a device event and a
// game event is then known only by their times.
ScriptedInput::ScriptedInput(InputScript script) {
  for (ScriptEvent& e : script.events) {
    const bool device = e.kind == ScriptEventKind::Down || e.kind == ScriptEventKind::Move ||
                        e.kind == ScriptEventKind::Up || e.kind == ScriptEventKind::Key;
    (device ? deviceEvents_ : gameEvents_).push_back(std::move(e));
  }
  // Filled from the back, with one extra entry holding the queue's size for "no pointer event
  // left", so sample can look up nextDevice_ even when the queue is used up. For key, move, key
  // the table is 1, 1, 3, 3.
  nextPointerEvent_.resize(deviceEvents_.size() + 1, deviceEvents_.size());
  for (size_t i = deviceEvents_.size(); i-- > 0;) {
    nextPointerEvent_[i] = deviceEvents_[i].kind == ScriptEventKind::Key ? nextPointerEvent_[i + 1] : i;
  }
  state_.pointer = kPointerStart;
}

RawInput ScriptedInput::sample(double unscaledTime) {
  // These marks last for one call. A break below leaves nextDevice_ on the event that has to wait,
  // so the next call starts with it and nothing behind it overtakes it.
  bool pointerChanged = false;
  std::array<bool, static_cast<size_t>(Key::Count)> keyChanged{};
  for (; nextDevice_ < deviceEvents_.size() && deviceEvents_[nextDevice_].time <= unscaledTime;
       ++nextDevice_) {
    const ScriptEvent& e = deviceEvents_[nextDevice_];
    // A second change of the same button in one frame would hide the first from the game.
    if (e.kind == ScriptEventKind::Key) {
      bool& changed = keyChanged[static_cast<size_t>(e.key)];
      if (changed) break;
      changed = true;
      state_.held[static_cast<size_t>(e.key)] = e.keyDown;
      continue;
    }
    if (e.kind != ScriptEventKind::Move) {
      if (pointerChanged) break;
      pointerChanged = true;
      state_.pointerHeld = e.kind == ScriptEventKind::Down;
    }
    // An up carries no position, so the pointer stays where it was. It still moves the anchor
    // time, so a following move starts its slide at the lift and not earlier.
    if (e.kind != ScriptEventKind::Up) state_.pointer = e.position;
    anchorTime_ = e.time;
  }

  // The slide below is applied to this copy. state_ must keep the last applied position, since
  // each frame measures the slide afresh from there.
  RawInput raw = state_;
  const size_t ahead = nextPointerEvent_[nextDevice_];
  if (ahead < deviceEvents_.size()) {
    // When a key change was held back, the pointer event behind it may be a move that is already
    // due. It is not slid towards; it is applied once the key's turn has passed.
    const ScriptEvent& next = deviceEvents_[ahead];
    // A move still to come: the pointer is on its way there.
    if (next.kind == ScriptEventKind::Move && next.time > unscaledTime) {
      // The anchor is not later than this frame and the move is, so the divisor is above zero.
      // From x 540 at 0.50 to x 700 at 0.75, a frame at 0.60 gets f = 0.4 and x = 604.
      const double f = std::clamp((unscaledTime - anchorTime_) / (next.time - anchorTime_), 0.0, 1.0);
      raw.pointer = state_.pointer + (next.position - state_.pointer) * float(f);
    }
  }
  return raw;
}

// Uses its own cursor, so a press held back in sample does not delay these events. Each event is
// handed out once.
std::vector<ScriptEvent> ScriptedInput::takeGameEvents(double unscaledTime) {
  std::vector<ScriptEvent> due;
  for (; nextGame_ < gameEvents_.size() && gameEvents_[nextGame_].time <= unscaledTime; ++nextGame_) {
    due.push_back(gameEvents_[nextGame_]);
  }
  return due;
}

}  // namespace trevalon
