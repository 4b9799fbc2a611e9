#pragma once
// The one seeded generator of a game run. Same seed, same sequence, on every machine.

#include <cstdint>
#include <random>

namespace trevalon {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed) { engine_.seed(seed); }

  // Whole numbers: lo inclusive, hi exclusive; lo when the two are equal. With hi < lo the range is
  // (hi, lo], mirrored, so a swapped pair still answers a value between the two.
  int range(int lo, int hi) {
    if (lo == hi) return lo;
    if (hi < lo) return lo - static_cast<int>(below(static_cast<uint64_t>(int64_t{lo} - hi)));
    return lo + static_cast<int>(below(static_cast<uint64_t>(int64_t{hi} - lo)));
  }
  // Fractions: both ends included.
  float range(float lo, float hi) { return lo + (hi - lo) * value(); }
  // A fraction from 0 to 1, both included.
  float value() { return static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1); }

 private:
  // Uniform in [0, n) without modulo bias.
  uint64_t below(uint64_t n) {
    const uint64_t limit = UINT32_MAX - (uint64_t{UINT32_MAX} + 1) % n;
    uint64_t v;
    do {
      v = engine_();
    } while (v > limit);
    return v % n;
  }
  std::mt19937 engine_;
};

}  // namespace trevalon
