/*
 * Turns the current scene into a JSON tree. dumpScene writes the scene's identity and clock, then
 * hands each root to dumpObject, which calls itself for the children, so the nesting follows the
 * object hierarchy. The ordered JSON type keeps keys in the order they are first assigned here.
 */
#include "engine/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/TextSource.h"
#include "engine/Trace.h"

namespace trevalon {

std::string componentTypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; if it fails, the mangled name
  // is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The game's class names, without the namespace.
  for (const std::string_view prefix : {"trevalon::", "(anonymous namespace)::"}) {
    // Removes each occurrence, also inside template arguments: "trevalon::(anonymous
    // namespace)::Foo" ends as "Foo".
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
  }
  return name;
}

namespace {

double rounded(float v) { return Trace::roundTime(v); }

nlohmann::ordered_json dumpObject(const GameObject& o) {
  nlohmann::ordered_json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["layer"] = o.layer();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  const Vec3 p = o.position();
  j["position"] = {rounded(p.x), rounded(p.y), rounded(p.z)};
  j["rotation"] = rounded(o.rotation());
  const Vec3 s = o.lossyScale();
  j["scale"] = {rounded(s.x), rounded(s.y), rounded(s.z)};
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (const auto& c : o.components()) {
    // The first component with text wins; an object without one gets no "text" key.
    if (const auto* text = dynamic_cast<const TextSource*>(c.get()); text && !j.contains("text")) {
      j["text"] = text->text();
    }
    // Both inner pairs begin with a string, so the library builds an object rather than an array
    // of arrays.
    components.push_back({{"type", componentTypeName(*c)}, {"enabled", c->enabled()}});
  }
  j["components"] = std::move(components);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const GameObject* child : o.children()) children.push_back(dumpObject(*child));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

nlohmann::ordered_json dumpScene(const Engine& engine) {
  nlohmann::ordered_json scene;
  const SceneDefinition* active = engine.activeScene();
  scene["scene"] = active ? active->name : "";
  // An index of -1 also fits a scene loadable by name only; the empty name marks no active scene.
  scene["index"] = active ? active->buildIndex : -1;
  scene["frame"] = engine.clock().frameCount;
  scene["t"] = Trace::roundTime(engine.clock().time);
  scene["u"] = Trace::roundTime(engine.clock().unscaledTime);
  nlohmann::ordered_json roots = nlohmann::ordered_json::array();
  for (const GameObject* root : engine.roots()) roots.push_back(dumpObject(*root));
  scene["objects"] = std::move(roots);
  return scene;
}

}  // namespace trevalon
