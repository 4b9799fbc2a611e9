#include "bosses/GoledMovement.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "waves/PathWalk.h"

namespace trevalon {

namespace {

// The level's hero objects, one per hero in roster order; only the one in play is shown.
constexpr const char* kHeroList = "SelectionPlayerList";

}  // namespace

void GoledMovement::start() {
  rb = gameObject()->getComponent<RigidBody2D>();
  player_ = childAt(engine().find(kHeroList), {prefs().getInt("SelectedPlayerIndex")});
  engine().physics().setLayerCollision(kArmyLayer, kArmyLayer, false);
}

// The roster page last shown is the hero in play only when that hero is unlocked: a player who
// looked at a locked hero's page last would leave the boss chasing a hero that never shows. The
// boss then chases the hero that is shown instead.
GameObject* GoledMovement::chasedHero() {
  GameObject* hero = player_.get();
  if (hero && hero->activeInHierarchy()) return hero;
  if (GameObject* list = engine().find(kHeroList)) {
    for (GameObject* each : list->children()) {
      if (each->activeInHierarchy()) {
        player_ = each;
        return each;
      }
    }
  }
  return nullptr;
}

void GoledMovement::update() {
  GameObject* hero = chasedHero();
  if (!hero) return;
  const Vec3 d = hero->position() - gameObject()->position();
  if (RigidBody2D* body = rb.get()) body->setRotation(facingDegrees(d));
  movement = unitXY(d);
}

void GoledMovement::fixedUpdate() {
  stepBody(rb.get(), *gameObject(), movement, moveSpeed, deltaTime());
}

}  // namespace trevalon
