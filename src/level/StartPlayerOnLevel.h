#pragma once
// The hero's scripted walks: from the scene's start along the entry path the scene gives, and along
// the path to the gate once the victory sequence calls movePlayer. It moves the object directly,
// beside any drag movement.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class StartPlayerOnLevel : public Component {
 public:
  std::vector<Handle<GameObject>> points;   // waypoints of the walk in progress
  std::vector<Handle<GameObject>> points1;  // waypoints of the walk to the gate
  int current = 0;                          // the waypoint being approached
  float speed = 0;                          // units per second
  float wpradius = 1;                       // a waypoint closer than this is reached

  void update() override;

  // Sends the hero along the path to the gate.
  void movePlayer();
};

}  // namespace trevalon
