#pragma once
// A revived hero cannot be touched at first: the enemies that walked onto the spot where it fell
// are still there when its collider comes back. On the hero: from the moment a paid revive shows the
// hero's revive glow (its child 4) until 2 s after the glow goes (the end of the hero's return), the
// hero sits on a physics layer that meets nothing, while its knife rings clear the spot.

#include "engine/Component.h"

namespace trevalon {

class ReviveGrace : public Component {
 public:
  static constexpr int kLayer = 12;  // collides with no layer (the level's physics set-up)
  float afterGlow = 2;               // seconds of game time the grace outlasts the glow

  void update() override;

 private:
  bool graced_ = false;
  int heroLayer_ = 0;
  double releaseAt_ = -1;  // game time; -1 while the glow shows
};

}  // namespace trevalon
