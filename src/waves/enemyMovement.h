#pragma once
// Carries a random mover (and the power enemy) between the random movers' waypoints, in random
// order, while the hero is up.

#include "waves/PathWalk.h"

namespace trevalon {

class enemyMovement : public PathWalk {
 public:
  enemyMovement() : PathWalk(Order::Random, true) {}
  void start() override;

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
