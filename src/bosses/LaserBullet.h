#pragma once
// A boss's shot: when it starts it turns towards the hero and flies straight at where the hero was,
// on its own velocity, and is gone 3 s later. A shot that finds no hero stays where it was made.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class LaserBullet : public Component {
 public:
  float moveSpeed = 7;  // world units per second
  Handle<RigidBody2D> rb;
  Handle<GameObject> player_;  // the object tagged "Player" at the start
  Vec2 moveDirection;          // the velocity it flies at

  void start() override;
};

}  // namespace trevalon
