#pragma once
// The software mixer: every playing voice summed into one mono stream at 44.1 kHz, through the
// listener's volume and a limiter, on the frame loop.
//
// The mixer runs on game time, not on the device: each frame's audio is mixed on the frame loop, so a
// window and a headless sim hear (and trace, and measure the spectrum of) exactly the same samples. A
// device, when there is one, reads the mixed stream from a lock-free ring (AudioRing.h).
//
// Timing: everything a frame does to the audio (starts, stops, volume changes) takes effect at the start
// of that frame's audio, the samples from the previous frame's unscaled time to this one's. The host calls
// mixFrame() after each frame to mix it; until then any query or change mixes what is due first, so the
// result is the same whether or not a host pumps (tests, the sim without a device).
//
// Mixing costs only where the sound is heard: the voices are summed while a device holds the output
// ring or a listener holds listen() (what reads the spectrum). With neither, every voice still moves
// on exactly as if it were mixed (it ends at the same sample, isPlaying answers the same), and the
// sound nobody heard is silence to whoever listens later. A scene load clears the spectrum's history
// and rests the limiter, so what a new scene hears never depends on whether the last one was heard:
// a listener in a scene reads the same samples with or without a device.
//
// Every member belongs to the frame loop; only the ring returned by openOutput() is read elsewhere.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioRing.h"

namespace trevalon {

class Engine;
struct Clock;

using VoiceId = uint64_t;  // 0: none

// What a source sets on all of its voices, read by the mixer as it mixes.
struct VoiceControl {
  float volume = 1;
  bool mute = false;  // a muted voice goes on playing, silently
  bool loop = false;  // the source's main voice loops while set; one-shots never loop
};

class AudioMixer {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMinSpectrumBins = 64;
  static constexpr int kMaxSpectrumBins = 8192;

  // With a clock, mixing keeps up with its unscaled time; without one, only mix() moves it on.
  explicit AudioMixer(const Clock* clock = nullptr);

  // The engine's mixer; one is put in its services the first time any code asks, so sources play the
  // same in every engine. The hosts take it from here to attach a device.
  static AudioMixer& of(Engine& engine);

  // --- voices -----------------------------------------------------------------------------------
  // Starts a clip now; 0 when the clip is missing or empty. `main` voices loop by the control's flag.
  VoiceId start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const VoiceControl> control,
                float volumeScale, bool main);
  void stop(VoiceId id);
  void stopAll(const VoiceControl* control);
  bool isPlaying(VoiceId id);
  int voiceCount() const { return int(voices_.size()); }

  // --- the listener -----------------------------------------------------------------------------
  void setListenerVolume(float volume);  // 0-1
  float listenerVolume() const { return listenerVolume_; }
  // While paused every voice holds its place and the output is silence.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // --- who hears it ---------------------------------------------------------------------------------
  // Held by whatever reads the spectrum, for as long as it may read it; the voices are summed while
  // any is held (or a device holds the output).
  using Listener = std::shared_ptr<const void>;
  [[nodiscard]] Listener listen();
  bool heard() const { return !listener_.expired() || !output_.expired(); }
  // Called by the engine when a scene has been unloaded (its voices are gone): the spectrum's history
  // is cleared and the limiter rests.
  void startScene();
  // Samples summed since the start (mixedFrames() counts those only moved on too).
  int64_t summedFrames() const { return summed_; }

  // --- mixing -----------------------------------------------------------------------------------
  // Mixes the next `frames` samples into `out` and moves every voice on by as much.
  void mix(float* out, int frames);
  // Mixes what is due before a change made in the current frame: the audio up to this frame's start.
  void catchUp();
  // The host, after each frame: mixes that frame's audio (up to the clock's unscaled time).
  void mixFrame();
  int64_t mixedFrames() const { return mixed_; }

  // The magnitude spectrum of the latest 2 * bins mixed samples (rectangular window, scaled as in
  // Spectrum.h): bin k covers k * 44100 / (2 * bins) Hz. bins is a power of two from 64 to 8192;
  // any other count answers no bins.
  std::vector<float> outputSpectrum(int bins);
  // outputSpectrum(bins)[0], the same bits, without working out the other bins; none for a count
  // outputSpectrum answers no bins for.
  std::optional<float> outputZeroBin(int bins);

  // --- the device ---------------------------------------------------------------------------------
  // A fresh ring that the mixed stream is written into from now on, for as long as the caller holds it.
  std::shared_ptr<AudioRing> openOutput(int capacity);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    std::weak_ptr<const VoiceControl> control;  // a voice whose source is gone stops
    const VoiceControl* owner;                  // identity for stopAll, never dereferenced
    double position;                            // in clip samples
    double step;                                // clip samples per output sample
    float volumeScale;
    bool main;
  };

  void mixUntil(int64_t frame);
  // Moves every voice on by `frames`, summing them into `acc` unless it is null.
  void advanceVoices(float* acc, int frames);
  bool mixVoice(Voice& voice, float* acc, int frames);  // false once it has ended
  void forgetHistory();
  // The latest 2 * bins mixed samples, once the spectrum's bin count is checked; empty otherwise.
  std::vector<float> latestForSpectrum(int bins);
  void limit(float* out, int frames);
  void record(const float* out, int frames);

  const Clock* clock_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  int64_t mixed_ = 0;   // samples mixed (or moved on, unheard) since the start
  int64_t summed_ = 0;  // samples actually mixed
  float listenerVolume_ = 1;
  bool paused_ = false;
  float limiterGain_ = 1;
  std::vector<float> acc_;      // scratch: the sum of the voices
  std::vector<float> scratch_;  // scratch: catch-up output
  std::vector<float> history_;  // the latest mixed samples, for the spectrum
  size_t historyEnd_ = 0;       // where the next sample goes
  bool historySilent_ = true;   // the history holds nothing but silence
  std::weak_ptr<AudioRing> output_;
  std::weak_ptr<const void> listener_;
};

}  // namespace trevalon
