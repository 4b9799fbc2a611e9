#include "effects/Main.h"

#include "engine/Engine.h"

namespace trevalon {

namespace {
constexpr int kSpectrumBins = 256;
constexpr float kLoud = 0.1f;
}  // namespace

void Main::awake() {
  listening_ = AudioMixer::of(engine()).listen();
}

void Main::update() {
  // The rays follow the lowest bin of the music's spectrum alone.
  const std::optional<float> lowest = AudioMixer::of(engine()).outputZeroBin(kSpectrumBins);
  const bool loud = lowest && *lowest > kLoud;
  for (const Handle<LineRenderer>& rend : rends)
    if (LineRenderer* line = rend.get()) line->setEnabled(loud);
}

}  // namespace trevalon
