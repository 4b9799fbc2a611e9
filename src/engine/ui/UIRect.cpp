/*
 * Resolves a rect by climbing to the root or the nearest Canvas object, then placing each UIRect
 * inside the one above it. Nothing is cached, so each call sees the current layout.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace trevalon::ui {

bool CanvasRect::contains(Vec2 p) const {
  return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
}

CanvasRect UIRect::placedIn(const CanvasRect& parent) const {
  const Vec3 own = gameObject() ? gameObject()->localScale() : Vec3{1, 1, 1};
  CanvasRect r;
  r.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
  // The offset takes the parent's scale alone, the size takes both: offset 100 and size 80 under
  // parent scale 2 with own scale 0.5 give a shift of 200 and a width of 80.
  r.center = {parent.center.x + anchoredPosition.x * parent.scale.x,
              parent.center.y + anchoredPosition.y * parent.scale.y};
  // A negative scale mirrors; the rect still covers the same area.
  r.size = {std::abs(size.x * r.scale.x), std::abs(size.y * r.scale.y)};
  return r;
}

CanvasRect UIRect::canvasRect() const {
  return gameObject() ? canvasRectOf(*gameObject()) : CanvasRect{};
}

CanvasRect canvasRectOf(const GameObject& object) {
  if (object.getComponent<Canvas>()) return CanvasRect{};
  const CanvasRect parent = object.parent() ? canvasRectOf(*object.parent()) : CanvasRect{};
  const UIRect* rect = object.getComponent<UIRect>();
  return rect ? rect->placedIn(parent) : parent;
}

}  // namespace trevalon::ui
