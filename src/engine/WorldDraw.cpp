/*
 * Builds a frame's draw list by walking the object tree from the engine's roots, sorting the
 * renderers it finds and letting each append its commands. The screen pass then appends to the
 * same list, which places its commands after the world's.
 */
#include "engine/WorldDraw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"

namespace trevalon {

namespace {

struct Queued {
  const WorldRenderer* renderer;
  uint64_t objectOrder;
  size_t componentIndex;
};

void collect(const GameObject& object, std::vector<Queued>& out) {
  // An inactive object ends the walk here, so its children are not visited either.
  if (!object.activeInHierarchy()) return;
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    const auto* r = dynamic_cast<const WorldRenderer*>(components[i].get());
    if (r && r->enabled()) out.push_back({r, object.creationOrder(), i});
  }
  for (const GameObject* child : object.children()) collect(*child, out);
}

}  // namespace

int sortingLayerId(std::string_view name) {
  if (name == "Background") return SortingLayer::kBackground;
  if (name == "Foreground") return SortingLayer::kForeground;
  if (name == "Effects") return SortingLayer::kEffects;
  return SortingLayer::kDefault;
}

void buildWorldDrawList(const Engine& engine, DrawList& list) {
  const Camera* camera = Camera::main(engine);
  // The list keeps its own clear colour in this case, and buildFrameDrawList still runs the screen
  // pass.
  if (!camera) return;
  list.clear = camera->backgroundColor;
  const WorldView view = camera->view();  // the shake moves the view, so it moves only the world

  std::vector<Queued> queue;
  for (const GameObject* root : engine.roots()) collect(*root, queue);
  // The layer outranks the order: layer 0 with order 5 comes before layer 1 with order -3.
  // std::sort may reorder equal elements, so creation order and component index break the
  // remaining ties.
  std::sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
    if (a.renderer->sortingLayer != b.renderer->sortingLayer)
      return a.renderer->sortingLayer < b.renderer->sortingLayer;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder)
      return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.objectOrder != b.objectOrder) return a.objectOrder < b.objectOrder;
    return a.componentIndex < b.componentIndex;
  });
  list.commands.reserve(list.commands.size() + queue.size());
  for (const Queued& q : queue) q.renderer->appendCommands(view, list);
}

DrawList buildFrameDrawList(const Engine& engine, const ScreenPass& screenPass) {
  DrawList list;
  buildWorldDrawList(engine, list);
  if (screenPass) screenPass(engine, list);
  return list;
}

}  // namespace trevalon
