// The mixer's cost on the frame loop: one frame's audio with a busy fight's worth of voices, and the
// listener's spectrum that the loudness effects read every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/AudioMixer.h"

namespace trevalon {
namespace {

constexpr int kFrameSamples = 1260;  // 1/35 s at 44.1 kHz

std::shared_ptr<const AudioClip> toneClip(int rate, float freq) {
  AudioClip clip{"Bench/Tone", rate, std::vector<float>(size_t(rate)), true};
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = 0.05f * std::sin(2 * std::numbers::pi_v<float> * freq * float(i) / float(rate));
  return std::make_shared<const AudioClip>(std::move(clip));
}

// Sixteen looping voices, half of them at 22.05 kHz (resampled as they mix).
void BM_MixOneFrameOf16Voices(benchmark::State& state) {
  AudioMixer mixer;
  auto control = std::make_shared<VoiceControl>(VoiceControl{0.8f, false, true});
  for (int i = 0; i < 16; ++i)
    mixer.start(toneClip(i % 2 ? 22050 : 44100, 200.0f + 50.0f * float(i)), control, 1, true);
  std::vector<float> out(kFrameSamples);
  for (auto _ : state) {
    mixer.mix(out.data(), kFrameSamples);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrameSamples * 16);
}
BENCHMARK(BM_MixOneFrameOf16Voices);

// A mixer that has mixed one frame of a single tone, for the spectrum readers.
struct OneFrameOfATone {
  AudioMixer mixer;
  std::shared_ptr<VoiceControl> control = std::make_shared<VoiceControl>();
  OneFrameOfATone() {
    mixer.start(toneClip(44100, 440), control, 1, true);
    std::vector<float> out(kFrameSamples);
    mixer.mix(out.data(), kFrameSamples);
  }
};

void BM_OutputSpectrum256(benchmark::State& state) {
  OneFrameOfATone tone;
  for (auto _ : state) benchmark::DoNotOptimize(tone.mixer.outputSpectrum(256));
}
BENCHMARK(BM_OutputSpectrum256);

// What the home screen's rays read every frame: the first bin of the same spectrum.
void BM_OutputZeroBin256(benchmark::State& state) {
  OneFrameOfATone tone;
  for (auto _ : state) benchmark::DoNotOptimize(tone.mixer.outputZeroBin(256));
}
BENCHMARK(BM_OutputZeroBin256);

}  // namespace
}  // namespace trevalon
