#pragma once
// The frame clock: unscaled and scaled (game) time, the time scale and the physics step.

#include <cstdint>

namespace trevalon {

struct Clock {
  static constexpr float kFixedStep = 0.02f;           // physics step, in game seconds
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a longer measured frame is clamped
  static constexpr float kHeadlessFrameTime = 1.0f / 35.0f;

  uint64_t frameCount = 0;      // frames begun so far; the first frame is 1
  double time = 0;              // game time: advances by frame time (unscaled x time scale)
  double unscaledTime = 0;      // advances by unscaled frame time
  double fixedTime = 0;         // game time of the last physics step
  float unscaledDeltaTime = 0;  // this frame's unscaled frame time
  float frameDeltaTime = 0;     // this frame's scaled frame time
  float timeScale = 1;
  int targetFrameRate = 35;
  bool inFixedStep = false;
  uint64_t advancedFrame = 0;  // the frame whose step 3 last advanced the clock

  // Unscaled time at the start of the current frame's stretch of time (the previous frame's end):
  // before step 3 of a frame the clock still stands there.
  double frameStartUnscaledTime() const {
    return advancedFrame == frameCount ? unscaledTime - unscaledDeltaTime : unscaledTime;
  }

  // Frame time as a handler sees it: the physics step inside fixedUpdate, else this frame's time.
  float deltaTime() const { return inFixedStep ? kFixedStep : frameDeltaTime; }
};

}  // namespace trevalon
