/*
 * Creates one enemy from a routine begun in start. With several markers alive, the first to start
 * holds the singleton, yet each creates its own enemy.
 */
#include "waves/GoledArmySpawn.h"

#include <string>

#include "engine/Engine.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

Handle<GoledArmySpawn> GoledArmySpawn::instance;

void GoledArmySpawn::start() {
  if (!instance.present()) instance = this;
  startRoutine(makeNewEnamy());
}

Routine GoledArmySpawn::makeNewEnamy() {
  int health = drawHealth(random(), randomHardness);
  GameObject& marker = *gameObject();
  // Goled enemies show their health in full digits.
  if (GameObject* enemy = engine().instantiate(ArmyPrefeb, marker.position(), 0, &marker))
    writeHealth(*enemy, std::to_string(health));
  // This wait also makes the function a coroutine, which its Routine result needs.
  co_await WaitForSeconds{0};
}

}  // namespace trevalon
