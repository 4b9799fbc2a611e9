#pragma once
// `trevalon sim --replay FILE`: the recorded frames handed back to the engine one by one, each with the
// device state it sampled in the window and the length it had there, and what else the window did in
// it (pause, resume, quit, typing, advert choices) done at the same point of the frame: while input is
// sampled.

#include <vector>

#include "app/Recording.h"
#include "engine/Engine.h"

namespace trevalon {

class SimulatedAdvertService;

class SessionReplay : public InputSource {
 public:
  SessionReplay(std::vector<RecordedFrame> frames, Engine& engine, SimulatedAdvertService* adverts)
      : frames_(std::move(frames)), engine_(engine), adverts_(adverts) {}

  // The next recorded frame's state, after its events.
  RawInput sample(double unscaledTime) override;
  // The length of the frame last sampled.
  float frameTime() const;
  // Every recorded frame has been played.
  bool finished() const { return next_ >= frames_.size(); }
  size_t frameCount() const { return frames_.size(); }

 private:
  std::vector<RecordedFrame> frames_;
  Engine& engine_;
  SimulatedAdvertService* adverts_;
  size_t next_ = 0;
};

}  // namespace trevalon
