/*
 * Moves the boss at `speed` towards targetPoint and, on arrival, picks another child of
 * pathParent.
 */
#include "bosses/ElectrocMove.h"

#include "engine/Engine.h"
#include "engine/Math.h"

namespace trevalon {

Handle<ElectrocMove> ElectrocMove::instance;

void ElectrocMove::start() {
  if (!instance.present()) instance = this;
  entryAnim = gameObject()->getComponent<Animator>();
  index_ = 0;
  GameObject* path = pathParent.get();
  targetPoint = path ? path->child(0) : nullptr;
}

void ElectrocMove::update() {
  index_ = random().range(0, kWaypoints);
  GameObject* target = targetPoint.get();
  if (!target) return;
  GameObject& self = *gameObject();
  self.setPosition(moveTowards(self.position(), target->position(), speed * deltaTime()));
  // Arrival counts from under 0.1 units. If the drawn child is missing the old target stays, and
  // the boss keeps to it until a later draw finds one.
  if (distance(self.position(), target->position()) < kArrival) {
    GameObject* path = pathParent.get();
    if (GameObject* next = path ? path->child(index_) : nullptr) targetPoint = next;
  }
}

}  // namespace trevalon
