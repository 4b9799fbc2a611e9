/*
 * Mixes notes into a sample buffer, then turns that buffer into a normalised clip. add() sums each
 * note over what is there and lengthens the buffer when a note rings past the end, while length_
 * keeps the nominal length that build() needs for loops. Noise notes draw from one running
 * generator, so the order in which they are added affects the result.
 */
#include "engine/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trevalon {

// A seed of 0 is replaced because xorshift would stay at 0 for good.
ClipSynth::ClipSynth(float seconds, int sampleRate, uint32_t seed)
    : sampleRate_(sampleRate),
      length_(size_t(std::max(0.0f, seconds) * float(sampleRate))),
      noise_(seed ? seed : 1) {
  samples_.resize(length_);
}

float ClipSynth::midi(int note) {
  return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

float ClipSynth::nextNoise() {
  // xorshift32: small, fast and the same everywhere.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // Dividing by 2^31 maps the 32-bit state to 0 to 2, and the subtraction shifts it to -1 to 1.
  return float(noise_) / 2147483648.0f - 1.0f;
}

ClipSynth& ClipSynth::add(const Note& note) {
  const float rate = float(sampleRate_);
  const size_t first = size_t(std::max(0.0f, note.start) * rate);
  const size_t count = size_t(std::max(0.0f, note.length) * rate);
  if (count == 0) return *this;
  if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);

  const float endFreq = note.freqEnd > 0 ? note.freqEnd : note.freq;
  // The logarithm of the pitch ratio, with both ends held to at least 1 Hz so it stays finite.
  // From 440 to 880 Hz it is ln 2, which gives about 622 Hz halfway.
  const float glide = std::log(std::max(endFreq, 1.0f) / std::max(note.freq, 1.0f));
  // One-pole low-pass: y += a * (x - y), with a from the cutoff.
  const float lowpass =
      note.lowpass > 0 ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * note.lowpass / rate) : 1.0f;
  float phase = 0;  // in cycles
  float filtered = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / rate;
    const float progress = float(i) / float(count);
    // Most notes hold their pitch: exp(0) is exactly 1, and the per-sample exp is left out for them.
    float freq = glide == 0 ? note.freq : note.freq * std::exp(glide * progress);
    if (note.vibratoHz > 0)
      freq *= 1.0f + note.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * note.vibratoHz * t);

    float wave = 0;
    switch (note.wave) {
      case Wave::Sine:
        wave = std::sin(2.0f * std::numbers::pi_v<float> * phase);
        break;
      case Wave::Square:
        wave = phase < note.duty ? 1.0f : -1.0f;
        break;
      case Wave::Triangle:
        wave = 1.0f - 4.0f * std::abs(phase - 0.5f);
        break;
      case Wave::Saw:
        wave = 2.0f * phase - 1.0f;
        break;
      case Wave::Noise:
        wave = nextNoise();
        break;
    }
    // Phase is accumulated from the current pitch, so glides and vibrato bend the wave without
    // jumps. Dropping whole cycles keeps it within the single period that the wave shapes above
    // expect.
    phase += freq / rate;
    phase -= std::floor(phase);
    filtered += lowpass * (wave - filtered);

    float envelope = note.attack > 0 ? std::min(1.0f, t / note.attack) : 1.0f;
    if (note.decay > 0 && t > note.attack) envelope *= std::exp(-note.decay * (t - note.attack));
    const float left = note.length - t;
    // Multiplied in, so a release that overlaps the attack or decay still fades to the end: with a
    // release of 0.01 s, 0.005 s before the end halves the level.
    if (note.release > 0 && left < note.release) envelope *= std::max(0.0f, left / note.release);
    samples_[first + i] += note.gain * envelope * filtered;
  }
  return *this;
}

AudioClip ClipSynth::build(std::string path, bool loop, float peak) const {
  AudioClip clip;
  clip.path = std::move(path);
  clip.sampleRate = sampleRate_;
  clip.loop = loop;
  if (loop) {
    clip.samples.assign(samples_.begin(), samples_.begin() + std::ptrdiff_t(length_));
    if (length_ > 0) {
      // The modulo lets a tail longer than the loop wrap more than once: with length_ 1000, sample
      // 2300 is added to sample 300.
      for (size_t i = length_; i < samples_.size(); ++i) clip.samples[i % length_] += samples_[i];
    }
  } else {
    clip.samples = samples_;
  }
  float loudest = 0;
  for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
  // Measured after wrapping, since the added tail can raise the peak. A silent clip is left alone
  // to avoid dividing by zero.
  if (loudest > 0) {
    const float scale = peak / loudest;
    for (float& s : clip.samples) s *= scale;
  }
  return clip;
}

}  // namespace trevalon
