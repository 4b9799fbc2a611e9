#pragma once
// The sim's side of the frame loop: exactly 1/35 s a frame (or the lengths a recording gives), input
// from a script (or none), no window.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace trevalon {

class HeadlessHost : public FrameHost {
 public:
  explicit HeadlessHost(std::unique_ptr<InputSource> input = nullptr) : input_(std::move(input)) {}

  RawInput sampleInput(double unscaledTime) override;
  float unscaledFrameTime() override { return frameTimes_ ? frameTimes_() : Clock::kHeadlessFrameTime; }
  // The sim draws nothing unless asked: this runs in the drawing step (screenshots).
  void draw(Engine& engine) override {
    if (onDraw_) onDraw_(engine);
  }
  void setOnDraw(std::function<void(Engine&)> onDraw) { onDraw_ = std::move(onDraw); }
  // Frames of the lengths this answers instead of 1/35 s (a replayed recording's).
  void setFrameTimes(std::function<float()> frameTimes) { frameTimes_ = std::move(frameTimes); }
  // Replaces the pointer for the next samples: a scripted tap on a button, down then up.
  void tapAt(Vec2 pointer) { taps_.push_back(pointer); }

 private:
  std::unique_ptr<InputSource> input_;
  std::function<void(Engine&)> onDraw_;
  std::function<float()> frameTimes_;
  std::vector<Vec2> taps_;
  int tapFrame_ = 0;  // 1: the tap's finger is down this frame
};

}  // namespace trevalon
