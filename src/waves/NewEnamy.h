#pragma once
// The follow wave: enemies that chase the hero, each with one of two sprites coloured by its health
// band and drawn above the ones before it. It counts with the carried follow-enemy count and the
// level's total; the level is won once nothing is left on the field or still to come.

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

class NewEnamy : public ArmySpawner {
 public:
  static Handle<NewEnamy> instance;  // taken at start when free

  Template Enamy;  // scene: the enemy
  float enamyWidth = 1;
  float enamyHeight = 1;
  std::vector<std::string> enemyImage;       // scene: sprites "MaskEnemy" and "Pakya"
  std::vector<std::string> enemyColorImage;  // scene: bands 0-3 of "MaskEnemy", then of "Pakya"
  int randomImageNum = 0;                    // 0 or 1, drawn every frame
  bool isVictoryPanelOpen = false;
  std::array<int, 4> colorRange{};
  float timeCounter = 0;     // scene: the script timer
  Handle<GameObject> enemy;  // the enemy created last

  NewEnamy();

  void start() override;
  void update() override;
  void makeNewEnamy() override;

 protected:
  int* enemyCount() override;
  float creationInterval() const override { return 1.5f; }
  bool waitsForHero() const override { return true; }
  void countCreated() override;
};

}  // namespace trevalon
