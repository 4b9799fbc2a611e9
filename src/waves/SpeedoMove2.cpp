/*
 * Takes speedoWayPoints2 from the current spawner instance, or gives a null handle without one.
 */
#include "waves/SpeedoMove2.h"

#include "waves/SpwanSpeedoEnemy.h"

namespace trevalon {

Handle<GameObject> SpeedoMove2::publishedPath() const {
  SpwanSpeedoEnemy* spawner = SpwanSpeedoEnemy::instance.get();
  return spawner ? spawner->speedoWayPoints2 : nullptr;
}

}  // namespace trevalon
