/*
 * Draws a jagged line by laying random sideways offsets over the straight line between two
 * objects. redraw() changes the offsets on a timer, follow() applies them every frame while the
 * line is on, and the glow line then takes the same positions.
 */
#include "bosses/Electric.h"

#include "engine/Engine.h"

namespace trevalon {

void Electric::start() {
  lineRend = gameObject()->getComponent<LineRenderer>();
  for (const Handle<LineRenderer>& each : {lineRend, glowRend}) {
    if (LineRenderer* line = each.get()) {
      line->useWorldSpace = true;
      line->setPositionCount(kPoints);
    }
  }
  redraw();
}

void Electric::update() {
  LineRenderer* line = lineRend.get();
  LineRenderer* glow = glowRend.get();
  if (glow) glow->setEnabled(line && line->enabled());
  // A line that is off shows nothing: no kinks to draw.
  if (!line || !line->enabled()) return;
  timer += deltaTime();
  if (timer > timerTimeOut) {
    timer = 0;
    redraw();
  }
  follow(*line);
  if (glow) glow->positions = line->positions;
}

void Electric::redraw() {
  // The first and last points are skipped and keep their zero offset, which ties the line to its
  // ends.
  for (int i = 1; i + 1 < kPoints; ++i) offsets_[i] = random().range(-amplitude, amplitude);
}

void Electric::follow(LineRenderer& line) const {
  const GameObject* from = startPos.get();
  const GameObject* to = endPos.get();
  if (!from || !to) return;
  const Vec3 a = from->position(), b = to->position();
  const Vec3 along = b - a;
  const float length = along.length();
  // The direction turned a quarter and scaled to length 1: along (3, 4) gives (-0.8, 0.6). Ends
  // that coincide give a zero vector instead of a division by zero.
  const Vec3 side = length > 0 ? Vec3{-along.y / length, along.x / length, 0} : Vec3{};
  for (int i = 0; i < kPoints; ++i) {
    const float share = static_cast<float>(i) / (kPoints - 1);
    line.setPosition(i, a + along * share + side * offsets_[i]);
  }
}

}  // namespace trevalon
