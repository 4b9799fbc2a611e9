#pragma once
// The Volca boss once it is set up: it patrols its loop of waypoints at half a unit a second, facing
// where it goes, and every 12 s stops and fires its beams for 6 s while it turns a full circle, so
// that they sweep the field. Each volley is marked on the field 1.5 s before the beams come out.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"
#include "engine/Routine.h"

namespace trevalon {

class VolcaMovement : public Component {
 public:
  Handle<GameObject> wayPoints;  // taken from SpawnVolcaBoss's instance at start
  Handle<GameObject> Laser;      // scene: each child a beam, each beam's first child one more
  int current = 0;               // the waypoint it heads for
  float speed = 0.5f;
  float WPradius = 1;                              // a waypoint this near counts as reached
  std::vector<Handle<GameObject>> pointsToFollow;  // the waypoints, in child order
  Vec3 relPos;                                     // from the boss to its waypoint
  Handle<RigidBody2D> rb;
  Vec2 movement;          // unit direction to the waypoint
  bool isRotate = false;  // the beams fire; the boss stands and turns
  // The look of a volley: marks of the beams' full reach, from the wind-up until the beams go in, and
  // the glow of the boss's core while they are out.
  Handle<GameObject> volleyWarning;
  Handle<GameObject> volleyGlow;

  VolcaMovement();

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // Called by name 3 s after the start and every 12 s after: one volley.
  void CreateLaser();
  Routine LaserRotate();
  void moveCharacter(Vec2 direction);

  static constexpr float kPatrolSpeed = 0.5f;
  static constexpr float kFirstVolley = 3;
  static constexpr float kVolleyPeriod = 12;
  static constexpr float kWindUp = 1.5f;
  static constexpr float kFiring = 6;
  static constexpr float kSweep = 360.0f / 6;  // degrees a second while firing

 private:
  void switchBeams(bool on);

  float sweep_ = 0;              // how far the volleys have turned the boss past its facing, within a turn
  bool volleysStopped_ = false;  // a frame without the hero ends the volleys for good
};

}  // namespace trevalon
