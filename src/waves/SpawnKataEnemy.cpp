/*
 * Starts a six-second script timer, after which the inherited loop calls makeNewEnamy once a
 * second while a hero is on the field, and update tests for the win.
 */
#include "waves/SpawnKataEnemy.h"

namespace trevalon {

Handle<SpawnKataEnemy> SpawnKataEnemy::instance;

SpawnKataEnemy::SpawnKataEnemy() : ArmySpawner(victory::kCommon) {}

void SpawnKataEnemy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(6));
}

void SpawnKataEnemy::update() {
  clearArmyAfterBossDeath(army::kKata);
  // noOfKataEnemy plays no part in this test, which looks at the field alone.
  if (!anyTagged({army::kKata.armyTag, army::kKata.bossTag})) onWonFrame(isVictoryPanelOpen);
}

void SpawnKataEnemy::makeNewEnamy() {
  GameObject* enemy = createWithHealth(kataEnemy).object;
  if (!enemy) return;
  adopt(*enemy);
  colorRange = colorThresholds(randomHardness[1]);
}

}  // namespace trevalon
