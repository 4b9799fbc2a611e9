#pragma once
// Carries a Volca enemy between the Volca army's waypoints, in random order, while the hero is up.

#include "waves/PathWalk.h"

namespace trevalon {

class VolcaArmyMovement : public PathWalk {
 public:
  VolcaArmyMovement() : PathWalk(Order::Random, true) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
