#pragma once
// On the level's main camera: walks the camera along its two-point path and fills the level's
// progress bar at a steady rate of game time. A full bar shows the monster warning for 2 s with its
// sound (boss spawners watch for exactly 100); from 95 on the hero's drag slows. It also mutes the
// level music, on the same object, when music is switched off. The revive countdown and the defeat
// switch it off, which holds both the camera and the bar.

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Slider.h"

namespace trevalon {

class ShowFinalGate : public Component {
 public:
  static Handle<ShowFinalGate> instance;  // taken at every start

  float speed = 3;                        // camera speed, units per second
  Handle<GameObject> pathParent;          // its children are the path points, in order; at least two
  Handle<GameObject> targetPoint;         // the point being approached
  int index = 0;                          // path step counter
  Handle<ui::Slider> slider;              // the level progress bar, 0 to 100
  float value = 0;                        // bar units added per second of game time
  Handle<GameObject> MonsterComing;       // the warning sign shown when the bar is full
  float timer = 0;                        // seconds since the bar became full
  bool playSound = false;                 // the full-bar sound has not played yet
  Handle<AudioSource> mainGameplayMusic;  // the level music, on this object

  void start() override;
  void update() override;

 private:
  void walkCamera();
  void fillBar();
};

}  // namespace trevalon
