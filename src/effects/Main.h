#pragma once
// The sound-driven renderer switch: every frame it reads the listener's spectrum (256 bins,
// rectangular window) and turns all of its line renderers on while the first bin, the lowest tones of
// what plays, is above 0.1, and all of them off otherwise. The home screen's rays behind the hero
// flash with the beat of the home music this way.
//
// It listens to the mixer for as long as it exists, so that the spectrum it reads is the one a
// speaker would play, with or without a device.

#include <vector>

#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"

namespace trevalon {

class Main : public Component {
 public:
  std::vector<Handle<LineRenderer>> rends;  // the renderers it switches (scene)

  void awake() override;
  void update() override;

 private:
  AudioMixer::Listener listening_;
};

}  // namespace trevalon
