#pragma once
// A boss's beam that stays out: a line between two ends, its far end sliding back out whenever it
// has been pulled in, its texture scrolling along it so the beam seems to flow.

#include "bosses/SlidingBeam.h"

namespace trevalon {

class lightsaber : public SlidingBeam {
 public:
  float textureOffset = 0;  // scrolls from 0 down to -10, then round again

  lightsaber() : SlidingBeam(true) {}

  void update() override;
};

}  // namespace trevalon
