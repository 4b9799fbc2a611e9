#pragma once
// Carries an enemy of the Electroc level between the Kata waypoints, in random order.

#include "waves/PathWalk.h"

namespace trevalon {

class kataEnemyMovement : public PathWalk {
 public:
  kataEnemyMovement() : PathWalk(Order::Random, false) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
