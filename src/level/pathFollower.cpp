#include "level/pathFollower.h"

#include "engine/Math.h"

namespace trevalon {

void pathFollower::start() {
  index = 0;
  GameObject* path = pathParent.get();
  targetPoint = path ? path->child(0) : nullptr;
}

void pathFollower::update() {
  GameObject* target = targetPoint.get();
  if (!target) return;
  GameObject& self = *gameObject();
  self.setPosition(moveTowards(self.position(), target->position(), speed * deltaTime()));
  if (distance(self.position(), target->position()) >= 0.1f) return;
  ++index;
  // Only the first two points are walked; past them the target stays the second.
  if (index <= 1) {
    GameObject* path = pathParent.get();
    targetPoint = path ? path->child(index) : nullptr;
  }
}

}  // namespace trevalon
