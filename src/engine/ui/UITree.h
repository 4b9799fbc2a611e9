#pragma once
// Walking the UI: the canvases of the scene in drawing order, and the objects of one canvas's tree in
// hierarchy order (parents before children, children by index) with their canvas rects. Routing,
// drawing and lookups all walk the same way, so what is drawn on top is what takes the finger.

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/UIRect.h"

namespace trevalon {
class Engine;
}

namespace trevalon::ui {

class Canvas;

// Every enabled canvas on an active object, bottom first: by sortOrder, then later-created on top.
std::vector<const Canvas*> canvasesInOrder(const Engine& engine);

// Whether `canvas` is drawn over `other`.
bool drawnAbove(const Canvas& canvas, const Canvas& other);

namespace detail {
bool startsOwnCanvas(const GameObject& object);

template <class Visit>
void visitTree(const GameObject& object, const CanvasRect& parentRect, bool isRoot, Visit& visit) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && startsOwnCanvas(object)) return;  // drawn and routed as a canvas of its own
  const UIRect* own = isRoot ? nullptr : object.getComponent<UIRect>();
  const CanvasRect rect = own ? own->placedIn(parentRect) : parentRect;
  visit(object, rect);
  for (const GameObject* child : object.children()) visitTree(*child, rect, false, visit);
}
}  // namespace detail

// Calls visit(const GameObject&, const CanvasRect&) for every active object of the canvas's tree, the
// canvas object first. Objects under a nested canvas belong to that canvas and are skipped.
template <class Visit>
void forEachInTree(const GameObject& canvasObject, Visit&& visit) {
  detail::visitTree(canvasObject, CanvasRect{}, true, visit);
}

}  // namespace trevalon::ui
