#pragma once
// The chaser: turns towards the hero every frame and runs at it in the physics steps. Once the hero
// is hidden it drifts on along its last heading.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class Enamy : public Component {
 public:
  Handle<GameObject> player;  // the object tagged "Player" when the chaser started
  float moveSpeed = 1;        // distance per second
  Handle<RigidBody2D> rb;
  Vec2 movement;  // heading of the physics step, at most 1 long

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void moveCharacter(Vec2 direction);
};

}  // namespace trevalon
