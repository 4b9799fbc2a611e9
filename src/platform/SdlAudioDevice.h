#pragma once
// The window's speaker: the default SDL audio output, fed with what the mixer mixes on the frame loop.
// When no device opens, it says so once and the game goes on without sound. The sim makes none.

#include <cstdint>
#include <memory>

#include "engine/AudioMixer.h"

namespace trevalon {

class SdlAudioDevice {
 public:
  explicit SdlAudioDevice(AudioMixer& mixer);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }

 private:
  std::unique_ptr<DeviceFeed> feed_;  // read on SDL's audio thread only
  uint32_t device_ = 0;
  bool subsystem_ = false;
};

}  // namespace trevalon
