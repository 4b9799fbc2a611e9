#pragma once
// The Night Mastor level: the boss arrives first, then its army. The hit resolution ends the level
// at the boss's death.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class SpawnNightMastorArmy : public ArmySpawner {
 public:
  static Handle<SpawnNightMastorArmy> instance;  // taken at start when free

  Template nightMastorArmyPrefeb;            // loaded at start from "NightMastorArmy"
  Handle<GameObject> nightMastorBossPrefab;  // scene: the boss, inactive until its arrival
  int numOfenemy = 5;                        // still to create
  float timeCounter = 0;                     // scene: the script timer, from the boss's arrival

  SpawnNightMastorArmy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

  // The boss's arrival: it shows, its info panel follows, the script timer starts, and a few seconds
  // later the boss sets off on its patrol.
  Routine startBossMovement();

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return 4; }
};

}  // namespace trevalon
