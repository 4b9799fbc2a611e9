#pragma once
// Resources by case-sensitive path: object templates, and any other kind of asset the content
// registers (sprites, clips, animation controllers…). A missing path answers absent and the caller
// skips its step; the miss is written once as a debug line.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace trevalon {

class Engine;
class GameObject;

// A named recipe that builds an object tree and answers its root.
using Template = std::function<GameObject*(Engine&)>;

class Resources {
 public:
  void addTemplate(std::string path, Template recipe);
  const Template* findTemplate(std::string_view path) const;
  // Every template's path, sorted: for checks that go over all of them.
  std::vector<std::string> templatePaths() const;

  template <class T>
  void add(std::string path, std::shared_ptr<const T> asset) {
    assets_[std::type_index(typeid(T))][std::move(path)] = std::move(asset);
  }
  template <class T>
  std::shared_ptr<const T> find(std::string_view path) const {
    auto kind = assets_.find(std::type_index(typeid(T)));
    if (kind != assets_.end()) {
      auto it = kind->second.find(std::string(path));
      if (it != kind->second.end()) return std::static_pointer_cast<const T>(it->second);
    }
    reportMissing(typeid(T).name(), path);
    return nullptr;
  }

 private:
  void reportMissing(std::string_view kind, std::string_view path) const;

  std::unordered_map<std::string, Template> templates_;
  std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<const void>>> assets_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace trevalon
