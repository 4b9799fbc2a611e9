#pragma once
// The Electroc boss's body and its lightning. It spins while the boss drifts, and every 8 s, once
// its entry is over, stops, straightens and fires a pair of beams for 3 s: the straight pair and the
// crossing pair in turn. The pair about to fire is marked on the field while the boss winds up.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class ElectrocBoss : public Component {
 public:
  // --- set in the scene: the four beams, hidden until the entry ends. Each beam's first child draws
  // it; that child's own first child is what the hero dies on.
  Handle<GameObject> leftBeamObj, rightBeamObj;            // the straight pair
  Handle<GameObject> crossLeftBeamObj, crossRightBeamObj;  // the crossing pair
  // The marks of each pair, shown while the boss winds up to fire it.
  Handle<GameObject> straightWarning, crossWarning;

  // --- state ---------------------------------------------------------------------------------
  Handle<LineRenderer> leftBeam, rightBeam, crossBeamLeft, crossBeamRight;  // taken when the entry ends
  Handle<RigidBody2D> rb;
  Vec3 setRotation;       // the orientation held while firing
  bool isRotate = false;  // the beams fire; the boss stands and does not spin
  int counter = 0;        // volleys started

  ElectrocBoss();

  void start() override;
  void update() override;

  // A volley: the wind-up, then the beams (called by name, every 8 s).
  void StartRotate();
  Routine WaitingTime();
  void Straight();
  void CrissCross();
  void rotateFalse();

  static constexpr float kInfoPanelDelay = 3;
  static constexpr float kEntryLength = 4.5f;
  static constexpr float kFirstVolley = 3;  // after the entry
  static constexpr float kVolleyPeriod = 8;
  static constexpr float kWindUp = 2;
  static constexpr float kFiring = 3;
  static constexpr float kSpin = 360.0f / 3;  // degrees a second
  static constexpr float kDriftSpeed = 1;

 private:
  void endEntry();
};

}  // namespace trevalon
