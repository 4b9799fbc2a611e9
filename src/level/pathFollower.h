#pragma once
// A walker: moves the object it is on to the first point of its path, then to the second, and stays
// there.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class pathFollower : public Component {
 public:
  float speed = 3;                 // units per second
  Handle<GameObject> pathParent;   // its children are the path points, in order
  Handle<GameObject> targetPoint;  // the point being approached
  int index = 0;                   // path step counter

  void start() override;
  void update() override;
};

}  // namespace trevalon
