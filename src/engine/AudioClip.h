#pragma once
// A sound as the mixer plays it: mono float samples at their own rate, registered at a resource path.

#include <string>
#include <vector>

namespace trevalon {

struct AudioClip {
  std::string path;            // its resource path; the trace names the clip by it
  int sampleRate = 44100;      // the content uses 44100 or 22050; the mixer resamples to its own rate
  std::vector<float> samples;  // mono, -1..1
  bool loop = false;           // made to loop without a seam: a source given this clip loops by default

  float duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

}  // namespace trevalon
