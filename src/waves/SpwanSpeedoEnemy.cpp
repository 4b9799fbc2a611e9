#include "waves/SpwanSpeedoEnemy.h"

#include "engine/Engine.h"
#include "home/HomeUIManager.h"

namespace trevalon {

Handle<SpwanSpeedoEnemy> SpwanSpeedoEnemy::instance;

SpwanSpeedoEnemy::SpwanSpeedoEnemy() : ArmySpawner(victory::kCommon) {}

void SpwanSpeedoEnemy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(4));
}

void SpwanSpeedoEnemy::update() {
  const auto& home = HomeUIManager::instance;
  const int randomMoversToCome = home ? home->numOFRandomMoveEnemy : 0;
  // The remaining Speedo count is not part of it: the rest still come while the sequence runs.
  if (!anyTagged({"RandomMoveEnemy"}) && randomMoversToCome == 0 &&
      !anyTagged({army::kSpeedo, army::kSpeedo2})) {
    onWonFrame(isVictoryPanelOpen);
  }
}

void SpwanSpeedoEnemy::makeNewEnamy() {
  GameObject* enemy = createWithHealth(Enamy).object;
  if (!enemy) return;
  // The hit resolution recolours enemies it knows by this name.
  enemy->setName("SpeedoEnemy");
  adopt(*enemy);
  enemy->setLocalScale({enamyWidth, enamyHeight, 0});
  colorRange = colorThresholds(randomHardness[1]);
}

}  // namespace trevalon
