#pragma once
// Carries a Speedo enemy round the first Speedo path, point after point.

#include "waves/PathWalk.h"

namespace trevalon {

class SpeedoMove : public PathWalk {
 public:
  SpeedoMove() : PathWalk(Order::Sequential, false) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
