#pragma once
// The Sooter level: Sooter's army at a slow pace, and Sooter himself once the progress bar is full.
// The hit resolution ends the level at the boss's death.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class SpawnBossArmy : public ArmySpawner {
 public:
  static Handle<SpawnBossArmy> instance;  // taken at start when free

  Template sooterArmyPrefeb;            // loaded at start from "SooterArmy"
  Handle<GameObject> sooterBossPrefeb;  // scene: the boss, inactive until the bar is full
  int numOfenemy = 5;                   // still to create; the boss's death sets it to 0
  int bossHardness = 0;                 // scene: the boss's health
  bool isBoosCreate = false;            // the boss has been brought in
  float timeCounter = 0;                // scene: the script timer

  SpawnBossArmy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return 5; }

 private:
  void bringInBossWhenBarIsFull();
};

}  // namespace trevalon
