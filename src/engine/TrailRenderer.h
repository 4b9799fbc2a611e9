#pragma once
// A fading trail behind a moving object: the positions it passed through in the last `time` seconds
// of game time, drawn as a line from the object back along its path.

#include <deque>

#include "engine/WorldDraw.h"

namespace trevalon {

class TrailRenderer : public WorldRenderer {
 public:
  float time = 0.3f;                 // seconds a passed point stays
  float width = 0.2f;                // world units
  Color startColor;                  // at the object
  Color endColor{255, 255, 255, 0};  // at the oldest point
  float minVertexDistance = 0.05f;   // a new point only once the object has moved this far
  bool emitting = true;              // false: no new points; the old ones still fade out

  void clear() { points_.clear(); }
  size_t pointCount() const { return points_.size(); }

  // Records where the object is and forgets points older than `time`.
  void lateUpdate() override;
  void appendCommands(const WorldView& view, DrawList& list) const override;

 private:
  struct Point {
    Vec3 position;
    double time;
  };
  std::deque<Point> points_;  // oldest first
};

}  // namespace trevalon
