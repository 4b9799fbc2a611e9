#include "engine/AudioSpectrum.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace trevalon {

void fft(std::span<std::complex<float>> data) {
  const size_t n = data.size();
  // Bit-reversed order first, then butterflies of growing length.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(data[i], data[j]);
  }
  // Butterflies written out in real arithmetic: std::complex's operator* guards against NaNs and
  // infinities through a library call, several times slower here. The twiddle factor steps by a
  // rotation kept in double, so its error stays far below a float's.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / double(len);
    const double stepR = std::cos(angle), stepI = std::sin(angle);
    double wr = 1, wi = 0;
    for (size_t k = 0; k < len / 2; ++k) {
      const float fr = float(wr), fi = float(wi);
      for (size_t start = k; start < n; start += len) {
        std::complex<float>& a = data[start];
        std::complex<float>& b = data[start + len / 2];
        const float br = b.real() * fr - b.imag() * fi;
        const float bi = b.real() * fi + b.imag() * fr;
        b = {a.real() - br, a.imag() - bi};
        a = {a.real() + br, a.imag() + bi};
      }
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
  for (size_t k = 0; k < bins.size(); ++k) {
    // A real sine splits between bin k and its mirror: 2/n brings it back to its amplitude; bin 0 has no
    // mirror.
    const float scale = (k == 0 ? 1.0f : 2.0f) / float(n);
    bins[k] = std::sqrt(data[k].real() * data[k].real() + data[k].imag() * data[k].imag()) * scale;
  }
  return bins;
}

}  // namespace trevalon
