#pragma once
// The Sand Monster level: the sand army, each enemy drawn above the ones before it. The hit
// resolution ends the level at the monster's death.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class SpawnSandArmy : public ArmySpawner {
 public:
  static Handle<SpawnSandArmy> instance;  // taken at start when free

  Template sandArmyPrefeb;  // loaded at start from "SandArmyReal"
  int numOfenemy = 5;       // still to create
  float waittingTime = 0;   // scene: the interval
  float sciptTimer = 0;     // scene: the script timer

  SpawnSandArmy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return waittingTime; }
};

}  // namespace trevalon
