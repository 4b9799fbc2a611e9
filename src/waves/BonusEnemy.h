#pragma once
// The bonus level: patterns of enemies (one enemy or a group) at random places across the field,
// the templates in turn, every enemy with the same health. The level is won once every pattern is
// out and none of its enemies is left.

#include <vector>

#include "engine/Math.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class BonusEnemy : public WaveSpawner {
 public:
  std::vector<Template> prefebpattern;  // scene: the patterns, used in turn
  int numberOfEnemy = 0;                // bonus enemies on the field this frame
  Vec3 newPos;                          // where the last pattern went
  int numofPattent = 0;                 // scene: patterns to create
  int enemyHardness = 0;                // scene: the health of every bonus enemy
  int waitingTime = 0;                  // scene: the script timer, whole seconds
  bool isVictoryPanelOpen = false;
  int noOfEnemy = 0;  // patterns created so far

  BonusEnemy();

  void start() override;
  void update() override;

  Routine BonusEnemyPattern();

 protected:
  void startCreation() override;
};

}  // namespace trevalon
