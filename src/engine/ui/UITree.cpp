/*
 * Gathers the enabled canvases from the scene's roots down and sorts them for drawing, bottom
 * first.
 */
#include "engine/ui/UITree.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace trevalon::ui {

namespace {

void collectCanvases(const GameObject& object, std::vector<const Canvas*>& out) {
  // An inactive object hides its whole subtree, while a disabled canvas leaves out only itself:
  // canvases nested below it are still collected.
  if (!object.activeInHierarchy()) return;
  if (const Canvas* c = object.getComponent<Canvas>(); c && c->enabled()) out.push_back(c);
  for (const GameObject* child : object.children()) collectCanvases(*child, out);
}

}  // namespace

bool detail::startsOwnCanvas(const GameObject& object) {
  return object.getComponent<Canvas>() != nullptr;
}

bool drawnAbove(const Canvas& canvas, const Canvas& other) {
  if (canvas.sortOrder != other.sortOrder) return canvas.sortOrder > other.sortOrder;
  return canvas.gameObject()->creationOrder() > other.gameObject()->creationOrder();
}

std::vector<const Canvas*> canvasesInOrder(const Engine& engine) {
  std::vector<const Canvas*> canvases;
  for (const GameObject* root : engine.roots()) collectCanvases(*root, canvases);
  // The arguments are swapped on purpose: a comes before b when b is drawn above it, which puts
  // the topmost canvas last.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return drawnAbove(*b, *a); });
  return canvases;
}

}  // namespace trevalon::ui
