/*
 * Hands PathWalk the Meltor path; with no spawner singleton the path is absent and the enemy stays
 * put.
 */
#include "waves/MeltorArmyMovement.h"

#include "waves/MeltorArmySpawn.h"

namespace trevalon {

Handle<GameObject> MeltorArmyMovement::publishedPath() const {
  MeltorArmySpawn* spawner = MeltorArmySpawn::instance.get();
  return spawner ? spawner->meltorArmyWayPoints : nullptr;
}

}  // namespace trevalon
