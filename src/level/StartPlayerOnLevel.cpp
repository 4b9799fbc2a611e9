/*
 * Moves the object toward points[current] each frame; past the last waypoint, or with none, it
 * does nothing.
 */
#include "level/StartPlayerOnLevel.h"

#include "engine/Math.h"

namespace trevalon {

void StartPlayerOnLevel::update() {
  if (current < 0 || current >= static_cast<int>(points.size())) return;
  GameObject* self = gameObject();
  GameObject* point = points[static_cast<size_t>(current)].get();
  if (!point) return;
  // Advancing before the move starts the next leg in the same frame.
  if (distance(self->position(), point->position()) < wpradius) ++current;
  if (current >= static_cast<int>(points.size())) return;
  point = points[static_cast<size_t>(current)].get();
  if (!point) return;
  self->setPosition(moveTowards(self->position(), point->position(), speed * deltaTime()));
}

void StartPlayerOnLevel::movePlayer() {
  points = points1;
  // Reset, because current may stand past the end after the first walk.
  current = 0;
}

}  // namespace trevalon
