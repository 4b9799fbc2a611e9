#pragma once
// The Meltor level: Meltor's army on a random-order path. The level is won once neither the army
// nor the Meltor boss is on the field.

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class MeltorArmySpawn : public ArmySpawner {
 public:
  static Handle<MeltorArmySpawn> instance;  // taken at start when free

  Template ArmyPrefeb;                     // scene: the enemy
  Handle<GameObject> meltorArmyWayPoints;  // scene: the path, its children the points
  int numOfenemy = 5;                      // still to create
  bool isVictoryPanelOpen = false;
  float timeCounter = 0;  // scene: the script timer

  MeltorArmySpawn();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &numOfenemy; }
  float creationInterval() const override { return 2; }
};

}  // namespace trevalon
