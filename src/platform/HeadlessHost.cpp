#include "platform/HeadlessHost.h"

namespace trevalon {

RawInput HeadlessHost::sampleInput(double unscaledTime) {
  if (input_) return input_->sample(unscaledTime);
  RawInput idle;  // no finger: the pointer rests at the centre of the canvas
  idle.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  return idle;
}

}  // namespace trevalon
