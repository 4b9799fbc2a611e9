/*
 * Draws the sprite choice each frame in update and creates enemies from a routine that uses the
 * latest draw. The routine spends the home manager's numOFRandomMoveEnemy, and a creation also
 * lowers totalEnemy, which NewEnamy needs at 0 for its win.
 */
#include "waves/CretaeRandomMoveEnemy.h"

#include "engine/Engine.h"
#include "home/HomeUIManager.h"
#include "waves/BandedEnemy.h"

namespace trevalon {

Handle<CretaeRandomMoveEnemy> CretaeRandomMoveEnemy::instance;

void CretaeRandomMoveEnemy::start() {
  engine().setTargetFrameRate(35);
  if (!instance.present()) instance = this;
  startRoutine(WaitAndCreateEnemy(1.5f));
}

void CretaeRandomMoveEnemy::update() {
  randomImageNum = random().range(0, 2);
}

Routine CretaeRandomMoveEnemy::WaitAndCreateEnemy(float waitTime) {
  // The count lives in the carried home manager; without one there is nothing to send.
  auto carried = [] {
    const auto& home = HomeUIManager::instance;
    return home ? &home->numOFRandomMoveEnemy : nullptr;
  };
  return sendWhileHeroIsUp(*this, carried, waitTime, [this] { newRandomMoveEnemy(); });
}

void CretaeRandomMoveEnemy::newRandomMoveEnemy() {
  Vec3 at = gameObject()->position();
  at.z = 1;
  BandedEnemyLook look{enemyPrefeb, enemyImage, randomImageNum, enemyColorImage, randomHardness};
  enemy = createBandedEnemy(*this, look, at, "", colorRange);
  // Both counts move even when the template makes nothing, so the level total can still reach 0.
  ++index_;
  if (HomeUIManager::instance) --HomeUIManager::instance->totalEnemy;
}

}  // namespace trevalon
