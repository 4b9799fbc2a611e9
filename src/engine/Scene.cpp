/*
 * Keeps scenes in the order added, one per name, and finds them by linear scan.
 */
#include "engine/Scene.h"

namespace trevalon {

void SceneRegistry::add(SceneDefinition scene) {
  for (auto& existing : scenes_) {
    if (existing.name == scene.name) {
      existing = std::move(scene);
      return;
    }
  }
  scenes_.push_back(std::move(scene));
}

const SceneDefinition* SceneRegistry::find(int buildIndex) const {
  // Scenes loadable by name only carry -1, so find(-1) would otherwise answer the first of them.
  if (buildIndex < 0) return nullptr;
  for (const auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneDefinition* SceneRegistry::find(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace trevalon
