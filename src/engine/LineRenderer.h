#pragma once
// A line through a list of points (beams, warning lines): width, a colour at each end, and a dash
// pattern that a texture offset scrolls along the line.

#include <vector>

#include "engine/WorldDraw.h"

namespace trevalon {

class LineRenderer : public WorldRenderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: the points are in the object's own space and move with it
  float width = 0.1f;         // world units
  Color startColor, endColor;
  float dashLength = 0;     // world units of one dash and of the gap after it; 0 draws a solid line
  float textureOffset = 0;  // in dash patterns (dash + gap); changing it scrolls the dashes

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }
  // Out-of-range indexes are ignored, as positionCount() bounds them.
  void setPosition(int index, Vec3 p);
  void setColor(Color c) { startColor = endColor = c; }

  void appendCommands(const WorldView& view, DrawList& list) const override;
};

}  // namespace trevalon
