#pragma once
// The Electroc boss drifts between the first three waypoints of its path, drawing its next one at
// random every frame and taking it on arrival (it may be the one it stands on). It also holds the
// boss's entry: its animator and the two objects that bring the boss in, removed when the entry ends.

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class ElectrocMove : public Component {
 public:
  static Handle<ElectrocMove> instance;  // taken at start when none is live

  float speed = 3;                 // units a second; the boss's spin sets it (1, or 0 while firing)
  Handle<GameObject> pathParent;   // scene: its first three children are the waypoints
  Handle<GameObject> targetPoint;  // the waypoint it heads for
  Handle<Animator> entryAnim;      // its own animator: the entry
  Handle<GameObject> leftObj;      // scene: the entry's two objects
  Handle<GameObject> rightObj;
  int index_ = 0;  // the waypoint taken on the next arrival

  void start() override;
  void update() override;

  static constexpr int kWaypoints = 3;
  static constexpr float kArrival = 0.1f;
};

}  // namespace trevalon
