#pragma once
// Template members of Engine; included at the end of Engine.h.

namespace trevalon {

template <class F>
void Engine::forEachWithTag(std::string_view tag, F&& visit) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  // A copy, so that a visitor may create, hide or re-tag objects.
  std::vector<GameObject*> snapshot = it->second;
  for (GameObject* o : snapshot) visit(*o);
}

template <class T>
T* Engine::findObjectOfType() const {
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

}  // namespace trevalon
