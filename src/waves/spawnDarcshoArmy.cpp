/*
 * Feeds the Darcsho level its army through ArmySpawner and, on each update, first clears the army
 * after the boss's death, then tests for the win.
 */
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {

Handle<spawnDarcshoArmy> spawnDarcshoArmy::instance;

spawnDarcshoArmy::spawnDarcshoArmy() : ArmySpawner(victory::kArmyAndBoss) {}

void spawnDarcshoArmy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startCreation();  // no script timer: the first enemy comes at once
}

void spawnDarcshoArmy::update() {
  clearArmyAfterBossDeath(army::kDarcsho);
  // numOfenemy keeps an empty field between two creations from winning the level.
  if (!anyTagged({army::kDarcsho.armyTag, army::kDarcsho.bossTag}) && numOfenemy == 0) {
    onWonFrame(isVictoryPanelOpen);
  }
}

void spawnDarcshoArmy::makeNewEnamy() {
  if (GameObject* enemy = createWithHealth(ArmyPrefeb).object) adopt(*enemy);
}

}  // namespace trevalon
