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
  const std::vector<float> spectrum = AudioMixer::of(engine()).outputSpectrum(kSpectrumBins);
  const bool loud = !spectrum.empty() && spectrum[0] > kLoud;
  for (const Handle<LineRenderer>& rend : rends)
    if (LineRenderer* line = rend.get()) line->setEnabled(loud);
}

}  // namespace trevalon
