#pragma once
// The revive panel, shown after the hero's first death in a level: a 3 s countdown, after a 0.5 s
// pause, during which the revive button may buy the hero back with a rewarded advert. When it runs
// out the hero is gone and the defeat panel shows.

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace trevalon {

class RevivePanel : public Component {
 public:
  static Handle<RevivePanel> instance;  // taken at start, if free

  Handle<GameObject> outertRingImage;  // its image's fill shows the time left
  Handle<GameObject> defeatPanel;      // the level's defeat panel
  float timeCounter = 3;               // seconds left
  float maxTime = 3;                   // the full countdown
  Handle<ui::Text> timerText;          // the countdown number
  bool clickForAds = false;            // a revive was granted: the countdown stops
  bool playSound = true;               // the defeat sounds may still play

  RevivePanel();

  void start() override;
  void update() override;

  // One step of the countdown; a new one is started every frame, so one matures every frame.
  Routine reviveTimer();
  // The revive advert paid: the hero is brought back on the next frame (UIScript::revivedPlayer).
  void grantRevive();
};

// Steps the revive countdown and the final defeat share.

// Hides the monster and boss warnings and the boss info panel, each where the level has them.
void hideBossWarnings(Engine& engine);
// Holds or lets go of the camera and the progress bar (ShowFinalGate on the main camera).
void setFinalGateRunning(Engine& engine, bool running);
// The level's counters go, the title animates, the defeat sounds play once (as long as `playSound`
// is set, which this clears) and the defeat panel shows with its sound switched as the player chose.
void presentDefeatPanel(Engine& engine, bool& playSound);

}  // namespace trevalon
