#include "waves/enemyMovement.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "waves/CretaeRandomMoveEnemy.h"

namespace trevalon {

// Layer 10 holds what the random movers must not bump into.
constexpr int kRandomMoverLayer = 10;

void enemyMovement::start() {
  engine().setTargetFrameRate(35);
  PathWalk::start();
  engine().physics().setLayerCollision(kRandomMoverLayer, kArmyLayer, false);
}

Handle<GameObject> enemyMovement::publishedPath() const {
  CretaeRandomMoveEnemy* spawner = CretaeRandomMoveEnemy::instance.get();
  return spawner ? spawner->wayPoints : nullptr;
}

}  // namespace trevalon
