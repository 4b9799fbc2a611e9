#pragma once
// Sends in the level's random movers, one every 1.5 s while the hero is up, as many as the home
// screen carried in; each also counts off the level's enemy total.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class CretaeRandomMoveEnemy : public Component {
 public:
  static Handle<CretaeRandomMoveEnemy> instance;  // taken at start when free

  Template enemyPrefeb;
  Handle<GameObject> wayPoints;              // its children: the random movers' waypoints
  int randomImageNum = 0;                    // into `enemyImage`; 0 or 1, drawn every frame
  int index_ = 0;                            // enemies created
  std::vector<std::string> enemyImage;       // plain sprites
  std::vector<std::string> enemyColorImage;  // 0-3 "MaskEnemy" by band, 4-7 "Pakya"
  std::array<int, 2> randomHardness{};       // lowest health, exclusive upper bound
  std::array<int, 4> colorRange{};           // the colour-band thresholds, refilled at each creation
  Handle<GameObject> enemy;                  // the enemy created last

  void start() override;
  void update() override;

  Routine WaitAndCreateEnemy(float waitTime);
  void newRandomMoveEnemy();
};

}  // namespace trevalon
