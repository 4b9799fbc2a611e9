#pragma once
// Sends in a fixed number of knife enemies, the first after a script timer, then one per interval
// while the hero is up. A dying knife enemy drops a knife for the hero to collect.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class SwapnKnifeEnemy : public Component {
 public:
  static Handle<SwapnKnifeEnemy> instance;  // the newest spawner to start

  Template EnamyPrefab;
  std::array<int, 4> colorRange{};           // the colour-band thresholds, refilled at each creation
  std::array<int, 2> randomHardness{};       // lowest health, exclusive upper bound
  int randomImageNum = 0;                    // into `enemyImage`
  std::vector<std::string> enemyImage;       // plain sprites
  std::vector<std::string> enemyColorImage;  // 0-3 "MaskEnemy" by band, 4-7 "Pakya"
  int numberOfEnemy = 0;                     // still to create; the won check waits for 0
  int timeCounter = 0;                       // seconds before the first enemy
  int coroutingTime = 0;                     // seconds between enemies

  void start() override;

  Routine waitScriptTimer(int waittime);
  Routine WaitAndCreateEnemy(int waitTime);
  void makeNewEnamy();
};

}  // namespace trevalon
