/*
 * Loads its template at start, then leaves creation to the inherited timer and loop, while update
 * clears the army once the boss key reads 0.
 */
#include "waves/SpawnSandArmy.h"

#include "engine/Engine.h"

namespace trevalon {

Handle<SpawnSandArmy> SpawnSandArmy::instance;

SpawnSandArmy::SpawnSandArmy() : ArmySpawner(victory::kBossDeath) {}

void SpawnSandArmy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  // If the resource is not found, the member keeps the template it already holds.
  if (const Template* recipe = engine().resources().findTemplate("SandArmyReal")) sandArmyPrefeb = *recipe;
  startRoutine(waitScriptTimer(sciptTimer));
}

void SpawnSandArmy::update() {
  clearArmyAfterBossDeath(army::kSand);
}

void SpawnSandArmy::makeNewEnamy() {
  GameObject* enemy = createWithHealth(sandArmyPrefeb).object;
  if (!enemy) return;
  drawAboveEarlierEnemies(*enemy);
  adopt(*enemy);
}

}  // namespace trevalon
