/*
 * Derives one frame's edges, movement and touch phase by comparing raw device state with what
 * InputState kept from the previous frame. Key names and Key values convert through one shared
 * table.
 */
#include "engine/Input.h"

namespace trevalon {

namespace {
// Indexed by Key, so the order must follow the enum; the assertion catches only a differing count.
constexpr std::string_view kKeyNames[] = {"escape", "space", "k", "n", "left", "right", "up", "down"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

Key keyFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kKeyNames); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return Key::Count;
}

std::string_view keyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : std::string_view{};
}

void advanceInput(InputState& state, const RawInput& raw) {
  const bool wasHeld = state.pointerHeld;
  state.pointerWentDown = raw.pointerHeld && !wasHeld;
  state.pointerWentUp = !raw.pointerHeld && wasHeld;
  // Movement needs two held frames in a row: a touch at (500, 900) after one that lifted at (100,
  // 200) starts with zero, not (400, 700).
  state.touchDelta = (raw.pointerHeld && wasHeld) ? raw.pointer - state.pointer : Vec2{};
  state.pointerHeld = raw.pointerHeld;
  state.pointer = raw.pointer;
  // The lifting touch is still counted in the frame it ends, as on a phone.
  state.touchCount = (raw.pointerHeld || state.pointerWentUp) ? 1 : 0;
  if (state.pointerWentDown) {
    state.touchPhase = TouchPhase::Began;
  } else if (state.pointerWentUp || !raw.pointerHeld) {
    state.touchPhase = TouchPhase::Ended;
  } else {
    state.touchPhase = (state.touchDelta == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  for (size_t k = 0; k < state.held.size(); ++k) {
    // Both edges compare against last frame's value, so held is overwritten last.
    state.wentDown[k] = raw.held[k] && !state.held[k];
    state.wentUp[k] = !raw.held[k] && state.held[k];
    state.held[k] = raw.held[k];
  }
}

}  // namespace trevalon
