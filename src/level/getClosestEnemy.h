#pragma once
// A trigger area that pulls enemies together when they touch it: the enemy of the touching kind that
// is nearest the area is set down beside the touching one (the two hero-hunting kinds pull each
// other), and touching bosses are set just below (the Sand monster just above) the contact, or push
// the hero down instead.

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class getClosestEnemy : public Component {
 public:
  std::vector<Handle<GameObject>> getEnemiesRandom;  // the last nearest search of any kind but "Enamy"
  std::vector<Handle<GameObject>> getEnemiesFollow;  // the last search for "Enamy"
  Handle<GameObject> closestEnemy;                   // moved by the last search of any kind but "Enamy"
  Handle<GameObject> closestEnemyF;                  // the "Enamy" moved by the last search

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerStay2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;

  // The nearest object of one tag to this area; nothing when there is none.
  GameObject* getNearEnemy();        // "RandomMoveEnemy"
  GameObject* getNearFollowEnemy();  // "Enamy"
  GameObject* getNearSpeedoEnemy();  // "SpeedoEnemy"
  GameObject* getNearSpeedoEnemy2();
  GameObject* getNearSandArmy();
  GameObject* getNearSooterArmy();
  GameObject* getNearDarcshoArmy();
  GameObject* getNearKataArmy();   // "KataEnemy"
  GameObject* getNearNightArmy();  // "NightMastorArmy"
  GameObject* getNearGoledArmy();
  GameObject* getNearVolcaArmy();
  GameObject* getNearMeltorArmy();

 private:
  GameObject* nearestWithTag(std::string_view tag, std::vector<Handle<GameObject>>& found);
  // The two hunting kinds; true when the touching object is one of them.
  bool pullHunters(Collider2D& other);
  void pullByTable(Collider2D& other);
};

}  // namespace trevalon
