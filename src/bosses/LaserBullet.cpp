/*
 * Aims a single time, in start(): direction, rotation and velocity are all set there, and with no
 * update of its own the shot does not follow a hero who moves away afterwards.
 */
#include "bosses/LaserBullet.h"

#include "engine/Engine.h"
#include "waves/PathWalk.h"

namespace trevalon {

namespace {

constexpr float kLife = 3;

}  // namespace

void LaserBullet::start() {
  rb = gameObject()->getComponent<RigidBody2D>();
  player_ = engine().findWithTag("Player");
  const GameObject* hero = player_.get();
  if (!hero) return;
  const Vec3 toHero = hero->position() - gameObject()->position();
  moveDirection = unitXY({toHero.x, toHero.y, 0}) * moveSpeed;
  if (RigidBody2D* body = rb.get()) {
    body->setRotation(facingDegrees(moveDirection));
    body->setVelocity(moveDirection);
  }
  engine().destroy(gameObject(), kLife);
}

}  // namespace trevalon
