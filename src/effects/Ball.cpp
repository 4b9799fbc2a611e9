#include "effects/Ball.h"

#include <cmath>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"

namespace trevalon {

void Ball::update() {
  // In the object's own space: the step turns with the object (its scale does not stretch it).
  GameObject* self = gameObject();
  const Vec3 step = direction * (speed * deltaTime());
  const float turn = self->rotation() * kDegToRad;
  const float c = std::cos(turn), s = std::sin(turn);
  self->translate({step.x * c - step.y * s, step.x * s + step.y * c, step.z});
}

void Ball::onCollisionEnter2D(const Collision2D& collision) {
  if (firstPointIndex < 0 || size_t(firstPointIndex) >= collision.points.size()) return;
  // Every point of a 2D contact shares the contact's normal.
  const Vec3 n{collision.normal.x, collision.normal.y, 0};
  const float along = direction.x * n.x + direction.y * n.y + direction.z * n.z;
  direction = direction - n * (2 * along);
}

}  // namespace trevalon
