/*
 * Moves an enemy along its waypoints in two places: update steps the object towards the target and
 * derives facing and heading, and fixedUpdate moves the body along that heading. start must have
 * filled pointsToFollow first; an empty path fails update's index test and the enemy stays put.
 */
#include "waves/PathWalk.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace trevalon {

float facingDegrees(Vec3 toTarget) {
  // atan2 measures from the x axis, and 90 is added so that heading straight down gives -90 + 90 =
  // 0 degrees.
  return std::atan2(toTarget.y, toTarget.x) * 57.29578f + 90;
}

Vec2 unitXY(Vec3 v) {
  float length = v.length();
  if (length <= 0.00001f) return {};
  // A z offset shortens the result: (3, 0, 4) has length 5 and gives (0.6, 0).
  return (v / length).xy();
}

void stepBody(RigidBody2D* rb, const GameObject& self, Vec2 direction, float speed, float step) {
  if (rb) rb->movePosition(self.position().xy() + direction * speed * step);
}

void PathWalk::start() {
  wayPoints = publishedPath();
  rb = gameObject()->getComponent<RigidBody2D>();
  pointsToFollow.clear();
  if (GameObject* path = wayPoints.get())
    for (GameObject* point : path->children()) pointsToFollow.emplace_back(point);
  current = order_ == Order::Sequential ? 0 : random().range(0, static_cast<int>(pointsToFollow.size()));
  engine().physics().setLayerCollision(kArmyLayer, kArmyLayer, false);
}

int PathWalk::nextIndex() {
  int count = static_cast<int>(pointsToFollow.size());
  // A random draw may name the current point again.
  if (order_ == Order::Random) return random().range(0, count);
  return current + 1 < count ? current + 1 : 0;
}

void PathWalk::update() {
  if (needsHero_ && !engine().findWithTag("Player")) return;
  if (current < 0 || current >= static_cast<int>(pointsToFollow.size())) return;
  GameObject& self = *gameObject();
  GameObject* target = pointsToFollow[current].get();
  if (target && distance(self.position(), target->position()) < WPradius) {
    // The index test above guarantees at least one point to pick from.
    current = nextIndex();
    target = pointsToFollow[current].get();
  }
  if (!target) return;
  Vec3 goal = target->position();
  self.setPosition(moveTowards(self.position(), goal, speed * deltaTime()));
  relPos = goal - self.position();
  if (RigidBody2D* body = rb.get()) body->setRotation(facingDegrees(relPos));
  movement = unitXY(relPos);
}

void PathWalk::fixedUpdate() {
  moveCharacter(movement);
}

void PathWalk::moveCharacter(Vec2 direction) {
  stepBody(rb.get(), *gameObject(), direction, speed, deltaTime());
}

}  // namespace trevalon
