#pragma once
// Carries a Meltor enemy between the Meltor army's waypoints, in random order, while the hero is up.

#include "waves/PathWalk.h"

namespace trevalon {

class MeltorArmyMovement : public PathWalk {
 public:
  MeltorArmyMovement() : PathWalk(Order::Random, true) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
