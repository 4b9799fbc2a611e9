#pragma once
// The sim's scripted input (`--input FILE`): one event a line, read whole before the run starts, then
// replayed frame by frame as the device state the engine samples.
//
//   0.50 down 540 1500     the finger goes down (reference pixels of the 1080x1920 canvas, y down)
//   0.75 move 700 1200     the finger travels there, interpolated frame by frame
//   1.20 up
//   2.00 key escape down   escape, space, k, n, left, right, up, down
//   3.00 click NAME        a press and release on the active button named NAME
//   3.50 type NAME TEXT    TEXT typed into the input field named NAME (the rest of the line)
//   4.00 pause             the game loses the screen (the window its focus), as a phone's app does
//   5.00 resume            and gets it back
//
// Times are unscaled seconds from the start of the run and never go backwards. The script describes
// what a finger and a keyboard can do: a second `down` without an `up` (and the same for a key, and for
// `pause`) is a fault of the script, reported with its line, and then nothing runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace trevalon {

enum class ScriptEventKind : uint8_t { Down, Move, Up, Key, Click, Type, Pause, Resume };

struct ScriptEvent {
  double time = 0;  // unscaled seconds from the start of the run
  ScriptEventKind kind = ScriptEventKind::Up;
  Vec2 position;  // down, move: reference pixels, already in the phone convention (origin bottom left, y up)
  Key key = Key::Count;
  bool keyDown = false;
  std::string button;  // click: the button's name; type: the input field's name
  std::string text;    // type
  int line = 0;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // in script order, times non-decreasing
};

struct InputScriptError {
  int line = 0;  // 0: the file as a whole
  std::string message;
  // One line for the user: "input line 7: unknown key 'q'".
  std::string describe() const;
};

struct InputScriptResult {
  InputScript script;  // empty when there is an error
  std::optional<InputScriptError> error;
};

InputScriptResult parseInputScript(std::string_view text);
// The pointer a script position (reference pixels, y down) stands for, in the game's convention.
Vec2 pointerFromScript(double x, double y);
InputScriptResult loadInputScript(const std::filesystem::path& file);

// Replays a script as the device state of each frame.
//
// The engine samples input at the start of each frame (before the clock advances), passing that
// frame's start time: 0 for the first frame, then the sum of the unscaled frame times so far. An event
// at time T is therefore seen by the first frame whose start time is >= T, with one exception: a
// press is never lost inside a frame. When a `down` and its `up` (or a key's down and up) fall between
// two frames, the second one, and everything after it, waits for the next frame, so the game sees the
// press in one frame and the release in the next.
//
// The pointer rests at the centre of the canvas until the script moves it. A `move` travels linearly
// from the previous pointer event (its position and time; the run's start for the first) to its own
// position at its own time; a `down` puts the pointer at its position at once. A `move` while the
// finger is up moves the pointer without pressing, as a mouse hovering in the window does.
class ScriptedInput : public InputSource {
 public:
  explicit ScriptedInput(InputScript script);

  // Times must not go backwards between calls; events already applied stay applied.
  RawInput sample(double unscaledTime) override;
  // The `click`, `type`, `pause` and `resume` events due by this time that were not handed out yet,
  // in script order: they act on widgets by name, which the user interface resolves, or on the game
  // as a whole, not on the device state.
  std::vector<ScriptEvent> takeGameEvents(double unscaledTime);

 private:
  std::vector<ScriptEvent> deviceEvents_;  // down, move, up and key events
  std::vector<size_t> nextPointerEvent_;   // for each index, the first pointer event at or after it
  std::vector<ScriptEvent> gameEvents_;    // click, type, pause and resume events
  size_t nextDevice_ = 0;
  size_t nextGame_ = 0;
  RawInput state_;
  double anchorTime_ =
      0;  // time of the last pointer event applied; the pointer rests at state_.pointer since
};

}  // namespace trevalon
