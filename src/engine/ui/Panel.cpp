/*
 * Turns a panel into one Rect command, or into none when the tinted colour is fully transparent.
 */
#include "engine/ui/Panel.h"

#include <algorithm>
#include <cmath>

namespace trevalon::ui {

void Panel::appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const {
  const Color shown = multiply(color, tint);
  if (shown.a == 0) return;
  DrawCommand c{DrawCommand::Kind::Rect};
  c.rect.center = rect.center;
  c.rect.size = rect.size;
  c.rect.color = shown;
  // The smaller axis scale counts: radius 20 at scale (2, -0.5) gives 10.
  c.rect.cornerRadius = cornerRadius * std::min(std::abs(rect.scale.x), std::abs(rect.scale.y));
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon::ui
