#include "platform/HeadlessHost.h"

namespace trevalon {

RawInput HeadlessHost::sampleInput(double unscaledTime) {
  RawInput raw;
  if (input_) {
    raw = input_->sample(unscaledTime);
  } else {
    raw.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};  // no finger: at rest
  }
  // A tap holds the finger down at its place for one frame and lifts it in the next, as a real one.
  if (!taps_.empty()) {
    raw.pointer = taps_.front();
    raw.pointerHeld = tapFrame_ == 0;
    if (++tapFrame_ == 2) {
      taps_.erase(taps_.begin());
      tapFrame_ = 0;
    }
  }
  return raw;
}

}  // namespace trevalon
