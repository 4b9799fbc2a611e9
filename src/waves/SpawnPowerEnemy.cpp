#include "waves/SpawnPowerEnemy.h"

#include "engine/Engine.h"
#include "home/HomeUIManager.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

SpawnPowerEnemy::SpawnPowerEnemy() {
  registerRoutine("waitScriptTimer", [this] { return waitScriptTimer(); });
  registerRoutine("createPowerEnemy", [this] { return createPowerEnemy(); });
}

void SpawnPowerEnemy::start() {
  startRoutine("waitScriptTimer");
}

Routine SpawnPowerEnemy::waitScriptTimer() {
  co_await WaitForSeconds{1};
  startRoutine("createPowerEnemy");
}

Routine SpawnPowerEnemy::createPowerEnemy() {
  int health = drawHealth(random(), randomHardness);
  co_await WaitForSeconds{waitTime};
  // One chance only: a hero that is down at this moment costs the level its power enemy.
  if (!engine().findWithTag("Player")) co_return;
  Vec3 at = gameObject()->position();
  at.z = 1;
  GameObject* enemy = engine().instantiate(powerEnemyPrefab, at, 0, gameObject());
  if (!enemy) co_return;
  writeHealth(*enemy, HomeUIManager::FormatNumber(health));
  enemy->setName("PowerEnemy");
}

}  // namespace trevalon
