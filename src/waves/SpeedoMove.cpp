/*
 * Takes the path from the current spawner instance, or gives a null handle without one.
 */
#include "waves/SpeedoMove.h"

#include "waves/SpwanSpeedoEnemy.h"

namespace trevalon {

Handle<GameObject> SpeedoMove::publishedPath() const {
  SpwanSpeedoEnemy* spawner = SpwanSpeedoEnemy::instance.get();
  return spawner ? spawner->speedoWayPoints : nullptr;
}

}  // namespace trevalon
