/*
 * Plays recorded frames back as engine input: each sample takes the next frame, carries out its
 * events in order, then returns its device state. Once the frames run out, the last state is
 * repeated without events.
 */
#include "app/SessionReplay.h"

#include "engine/Clock.h"
#include "engine/ui/InputField.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {

RawInput SessionReplay::sample(double /*unscaledTime*/) {
  if (finished()) {  // past the end the finger rests where it was, as a window left alone
    RawInput rest = frames_.empty() ? RawInput{} : frames_.back().input;
    if (frames_.empty()) rest.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
    return rest;
  }
  const RecordedFrame& frame = frames_[next_++];
  using Kind = SessionEvent::Kind;
  for (const SessionEvent& event : frame.events) {
    switch (event.kind) {
      case Kind::Pause:
      case Kind::Resume:
        engine_.notifyPause(event.kind == Kind::Pause);
        break;
      case Kind::Quit:
        engine_.requestQuit();
        break;
      case Kind::AdvertWatch:
        if (adverts_) adverts_->viewerWatches();
        break;
      case Kind::AdvertClose:
        if (adverts_) adverts_->viewerCloses();
        break;
      case Kind::Typed:
        ui::typeIntoFocusedField(engine_, event.text);
        break;
    }
  }
  return frame.input;
}

// sample has already moved next_ on, so the current frame is the one before it: after the second
// sample next_ is 2 and the length is frames_[1].
float SessionReplay::frameTime() const {
  return next_ == 0 || next_ > frames_.size() ? Clock::kHeadlessFrameTime : frames_[next_ - 1].duration;
}

}  // namespace trevalon
