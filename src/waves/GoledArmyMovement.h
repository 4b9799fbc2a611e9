#pragma once
// Carries a Goled enemy between the waypoints of the Goled markers, in random order, while the hero is up.

#include "waves/PathWalk.h"

namespace trevalon {

class GoledArmyMovement : public PathWalk {
 public:
  GoledArmyMovement() : PathWalk(Order::Random, true) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
