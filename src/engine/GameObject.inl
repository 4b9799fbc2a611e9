#pragma once
// Template members of GameObject; included at the end of GameObject.h.

#include "engine/Component.h"

namespace trevalon {

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  attachComponent(std::move(component), handlerMaskOf<T>());
  return raw;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = getComponent<T>()) return own;
  for (GameObject* c : children_)
    if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (T* t : getComponents<T>()) found.push_back(t);
  for (GameObject* c : children_)
    for (T* t : c->getComponentsInChildren<T>(includeInactive)) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace trevalon
