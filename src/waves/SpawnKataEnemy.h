#pragma once
// The Electroc level: knife-armed enemies on a random-order path, sent while the hero is up. The
// level is won once neither they nor the Electroc boss are on the field.

#include <array>

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class SpawnKataEnemy : public ArmySpawner {
 public:
  static Handle<SpawnKataEnemy> instance;  // taken at start when free

  Template kataEnemy;                // scene: the enemy
  Handle<GameObject> kataWayPoints;  // scene: the path, its children the points
  bool isVictoryPanelOpen = false;
  int noOfKataEnemy = 0;            // scene: enemies still to create
  std::array<int, 4> colorRange{};  // colour-band thresholds, from the first enemy on

  SpawnKataEnemy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &noOfKataEnemy; }
  float creationInterval() const override { return 1; }
  bool waitsForHero() const override { return true; }
};

}  // namespace trevalon
