#include "bosses/Laser4.h"

namespace trevalon {

void Laser4::start() {
  lineRend1 = gameObject()->getComponent<LineRenderer>();
}

void Laser4::update() {
  LineRenderer* line = lineRend1.get();
  if (!line) return;
  const GameObject* points[] = {startPos[0].get(), endPos[0].get(), startPos[1].get(), endPos[1].get()};
  if (line->positionCount() < 4) line->setPositionCount(4);
  // A corner whose object is gone keeps its last place.
  for (int i = 0; i < 4; ++i)
    if (points[i]) line->setPosition(i, points[i]->position());
}

}  // namespace trevalon
