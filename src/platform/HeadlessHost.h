#pragma once
// The sim's side of the frame loop: exactly 1/35 s a frame, input from a script (or none), no window.

#include <memory>

#include "engine/Engine.h"

namespace trevalon {

class HeadlessHost : public FrameHost {
 public:
  explicit HeadlessHost(std::unique_ptr<InputSource> input = nullptr) : input_(std::move(input)) {}

  RawInput sampleInput(double unscaledTime) override;
  float unscaledFrameTime() override { return Clock::kHeadlessFrameTime; }

 private:
  std::unique_ptr<InputSource> input_;
};

}  // namespace trevalon
