#pragma once
// The Volca level: Volca's army on a random-order path. A frame without the hero ends the creation
// for good. The level is won once the army is all out and gone and the Volca boss is gone too.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class VolcaArmySpawn : public ArmySpawner {
 public:
  static Handle<VolcaArmySpawn> instance;  // taken at start when free

  Template ArmyPrefeb;                    // scene: the enemy
  Handle<GameObject> volcaArmyWayPoints;  // scene: the path, its children the points
  int numOfenemy = 5;                     // still to create
  bool isVictoryPanelOpen = false;
  float timeCounter = 0;  // scene: the script timer

  VolcaArmySpawn();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return 2; }
};

}  // namespace trevalon
