#pragma once
// The magnitude spectrum of a block of samples, for effects that follow the loudness of the music.
//
// A small iterative radix-2 FFT: the project carries no FFT library, and the blocks we look at are at
// most a few thousand points, which this does in microseconds.

#include <complex>
#include <span>
#include <vector>

namespace trevalon {

constexpr bool isPowerOfTwo(size_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

// In place; data.size() must be a power of two.
void fft(std::span<std::complex<float>> data);

// samples.size() / 2 bins from a rectangular window; bin k is centred on k * rate / samples.size().
// Scaled as amplitudes: a sine of amplitude A on a bin's centre reads A there, a constant c reads c in bin 0.
// samples.size() must be a power of two.
std::vector<float> amplitudeSpectrum(std::span<const float> samples);

// amplitudeSpectrum(samples)[0], to the last bit, in a fraction of the work: for effects that follow
// only the lowest bin. samples.size() must be a power of two.
float zeroBinAmplitude(std::span<const float> samples);

}  // namespace trevalon
