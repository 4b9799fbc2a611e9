#pragma once
// The home manager: the home screen's controller, and the carrier of the values a level takes over
// from the home screen that started it (the level number and the enemy totals).
//
// A level scene has no home manager of its own. It reaches the one of the last home scene through
// `instance`, which owns it: once the home scene is gone its plain values stay readable and writable,
// while its handles to home-scene objects test absent.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class HomeUIManager : public Component {
 public:
  // The home manager of the current or the last home scene.
  static std::shared_ptr<HomeUIManager> instance;

  void awake() override;

  // --- carried into a level -----------------------------------------------------------------
  int level = 0;                           // the level the start button started; 0 until then
  int totalEnemy = 0;                      // counted down as a level creates its enemies
  int numOfPlayerFollowEnemy = 0;          // counted down by the spawner of hero-chasing enemies
  int numOFRandomMoveEnemy = 0;            // counted down by the random-mover spawner
  int UpgradeTextOuterKnifesOfPlayer = 0;  // outer-knife upgrade price of the hero on the roster page
  int UpgradeTextOfPlayer = 0;             // attack upgrade price; the home screen's own
  int inum = 0;                            // the last number read by reverseFormatNumber

  // --- home-scene objects (absent in a level) -------------------------------------------------
  Handle<GameObject> mainBackgroundpanel;  // present only while the home scene is up

  // Sets the three totals for a level and answers `totalEnemy`.
  int getTotalEnemyInLevel(int level);
  // The same totals for the stored next level ("gamelevel"), as the home screen's start applies them.
  void computeTotalsFromStoredLevel();

  static std::string FormatNumber(int n);
  // Reads a formatted number, keeps it in `inum` and answers it; 0 for a text that is not one.
  int reverseFormatNumber(std::string_view text);
};

}  // namespace trevalon
