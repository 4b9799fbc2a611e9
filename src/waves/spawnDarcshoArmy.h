#pragma once
// The Darcsho level: Darcsho's army from the first frame. The level is won once the army is all out
// and gone and the Darcsho boss is gone too.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class spawnDarcshoArmy : public ArmySpawner {
 public:
  static Handle<spawnDarcshoArmy> instance;  // taken at start when free

  Template ArmyPrefeb;  // scene: the enemy
  int numOfenemy = 4;   // still to create
  bool isVictoryPanelOpen = false;

  spawnDarcshoArmy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return 4; }
};

}  // namespace trevalon
