/*
 * Splits the chase in two: update turns the body and stores the heading, and fixedUpdate moves the
 * body along it. The hero is looked up once, at start.
 */
#include "waves/Enamy.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "waves/PathWalk.h"

namespace trevalon {

void Enamy::start() {
  engine().setTargetFrameRate(35);
  rb = gameObject()->getComponent<RigidBody2D>();
  player = engine().findWithTag("Player");
  engine().physics().setLayerCollision(kArmyLayer, kArmyLayer, false);
}

void Enamy::update() {
  GameObject* hero = player.get();
  // Returning here leaves movement untouched, so the physics steps go on using it.
  if (!hero || !hero->activeInHierarchy()) return;
  Vec3 rel = hero->position() - gameObject()->position();
  if (RigidBody2D* body = rb.get()) body->setRotation(facingDegrees(rel));
  movement = unitXY(rel);
}

void Enamy::fixedUpdate() {
  moveCharacter(movement);
}

void Enamy::moveCharacter(Vec2 direction) {
  stepBody(rb.get(), *gameObject(), direction, moveSpeed, deltaTime());
}

}  // namespace trevalon
