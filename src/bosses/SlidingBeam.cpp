#include "bosses/SlidingBeam.h"

#include <algorithm>

namespace trevalon {

namespace {

// The share of the remaining way the far end slides in one second's worth of frames.
constexpr float kSlideRate = 5;

}  // namespace

void SlidingBeam::start() {
  lineRend = gameObject()->getComponent<LineRenderer>();
  if (const GameObject* end = endPos.get()) endPosExtendedPos = end->localPosition();
}

void SlidingBeam::slideAndDraw() {
  GameObject* start = startPos.get();
  GameObject* end = endPos.get();
  if (!start || !end) return;
  const Vec3 target = on ? endPosExtendedPos : start->localPosition();
  const float share = std::clamp(kSlideRate * deltaTime(), 0.0f, 1.0f);
  const Vec3 from = end->localPosition();
  end->setLocalPosition(from + (target - from) * share);
  if (LineRenderer* line = lineRend.get()) {
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(0, start->position());
    line->setPosition(1, end->position());
  }
}

}  // namespace trevalon
