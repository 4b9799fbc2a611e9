#pragma once
// Brings in the level's one power enemy a while after the start, if the hero is up at that moment.
// Its death drops the power ball that speeds up the hero's knife rings.

#include <array>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class SpawnPowerEnemy : public Component {
 public:
  float waitTime = 0;                   // seconds from the script timer to the power enemy
  Template powerEnemyPrefab;            // tagged "PowerEnemy"
  std::array<int, 2> randomHardness{};  // lowest health, exclusive upper bound

  SpawnPowerEnemy();
  void start() override;

  Routine waitScriptTimer();
  Routine createPowerEnemy();
};

}  // namespace trevalon
