#pragma once
// The Meltor fight: a molten head with two hands at the top of the field. The hands land one after
// the other and the head comes down between them; then, endlessly, a slanted phase (two fire beams
// to the left and the right, each outlined by a warning line 2 s before it burns) and a straight
// phase (one beam down the middle), the mouth open while the beams burn and the hands beating in
// between. One whole cycle lasts 30 s. The level's wave spawner sends the Meltor army; the knives'
// hit resolver ends the fight.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/Slider.h"

namespace trevalon {

class MeltorBoss : public Component {
 public:
  static Handle<MeltorBoss> instance;  // taken at start when none is live

  // --- scene settings -------------------------------------------------------------------------------
  Handle<GameObject> leftHand, rightHand;  // "MeltorLeftHand", "MeltorRightHand", each with an animator
  Handle<GameObject> head;                 // with an animator; its first child's second child is the jaw
  Handle<GameObject> monsterSlider;        // the progress bar's object, hidden once the bar is full
  Handle<GameObject> mainCamera;           // its animator shakes the view while the boss dies
  Template cloudParticle;                  // the puff where a hand lands
  Handle<GameObject> laserRendererLeft, laserRendererRight, laserRendererStraight;  // warning lines
  Template glowFire;                                                                // the mouth's glow
  Handle<GameObject> fireGunLeft, fireGunRight, fireGunStraight;                    // the fire beams

  // --- state ----------------------------------------------------------------------------------------
  Handle<GameObject> glowingFire;  // the mouth's glow, made once from glowFire
  Handle<GameObject> jaw;          // taken from the head at start
  Handle<ui::Slider> slider;       // the level's progress bar
  bool makeHandAnim = false;       // the next slanted phase begins with a hand beat
  bool jawPos = true;              // true: mouth closed

  MeltorBoss();

  void start() override;
  void update() override;

  // --- timed routines -------------------------------------------------------------------------------
  Routine getLeftHand();
  Routine getRightHand();
  Routine getHead();
  Routine startAlternateLaser1();  // the slanted phase, 14 s
  Routine startAlternateLaser2();  // the straight phase, 16 s
  Routine handAnimation();         // 3 s: left, right, left

 private:
  // Puts a hand where it lands, with a puff of cloud under it.
  void landHand(GameObject* hand, float x);
  void openMouthWithGlow();
  GameObject* meltorScale() const;
};

}  // namespace trevalon
