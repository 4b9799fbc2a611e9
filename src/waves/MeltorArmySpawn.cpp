/*
 * Adds the Meltor tags, template and win test to ArmySpawner. On each frame update first clears
 * the army after the boss's death, then looks for either tag on the field.
 */
#include "waves/MeltorArmySpawn.h"

namespace trevalon {

Handle<MeltorArmySpawn> MeltorArmySpawn::instance;

MeltorArmySpawn::MeltorArmySpawn() : ArmySpawner(victory::kMeltor) {}

void MeltorArmySpawn::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(timeCounter));
}

void MeltorArmySpawn::update() {
  clearArmyAfterBossDeath(army::kMeltor);
  if (!anyTagged({army::kMeltor.armyTag, army::kMeltor.bossTag})) onWonFrame(isVictoryPanelOpen);
}

void MeltorArmySpawn::makeNewEnamy() {
  // A null object from createWithHealth is skipped, as adopt is given a reference.
  if (GameObject* enemy = createWithHealth(ArmyPrefeb).object) adopt(*enemy);
}

}  // namespace trevalon
