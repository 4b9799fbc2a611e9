#pragma once
// The bouncing mover: it moves its object in a straight line, in the object's own space, and turns
// off whatever it bumps into. Its bumps are the solid contacts of the physics world (a 2D world: the
// contact normal lies in the plane, z = 0); `direction` is reflected about the normal of the
// collision's contact point number `firstPointIndex`, so the speed is kept. A collision with fewer
// contact points than that leaves the direction as it is.
//
// The object needs a dynamic body with its position frozen (the mover places it; contacts must not
// push it) and a solid collider, and something solid to bounce off.

#include "engine/Component.h"
#include "engine/Math.h"

namespace trevalon {

class Ball : public Component {
 public:
  Vec3 direction{0, -1, 0};  // straight down
  float speed = 6;
  int firstPointIndex = 0;  // which contact point of a collision it bounces from

  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace trevalon
