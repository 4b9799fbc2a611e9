/*
 * Samples pass between two threads through counters that only grow; the mask turns a counter into
 * a buffer index. Each side loads its own counter relaxed and the other's with acquire, moves
 * samples, then stores its own with release. pull() trims a backlog first, then decides whether to
 * wait, then reads.
 */
#include "engine/AudioRing.h"

#include <algorithm>
#include <bit>

namespace trevalon {

AudioRing::AudioRing(int capacity)
    : buffer_(std::bit_ceil(size_t(std::max(capacity, 2)))), mask_(buffer_.size() - 1) {}

int AudioRing::write(const float* in, int count) {
  const size_t w = written_.load(std::memory_order_relaxed);
  const size_t r = read_.load(std::memory_order_acquire);
  // The difference stays the fill level even when the counters wrap, as unsigned subtraction wraps
  // with them.
  const size_t n = std::min(size_t(std::max(count, 0)), buffer_.size() - (w - r));
  for (size_t i = 0; i < n; ++i) buffer_[(w + i) & mask_] = in[i];
  // Stored after the copy, so a reader that sees the new count also sees the samples.
  written_.store(w + n, std::memory_order_release);
  return int(n);
}

int AudioRing::read(float* out, int count) {
  const size_t r = read_.load(std::memory_order_relaxed);
  const size_t w = written_.load(std::memory_order_acquire);
  const size_t n = std::min(size_t(std::max(count, 0)), w - r);
  for (size_t i = 0; i < n; ++i) out[i] = buffer_[(r + i) & mask_];
  read_.store(r + n, std::memory_order_release);
  return int(n);
}

int AudioRing::skip(int count) {
  const size_t r = read_.load(std::memory_order_relaxed);
  const size_t w = written_.load(std::memory_order_acquire);
  const size_t n = std::min(size_t(std::max(count, 0)), w - r);
  read_.store(r + n, std::memory_order_release);
  return int(n);
}

int AudioRing::available() const {
  return int(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

DeviceFeed::DeviceFeed(std::shared_ptr<AudioRing> ring, int latency, int maxQueued)
    : ring_(std::move(ring)), latency_(latency), maxQueued_(std::max(maxQueued, latency)) {}

void DeviceFeed::pull(float* out, int count) {
  int queued = ring_->available();
  // With latency 1000, maxQueued 3000 and 3500 queued, this skips 2500 and leaves 1000, which is
  // enough to pass the priming test below.
  if (queued > maxQueued_) queued -= ring_->skip(queued - latency_);
  if (priming_ && queued < latency_) {
    std::fill(out, out + count, 0.0f);
    return;
  }
  priming_ = false;
  const int got = ring_->read(out, count);
  if (got < count) {
    std::fill(out + got, out + count, 0.0f);
    priming_ = true;
  }
}

}  // namespace trevalon
