#include "platform/InputRecording.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/InputScript.h"

namespace trevalon {

namespace {

// The script's coordinates (y down), to a thousandth of a pixel, and the pointer they read back as.
struct WrittenPoint {
  std::string text;
  Vec2 pointer;
};

double readBack(const std::string& number) {
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

WrittenPoint written(Vec2 pointer) {
  const std::string x = fmt::format("{:.3f}", pointer.x);
  const std::string y = fmt::format("{:.3f}", InputState::kCanvasHeight - pointer.y);
  return {x + " " + y, pointerFromScript(readBack(x), readBack(y))};
}

}  // namespace

RecordedInput::RecordedInput(std::unique_ptr<InputSource> player, std::ostream& script)
    : player_(std::move(player)), script_(script) {}

RawInput RecordedInput::sample(double unscaledTime) {
  if (first_) script_ << "# the autoplay player's finger, as `trevalon sim --bot --write-input` wrote it\n";
  RawInput raw = player_->sample(unscaledTime);
  // {} writes the shortest text that reads back as the same time, so the event falls on this frame.
  const std::string at = fmt::format("{}", unscaledTime);
  const WrittenPoint point = written(raw.pointer);
  raw.pointer = point.pointer;
  if (raw.pointerHeld && !last_.pointerHeld) {
    script_ << at << " down " << point.text << '\n';
  } else if (!raw.pointerHeld && last_.pointerHeld) {
    script_ << at << " up\n";
  }
  // A held finger is written every frame, still or not: between two written positions the script
  // reader slides the finger from one to the next, which a finger resting for a while never did.
  const bool wentDown = raw.pointerHeld && !last_.pointerHeld;
  const Vec2 start{InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  const bool moved = raw.pointer != (first_ ? start : last_.pointer);
  if (!wentDown && (raw.pointerHeld || moved)) script_ << at << " move " << point.text << '\n';
  for (size_t k = 0; k < raw.held.size(); ++k) {
    if (raw.held[k] == last_.held[k]) continue;
    script_ << at << " key " << keyName(static_cast<Key>(k)) << (raw.held[k] ? " down\n" : " up\n");
  }
  last_ = raw;
  first_ = false;
  return raw;
}

}  // namespace trevalon
