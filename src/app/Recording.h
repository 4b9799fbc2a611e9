#pragma once
// A session recorded in the window (`trevalon --record FILE`) and played back headless
// (`trevalon sim --replay FILE`): what the run started from (seed, wall clock, settings, the save,
// the start scene), then every frame's input in input-script syntax, each frame closed by a line with
// its unscaled length. docs/input-script.md describes the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Store.h"
#include "engine/WallClock.h"

namespace trevalon {

// What the window did besides the device state, in the order it happened within a frame.
struct SessionEvent {
  enum class Kind : uint8_t { Pause, Resume, Quit, AdvertWatch, AdvertClose, Typed };
  Kind kind = Kind::Quit;
  std::string text;  // Typed: UTF-8 text, '\b' for a backspace
};

struct RecordedFrame {
  float duration = 0;  // unscaled seconds, as the engine got it
  RawInput input;      // the device state the frame sampled
  std::vector<SessionEvent> events;
};

struct RecordingStart {
  uint64_t seed = 1;
  LocalTicks wallClock = 0;  // whole seconds
  int64_t utcOffsetSeconds = 0;
  std::vector<std::pair<std::string, std::string>> settings;  // every setting in effect
  std::string scene = "0";
  std::optional<int> level;       // started as the home screen's start button would
  std::vector<StoredEntry> save;  // every stored value at the start
};

struct Recording {
  RecordingStart start;
  std::vector<RecordedFrame> frames;  // the whole frames, in order
};

struct RecordingResult {
  Recording recording;
  std::string error;  // empty, or one line: "recording line 7: ..."
};

// The first line of every recording, with the format's number.
inline constexpr std::string_view kRecordingMagic = "trevalon recording 1";

RecordingResult parseRecording(std::string_view text);
RecordingResult loadRecording(const std::filesystem::path& file);

// The header's lines, up to and including the line that ends it.
std::string formatRecordingStart(const RecordingStart& start);
// One recorded number: the shortest text that reads back as exactly the same double.
std::string exactNumber(double value);
// A finger position as a script line takes it (canvas pixels, y down) from the phone convention.
std::string scriptPosition(Vec2 phonePoint);
// "T typed TEXT" and the other event lines, without their time.
std::string sessionEventWords(const SessionEvent& event);

}  // namespace trevalon
