#pragma once
// Builds audio clips from simple parts: oscillators and noise shaped by envelopes, pitch glides and a
// low-pass filter, laid out in time. The game's sounds are written with it (content/Sounds.cpp), so
// the program carries no sound files. Noise comes from a seeded generator: a clip is the same on
// every run.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace trevalon {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sounding part of a clip.
struct Note {
  Wave wave = Wave::Sine;
  float start = 0;      // seconds into the clip
  float length = 0.1f;  // seconds
  float freq = 440;     // Hz at the start (noise: ignored)
  float freqEnd = 0;    // Hz at the end, reached along an exponential glide; 0 keeps `freq`
  float gain = 0.5f;
  float attack = 0.004f;   // linear rise, seconds
  float decay = 0;         // exponential fall after the attack, per second (0: holds)
  float release = 0.01f;   // linear fade before the end, so a note never ends in a click
  float lowpass = 0;       // one-pole low-pass cutoff in Hz (0: none); darkens noise and bright waves
  float duty = 0.5f;       // square wave: the share of each period spent high
  float vibratoHz = 0;     // pitch wobble rate
  float vibratoDepth = 0;  // pitch wobble, as a fraction of the pitch
};

class ClipSynth {
 public:
  ClipSynth(float seconds, int sampleRate, uint32_t seed = 1);

  ClipSynth& add(const Note& note);

  // The finished clip, scaled so that its loudest sample is `peak`. A one-shot clip lasts until its last
  // note ends; a loop clip lasts exactly `seconds` and wraps what rings past its end round to its start,
  // so the loop has no seam.
  AudioClip build(std::string path, bool loop, float peak = 0.8f) const;

  // The frequency of a MIDI note number (69 is A4, 440 Hz).
  static float midi(int note);

 private:
  float nextNoise();

  int sampleRate_;
  std::vector<float> samples_;  // the clip's length, plus the tail that rings past its end
  size_t length_;               // `seconds` in samples
  uint32_t noise_;
};

}  // namespace trevalon
