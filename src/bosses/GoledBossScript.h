#pragma once
// The Goled level's controller, in place of a wave spawner. After its entry the stone boss shows and
// two endless cycles run side by side: every 6.2 s its hands slam the ground (two wall cracks that
// fade, a camera shake, a vibration), and every 7 s a pattern of warning markers is laid (diamond,
// square, random in turn) whose markers turn into Goled enemies a second later. Once the knives have
// killed the boss and its enemies are gone it plays the level's victory steps.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "waves/VictorySequence.h"

namespace trevalon {

class GoledBossScript : public Component, public VictorySequence {
 public:
  static Handle<GoledBossScript> instance;  // set to itself at start

  // --- set in the scene ---------------------------------------------------------------------------
  Handle<GameObject> goledBoss;      // tagged "GoledBoss"; child 0 its health, 3 and 4 the crack
                                     // anchors, 5 the hands
  Handle<GameObject> goledEntryObj;  // the entry animation, destroyed once the boss shows
  Handle<GameObject> mainCamera;     // its animator plays the shake
  // Warning patterns are not laid while this many Goled enemies are on the field, so that a fight
  // drawn out for ever does not fill the field without end.
  int maxArmyOnField = 30;

  // --- state --------------------------------------------------------------------------------------
  Template crackPrefab;                                                      // "wallCrack", loaded at start
  Handle<GameObject> leftCrackPos, rightCrackPos;                            // the boss's children 3 and 4
  Handle<GameObject> leftCrack, rightCrack;                                  // the cracks of the latest slam
  Template warningSquare, warningDiamond, warningRandom;                     // loaded at start
  Handle<GameObject> warningDiamondObj, warningSquareObj, warningRandomObj;  // the latest of each
  bool isVictoryPanelOpen = false;  // the won check has started the victory steps

  GoledBossScript();

  void start() override;
  // The won check: the boss has died and neither it nor any Goled enemy is left.
  void update() override;

  Routine goledEntry();
  Routine goledHandAnim();
  Routine makeDiamondWarningsObjects();
  Routine makeSquareWarningsObjects();
  Routine makeRandomWarningsObjects();
  // Fades both cracks of the latest slam from their alpha now to `aValue` over `aTime` seconds.
  Routine FadeTo(float aValue, float aTime);

 private:
  Routine layWarnings(const Template& pattern, Handle<GameObject>& latest, const char* next);
  // Takes away the patterns laid before whose enemies have all gone.
  void clearSpentPatterns();

  std::vector<Handle<GameObject>> laidPatterns_;
};

}  // namespace trevalon
