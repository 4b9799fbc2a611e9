#pragma once
// A looping sine tone at 44.1 kHz, for tests that listen to the mixer.

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/AudioClip.h"

namespace trevalon::testing {

inline std::shared_ptr<const AudioClip> sineClip(float freq, float amplitude, float seconds) {
  AudioClip clip{"Test/Sine", 44100, {}, true};
  clip.samples.resize(size_t(seconds * 44100));
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * freq * float(i) / 44100.0f);
  return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace trevalon::testing
