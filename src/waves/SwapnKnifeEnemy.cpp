/*
 * Waits timeCounter seconds, then hands the counter and a creation callback to sendWhileHeroIsUp,
 * with coroutingTime as the wait between enemies.
 */
#include "waves/SwapnKnifeEnemy.h"

#include "engine/Engine.h"
#include "waves/BandedEnemy.h"

namespace trevalon {

Handle<SwapnKnifeEnemy> SwapnKnifeEnemy::instance;

void SwapnKnifeEnemy::start() {
  instance = this;
  startRoutine(waitScriptTimer(timeCounter));
}

Routine SwapnKnifeEnemy::waitScriptTimer(int waittime) {
  co_await WaitForSeconds{static_cast<double>(waittime)};
  startRoutine(WaitAndCreateEnemy(coroutingTime));
}

Routine SwapnKnifeEnemy::WaitAndCreateEnemy(int waitTime) {
  // The first lambda gives the counter's address, so the helper works on the member itself and not
  // on a copy taken at the start.
  return sendWhileHeroIsUp(
      *this, [this] { return &numberOfEnemy; }, waitTime, [this] { makeNewEnamy(); });
}

void SwapnKnifeEnemy::makeNewEnamy() {
  BandedEnemyLook look{EnamyPrefab, enemyImage, randomImageNum, enemyColorImage, randomHardness};
  createBandedEnemy(*this, look, gameObject()->position(), "KnifeEnemy", colorRange);
}

}  // namespace trevalon
