#pragma once
// One of the Volca boss's beams: it starts drawn in, comes out while the boss fires and goes in again
// after. The space key flips it, a developer's key kept from the desktop build.

#include "bosses/SlidingBeam.h"

namespace trevalon {

class lightsaberVolca : public SlidingBeam {
 public:
  static Handle<lightsaberVolca> instance;  // taken at start when none is live

  lightsaberVolca() : SlidingBeam(false) {}

  void start() override;
  void update() override;
  // Flips the beam; `value` is not read. For a scene or an animation to call.
  void startLaser(float value);
};

}  // namespace trevalon
