/*
 * Records the object's positions in lateUpdate and draws them as one line, newest first. Points
 * are added in time order, so expiry needs to look only at the front.
 */
#include "engine/TrailRenderer.h"

#include "engine/Engine.h"

namespace trevalon {

void TrailRenderer::lateUpdate() {
  const double now = engine().clock().time;
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  const Vec3 here = gameObject()->position();
  // Distance is measured from the last stored point, so slow movement adds up: at 0.02 a frame and
  // a minimum of 0.05, the third frame stores one.
  if (emitting && (points_.empty() || distance(points_.back().position, here) >= minVertexDistance)) {
    points_.push_back({here, now});
  }
}

void TrailRenderer::appendCommands(const WorldView& view, DrawList& list) const {
  if (points_.empty()) return;
  DrawCommand c{DrawCommand::Kind::Line};
  LineCommand& l = c.line;
  // From the object itself back to the oldest point, so the trail never lags behind its head.
  l.points.reserve(points_.size() + 1);
  l.points.push_back(view.toCanvas(gameObject()->position()));
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    const Vec2 p = view.toCanvas(it->position);
    if (p != l.points.back()) l.points.push_back(p);
  }
  if (l.points.size() < 2) return;
  l.width = view.toPixels(width);
  l.color = startColor;
  l.endColor = endColor;
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon
