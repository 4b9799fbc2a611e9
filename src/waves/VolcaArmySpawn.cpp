/*
 * Creates an enemy every two seconds after the script timer, and checks each frame for the boss's
 * death, a lost hero and the win.
 */
#include "waves/VolcaArmySpawn.h"

#include "engine/Engine.h"

namespace trevalon {

Handle<VolcaArmySpawn> VolcaArmySpawn::instance;

VolcaArmySpawn::VolcaArmySpawn() : ArmySpawner(victory::kArmyAndBoss) {}

void VolcaArmySpawn::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(timeCounter));
}

void VolcaArmySpawn::update() {
  clearArmyAfterBossDeath(army::kVolca);
  // Not restarted after a revive: the level then ends through the boss's death.
  if (!engine().findWithTag("Player")) stopRoutine(creation_);
  // Testing the count as well keeps an empty field between two creations from passing as a win.
  if (!anyTagged({army::kVolca.armyTag, army::kVolca.bossTag}) && numOfenemy == 0)
    onWonFrame(isVictoryPanelOpen);
}

void VolcaArmySpawn::makeNewEnamy() {
  if (GameObject* enemy = createWithHealth(ArmyPrefeb).object) adopt(*enemy);
}

}  // namespace trevalon
