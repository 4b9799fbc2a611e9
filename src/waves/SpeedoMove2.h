#pragma once
// Carries a Speedo enemy round the second Speedo path, point after point.

#include "waves/PathWalk.h"

namespace trevalon {

class SpeedoMove2 : public PathWalk {
 public:
  SpeedoMove2() : PathWalk(Order::Sequential, false) {}

 protected:
  Handle<GameObject> publishedPath() const override;
};

}  // namespace trevalon
