#pragma once
// The Speedo wave: fast enemies that run the level's two Speedo paths. The level is won once the
// random movers are all out and gone and no Speedo enemy is on the field.

#include <array>

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class SpwanSpeedoEnemy : public ArmySpawner {
 public:
  static Handle<SpwanSpeedoEnemy> instance;  // taken at start when free

  Template Enamy;                       // scene: the enemy
  Handle<GameObject> speedoWayPoints;   // scene: path 1, its children the points
  Handle<GameObject> speedoWayPoints2;  // scene: path 2
  float enamyWidth = 1;                 // local scale of each enemy
  float enamyHeight = 1;
  bool isVictoryPanelOpen = false;
  int noOfSpeedoEnemy = 0;          // scene: enemies still to create
  std::array<int, 4> colorRange{};  // colour-band thresholds, from the first enemy on

  SpwanSpeedoEnemy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override { return &noOfSpeedoEnemy; }
  float creationInterval() const override { return 0.8f; }
  bool waitsForHero() const override { return true; }
};

}  // namespace trevalon
