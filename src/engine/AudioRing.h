#pragma once
// The hand-off from the frame loop to the audio device thread.
//
// The frame loop mixes the game's audio and writes it into an AudioRing; the device callback reads it
// through a DeviceFeed. The ring is single-producer, single-consumer and lock-free, so the device
// thread never waits on the frame loop (a lock held by a long frame would be heard as a click).

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace trevalon {

class AudioRing {
 public:
  explicit AudioRing(int capacity);  // in samples, rounded up to a power of two

  // Producer side (frame loop). Writes what fits and answers how much that was; the rest is dropped.
  int write(const float* in, int count);
  // Consumer side (device thread).
  int read(float* out, int count);
  int skip(int count);
  int available() const;
  int capacity() const { return int(buffer_.size()); }

 private:
  std::vector<float> buffer_;
  size_t mask_;
  alignas(64) std::atomic<size_t> written_{0};  // only the producer stores
  alignas(64) std::atomic<size_t> read_{0};     // only the consumer stores
};

// The device thread's reader of a ring. It keeps the delay between the game and the speaker steady:
// it waits (plays silence) until `latency` samples are queued, waits again after running dry (a long
// frame), and throws away audio that piled up beyond `maxQueued` (the burst that follows a long frame),
// so a hitch never leaves the sound late for the rest of the run.
class DeviceFeed {
 public:
  DeviceFeed(std::shared_ptr<AudioRing> ring, int latency, int maxQueued);

  // Fills all of `out`: queued audio, then silence.
  void pull(float* out, int count);

 private:
  std::shared_ptr<AudioRing> ring_;
  int latency_;
  int maxQueued_;
  bool priming_ = true;
};

}  // namespace trevalon
