#pragma once
// The input of one frame, as the game reads it: the one finger, a few keys and the arrow axes.
// Positions are in reference pixels of the 1080x1920 canvas with the phone convention: origin at
// the bottom left, y up. Sources (the window's events, the sim's input script) fill it in step 2.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Math.h"

namespace trevalon {

enum class Key : uint8_t { Escape, Space, K, N, Left, Right, Up, Down, Count };
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// "escape", "space", "k", "n", "left", "right", "up", "down"; Key::Count when unknown.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

struct InputState {
  static constexpr float kCanvasWidth = 1080;
  static constexpr float kCanvasHeight = 1920;

  bool pointerHeld = false;      // pointer button 0 is down
  bool pointerWentDown = false;  // went down this frame
  bool pointerWentUp = false;    // went up this frame
  Vec2 pointer;                  // last known pointer position
  int touchCount = 0;            // 1 while the finger is down, and in the frame it lifts
  TouchPhase touchPhase = TouchPhase::Ended;
  Vec2 touchDelta;  // movement of touch 0 since the previous frame
  std::array<bool, static_cast<size_t>(Key::Count)> held{};
  std::array<bool, static_cast<size_t>(Key::Count)> wentDown{};
  std::array<bool, static_cast<size_t>(Key::Count)> wentUp{};

  bool keyHeld(Key k) const { return held[static_cast<size_t>(k)]; }
  bool keyDown(Key k) const { return wentDown[static_cast<size_t>(k)]; }
  bool keyUp(Key k) const { return wentUp[static_cast<size_t>(k)]; }
  // -1, 0 or 1 from the arrow keys.
  float axisHorizontal() const { return float(keyHeld(Key::Right)) - float(keyHeld(Key::Left)); }
  float axisVertical() const { return float(keyHeld(Key::Up)) - float(keyHeld(Key::Down)); }
};

// Raw device state for one frame; InputState derives the edges and the touch phase from it.
struct RawInput {
  bool pointerHeld = false;
  Vec2 pointer;  // reference pixels, phone convention
  std::array<bool, static_cast<size_t>(Key::Count)> held{};
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // The device state at the start of the frame whose unscaled time is `unscaledTime`.
  virtual RawInput sample(double unscaledTime) = 0;
};

// Turns consecutive raw states into the frame's input state (edges, phase, movement).
void advanceInput(InputState& state, const RawInput& raw);

}  // namespace trevalon
