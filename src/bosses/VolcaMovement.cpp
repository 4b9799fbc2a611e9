/*
 * Patrol and volleys meet in isRotate. LaserRotate() raises it while the beams are out; update()
 * answers by setting the speed to 0 and adding to sweep_, the angle laid on top of the facing
 * towards the waypoint. The boss thus stands and turns, then walks on along the same loop. Beams
 * and their colliders live in two separate hierarchies matched by child index.
 */
#include "bosses/VolcaMovement.h"

#include <cmath>

#include "bosses/SpawnVolcaBoss.h"
#include "bosses/lightsaberVolca.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "waves/PathWalk.h"

namespace trevalon {

namespace {

// The collider of the beam at `index`: the boss's second child holds one per beam.
PolygonCollider2D* beamCollider(GameObject& boss, int index) {
  GameObject* beams = boss.child(1);
  GameObject* beam = beams ? beams->child(index) : nullptr;
  return beam ? beam->getComponent<PolygonCollider2D>() : nullptr;
}

void switchSaber(GameObject* o, bool on) {
  if (auto* saber = o ? o->getComponent<lightsaberVolca>() : nullptr) saber->on = on;
}

}  // namespace

VolcaMovement::VolcaMovement() {
  registerCall("CreateLaser", [this] { CreateLaser(); });
  registerRoutine("LaserRotate", [this] { return LaserRotate(); });
}

void VolcaMovement::start() {
  if (SpawnVolcaBoss* spawner = SpawnVolcaBoss::instance.get()) wayPoints = spawner->volcaWayPoints;
  rb = gameObject()->getComponent<RigidBody2D>();
  pointsToFollow.clear();
  if (GameObject* path = wayPoints.get())
    for (GameObject* point : path->children()) pointsToFollow.emplace_back(point);
  engine().physics().setLayerCollision(kArmyLayer, kArmyLayer, false);
  invokeRepeating("CreateLaser", kFirstVolley, kVolleyPeriod);
  const int beams = Laser.get() ? Laser.get()->childCount() : 0;
  // Colliders start switched off, in step with beams that have not fired yet; switchBeams() turns
  // them on with the first volley.
  for (int i = 0; i < beams; ++i)
    if (PolygonCollider2D* collider = beamCollider(*gameObject(), i)) collider->setEnabled(false);
}

void VolcaMovement::update() {
  GameObject& self = *gameObject();
  const int count = static_cast<int>(pointsToFollow.size());
  if (current >= 0 && current < count) {
    GameObject* target = pointsToFollow[current].get();
    if (target && distance(self.position(), target->position()) < WPradius) {
      current = current + 1 < count ? current + 1 : 0;
      target = pointsToFollow[current].get();
    }
    if (target) {
      const Vec3 goal = target->position();
      self.setPosition(moveTowards(self.position(), goal, speed * deltaTime()));
      relPos = goal - self.position();
      movement = unitXY(relPos);
      // While it fires it turns on past its facing; a volley's full turn brings it back to it.
      if (isRotate) sweep_ = std::fmod(sweep_ + kSweep * deltaTime(), 360.0f);
      if (RigidBody2D* body = rb.get()) body->setRotation(facingDegrees(relPos) + sweep_);
    }
  }
  speed = isRotate ? 0 : kPatrolSpeed;
  // The flag is tested first, so once the volleys have been cancelled the search by tag is no
  // longer made each frame.
  if (!volleysStopped_ && !engine().findWithTag("Player")) {
    cancelInvoke("CreateLaser");
    volleysStopped_ = true;
  }
}

void VolcaMovement::fixedUpdate() {
  moveCharacter(movement);
}

void VolcaMovement::moveCharacter(Vec2 direction) {
  stepBody(rb.get(), *gameObject(), direction, speed, deltaTime());
}

void VolcaMovement::CreateLaser() {
  startRoutine("LaserRotate");
}

// A volley lasts 1.5 + 6 = 7.5 s of the 12 s period, so it is over 4.5 s before the next one is
// marked.
Routine VolcaMovement::LaserRotate() {
  setShown(volleyWarning, true);
  co_await WaitForSeconds{kWindUp};
  switchBeams(true);
  isRotate = true;
  setShown(volleyGlow, true);
  co_await WaitForSeconds{kFiring};
  switchBeams(false);
  isRotate = false;
  setShown(volleyGlow, false);
  setShown(volleyWarning, false);
}

void VolcaMovement::switchBeams(bool on) {
  GameObject* laser = Laser.get();
  if (!laser) return;
  // Index i picks the same beam twice: its line under Laser and its collider under the boss's
  // second child. The children of both must stay in the same order.
  for (int i = 0; i < laser->childCount(); ++i) {
    GameObject* beam = laser->child(i);
    switchSaber(beam, on);
    switchSaber(beam->child(0), on);
    if (PolygonCollider2D* collider = beamCollider(*gameObject(), i)) collider->setEnabled(on);
  }
}

}  // namespace trevalon
