#pragma once
// Steers the Goled boss straight at the hero chosen on the roster, turning it to face the hero.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class GoledMovement : public Component {
 public:
  Handle<RigidBody2D> rb;
  Handle<GameObject> player_;  // the hero it chases
  Vec2 movement;               // unit direction to the hero, kept while no hero is in sight
  float moveSpeed = 1;         // scene: units a second

  void start() override;
  void update() override;
  void fixedUpdate() override;

 private:
  GameObject* chasedHero();
};

}  // namespace trevalon
