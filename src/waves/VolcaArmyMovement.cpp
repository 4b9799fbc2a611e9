/*
 * Takes the path from the current spawner instance, or gives a null handle without one.
 */
#include "waves/VolcaArmyMovement.h"

#include "waves/VolcaArmySpawn.h"

namespace trevalon {

Handle<GameObject> VolcaArmyMovement::publishedPath() const {
  VolcaArmySpawn* spawner = VolcaArmySpawn::instance.get();
  return spawner ? spawner->volcaArmyWayPoints : nullptr;
}

}  // namespace trevalon
