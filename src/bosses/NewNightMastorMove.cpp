/*
 * Two activities share the flag isRotate. update() walks the waypoint loop and turns the body,
 * while a repeating call starts mastorRotate(), which raises the flag for the length of a throw.
 * update() turns the flag into a speed of 0 or 1, and since both its own step and the one in
 * fixedUpdate() use that speed, clearing it halts both.
 */
#include "bosses/NewNightMastorMove.h"

#include "engine/Engine.h"
#include "waves/PathWalk.h"

namespace trevalon {

namespace {

constexpr float kFirstThrow = 4;
constexpr float kThrowPeriod = 12;
constexpr float kLoadingSeconds = 3;
constexpr float kThrowingSeconds = 2;
constexpr float kPatrolSpeed = 1;

}  // namespace

NewNightMastorMove::NewNightMastorMove() {
  registerCall("startAnimation", [this] { startAnimation(); });
  registerRoutine("mastorRotate", [this] { return mastorRotate(); });
}

void NewNightMastorMove::start() {
  rb = gameObject()->getComponent<RigidBody2D>();
  anim = gameObject()->getComponent<Animator>();
  pointsToFollow.clear();
  if (GameObject* path = wayPoints.get())
    for (GameObject* point : path->children()) pointsToFollow.emplace_back(point);
  // Throws begin 4, 16, 28 s after the start. Each takes 3 + 2 = 5 s, which leaves 7 s of patrol
  // and keeps two throws from overlapping.
  invokeRepeating("startAnimation", kFirstThrow, kThrowPeriod);
}

void NewNightMastorMove::update() {
  const int count = static_cast<int>(pointsToFollow.size());
  // Also covers a boss without waypoints: count is then 0, and the list is not indexed.
  if (current < 0 || current >= count) return;
  GameObject& self = *gameObject();
  if (const GameObject* point = pointsToFollow[current].get();
      point && distance(self.position(), point->position()) < WPradius) {
    current = current + 1 < count ? current + 1 : 0;
  }
  const GameObject* point = pointsToFollow[current].get();
  if (!point) return;
  self.setPosition(moveTowards(self.position(), point->position(), speed * deltaTime()));
  relPos = point->position() - self.position();
  if (RigidBody2D* body = rb.get()) body->setRotation(facingDegrees(relPos));
  movement = unitXY(relPos);
  // Set after the move, so a change of isRotate takes effect in the next frame's step.
  speed = isRotate ? 0 : kPatrolSpeed;
}

void NewNightMastorMove::fixedUpdate() {
  moveCharacter(movement);
}

void NewNightMastorMove::moveCharacter(Vec2 direction) {
  stepBody(rb.get(), *gameObject(), direction, speed, deltaTime());
}

void NewNightMastorMove::startAnimation() {
  startRoutine("mastorRotate");
}

Routine NewNightMastorMove::mastorRotate() {
  isRotate = true;
  if (Animator* a = anim.get()) {
    a->setBool("isLoaded", true);
    a->setBool("isThrowing", false);
  }
  co_await WaitForSeconds{kLoadingSeconds};
  if (Animator* a = anim.get()) {
    a->setBool("isLoaded", false);
    a->setBool("isThrowing", true);
  }
  co_await WaitForSeconds{kThrowingSeconds};
  isRotate = false;  // "isThrowing" stays on until the next throw begins
}

}  // namespace trevalon
