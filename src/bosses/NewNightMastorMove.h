#pragma once
// The Night Mastor: patrols a loop of waypoints and every 12 s stands still for 5 s to load its
// knives (3 s, the animator switch "isLoaded") and throw them (2 s, "isThrowing"). The knives belong
// to the boss's loading and throwing animations. The level's spawner enables this component a few
// seconds after the boss shows; it is disabled in the scene until then.

#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"
#include "engine/Routine.h"

namespace trevalon {

class NewNightMastorMove : public Component {
 public:
  Handle<GameObject> wayPoints;  // scene: its children, in order, are the patrol waypoints
  int current = 0;               // the waypoint being approached
  float speed = 0.9f;            // then 1 while patrolling and 0 while throwing
  float WPradius = 0.2f;         // a waypoint this close counts as reached
  std::vector<Handle<GameObject>> pointsToFollow;
  Vec3 relPos;  // from the boss to its waypoint
  Handle<RigidBody2D> rb;
  Vec2 movement;  // unit direction towards the waypoint
  Handle<Animator> anim;
  bool isRotate = false;  // loading or throwing

  NewNightMastorMove();

  void start() override;
  void update() override;
  void fixedUpdate() override;

  // Called every 12 s after a first 4 s: one throw.
  void startAnimation();
  Routine mastorRotate();
  void moveCharacter(Vec2 direction);
};

}  // namespace trevalon
