/*
 * Hands PathWalk the Goled path; with no spawner singleton the path is absent and the enemy stays
 * put.
 */
#include "waves/GoledArmyMovement.h"

#include "waves/GoledArmySpawn.h"

namespace trevalon {

Handle<GameObject> GoledArmyMovement::publishedPath() const {
  GoledArmySpawn* spawner = GoledArmySpawn::instance.get();
  return spawner ? spawner->goledArmyWayPoints : nullptr;
}

}  // namespace trevalon
