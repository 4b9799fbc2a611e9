/*
 * Turns a list of points into a single canvas line command.
 */
#include "engine/LineRenderer.h"

#include "engine/GameObject.h"

namespace trevalon {

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

void LineRenderer::appendCommands(const WorldView& view, DrawList& list) const {
  // One visible end is enough to draw; the line is skipped only when both are fully transparent.
  if (positions.size() < 2 || (startColor.a == 0 && endColor.a == 0)) return;
  const GameObject& o = *gameObject();
  DrawCommand c{DrawCommand::Kind::Line};
  LineCommand& l = c.line;
  l.points.reserve(positions.size());
  for (Vec3 p : positions) l.points.push_back(view.toCanvas(useWorldSpace ? p : o.transformPoint(p)));
  // Not multiplied by the object's scale, even when the points are in object space.
  l.width = view.toPixels(width);
  l.color = startColor;
  l.endColor = endColor;
  l.dashLength = view.toPixels(dashLength);
  l.textureOffset = textureOffset;
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon
