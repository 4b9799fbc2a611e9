#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/Log.h"

namespace trevalon {

namespace {

constexpr int kDeviceBuffer = 512;  // samples per callback: about 12 ms
// Kept queued between the game and the speaker: covers one 35 fps frame (1260 samples) plus jitter.
constexpr int kLatency = 2048;
// Beyond this (after a long frame) the backlog is dropped back to kLatency.
constexpr int kMaxQueued = kLatency + 4096;
// Room for the audio of the longest frame the clock allows (1/3 s) on top of the backlog.
constexpr int kRingCapacity = 32768;

void feedDevice(void* user, Uint8* stream, int bytes) {
  static_cast<DeviceFeed*>(user)->pull(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning("no audio: {}; the game goes on silent", SDL_GetError());
    return;
  }
  subsystem_ = true;
  feed_ = std::make_unique<DeviceFeed>(mixer.openOutput(kRingCapacity), kLatency, kMaxQueued);

  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kDeviceBuffer;
  want.callback = feedDevice;
  want.userdata = feed_.get();
  // No changes allowed: SDL converts our mono float stream to whatever the hardware wants.
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    logWarning("no audio device: {}; the game goes on silent", SDL_GetError());
    feed_.reset();  // the mixer stops writing once nobody holds the ring
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace trevalon
