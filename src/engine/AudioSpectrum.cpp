#include "engine/AudioSpectrum.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace trevalon {

namespace {

void bitReversedOrder(std::span<std::complex<float>> data) {
  const size_t n = data.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
}

// Written out in real arithmetic: std::complex's operator* guards against NaNs and infinities through
// a library call, several times slower here.
void butterfly(std::complex<float>& a, std::complex<float>& b, float fr, float fi) {
  const float br = b.real() * fr - b.imag() * fi;
  const float bi = b.real() * fi + b.imag() * fr;
  b = {a.real() - br, a.imag() - bi};
  a = {a.real() + br, a.imag() + bi};
}

// A real sine splits between bin k and its mirror: 2/n brings it back to its amplitude; bin 0 has no
// mirror.
float binAmplitude(std::complex<float> c, size_t k, size_t n) {
  const float scale = (k == 0 ? 1.0f : 2.0f) / float(n);
  return std::sqrt(c.real() * c.real() + c.imag() * c.imag()) * scale;
}

}  // namespace

void fft(std::span<std::complex<float>> data) {
  const size_t n = data.size();
  bitReversedOrder(data);
  // Butterflies of growing length. The twiddle factor steps by a rotation kept in double, so its error
  // stays far below a float's.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / double(len);
    const double stepR = std::cos(angle), stepI = std::sin(angle);
    double wr = 1, wi = 0;
    for (size_t k = 0; k < len / 2; ++k) {
      const float fr = float(wr), fi = float(wi);
      for (size_t start = k; start < n; start += len) butterfly(data[start], data[start + len / 2], fr, fi);
      const double r = wr * stepR - wi * stepI;
      wi = wr * stepI + wi * stepR;
      wr = r;
    }
  }
}

std::vector<float> amplitudeSpectrum(std::span<const float> samples) {
  const size_t n = samples.size();
  std::vector<std::complex<float>> data(samples.begin(), samples.end());
  fft(data);
  std::vector<float> bins(n / 2);
  for (size_t k = 0; k < bins.size(); ++k) bins[k] = binAmplitude(data[k], k, n);
  return bins;
}

float zeroBinAmplitude(std::span<const float> samples) {
  // Bin 0 is fed only by the butterflies whose twiddle factor is 1. In fft()'s bit-reversed order their
  // last one adds the sum of the odd-indexed samples to that of the even-indexed ones, and each of those
  // sums is made the same way: halving in place makes the very same additions, so the same bits.
  const size_t n = samples.size();
  std::vector<std::complex<float>> data(samples.begin(), samples.end());
  for (size_t half = n / 2; half >= 1; half /= 2)
    for (size_t j = 0; j < half; ++j) butterfly(data[j], data[j + half], 1.0f, 0.0f);
  return binAmplitude(data[0], 0, n);
}

}  // namespace trevalon
