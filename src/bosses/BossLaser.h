#pragma once
// A boss's gun: fires its laser template twice in every cycle of about 5 s. The timer runs from the
// gun's start; between 3 and 4 s into a cycle a shot is loaded, and half a second later it leaves,
// so the first shot comes at about 3.5 s and, the timer still being under 4, a second follows at
// about 4 s. After 5 s the cycle starts over.

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class BossLaser : public Component {
 public:
  Template laserPrefab;         // scene: the shot
  bool isLaserCreated = false;  // a shot is loaded and about to leave
  float timer = 0;              // seconds into the cycle

  BossLaser();

  void start() override;
  void update() override;
  // A gun hidden while its shot was loading loses the shot with its routine; it loads afresh once
  // it is shown again, rather than waiting for that shot for good.
  void onDisable() override;

  Routine setLaser();
  // Not started by the game itself: a scene or an animation may start it to set the gun moving.
  Routine laserAnimation();
  // One shot at the gun, unrotated, gone 3 s later.
  void createLaser();
};

}  // namespace trevalon
