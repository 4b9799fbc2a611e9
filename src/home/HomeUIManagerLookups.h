#pragma once
// Small steps the home manager takes on home-scene objects it may no longer have: each does nothing
// when its object is absent (a carried home manager in a level, a scene without that part).

#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace trevalon::home_lookups {

inline bool shown(const Handle<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

inline void setText(const Handle<ui::Text>& text, std::string value) {
  if (ui::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace trevalon::home_lookups
