#pragma once
// Sits on a warning marker of the Goled boss: the first time the marker's spawner is enabled it
// creates one Goled enemy there. Its singleton publishes the Goled enemies' waypoints.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class GoledArmySpawn : public Component {
 public:
  static Handle<GoledArmySpawn> instance;  // taken at start when free

  Template ArmyPrefeb;                    // a Goled enemy, tagged "GoledArmy"
  Handle<GameObject> goledArmyWayPoints;  // its children: the Goled enemies' waypoints
  std::array<int, 2> randomHardness{};    // lowest health, exclusive upper bound

  void start() override;

  Routine makeNewEnamy();
};

}  // namespace trevalon
