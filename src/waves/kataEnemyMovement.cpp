/*
 * Hands the walk the spawner's Kata waypoints, or null while no spawner is present.
 */
#include "waves/kataEnemyMovement.h"

#include "waves/SpawnKataEnemy.h"

namespace trevalon {

Handle<GameObject> kataEnemyMovement::publishedPath() const {
  SpawnKataEnemy* spawner = SpawnKataEnemy::instance.get();
  return spawner ? spawner->kataWayPoints : nullptr;
}

}  // namespace trevalon
