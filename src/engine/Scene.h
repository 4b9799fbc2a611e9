#pragma once
// The build list: scenes by build index and by name, each built in code by a content function.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trevalon {

class Engine;

struct SceneDefinition {
  int buildIndex = -1;  // -1: loadable by name only
  std::string name;
  std::function<void(Engine&)> build;
};

class SceneRegistry {
 public:
  void add(SceneDefinition scene);
  const SceneDefinition* find(int buildIndex) const;
  const SceneDefinition* find(std::string_view name) const;
  const std::vector<SceneDefinition>& all() const { return scenes_; }

 private:
  std::vector<SceneDefinition> scenes_;
};

}  // namespace trevalon
