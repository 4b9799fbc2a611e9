#pragma once
// Small builders for world objects of the scenes: a sprite object, a path of point objects.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Handle.h"

namespace trevalon::content {

inline constexpr Color kWhite{255, 255, 255, 255};

GameObject* spriteObject(Engine& e, std::string name, GameObject* parent, std::string picture, int order,
                         Color tint = kWhite);
// The point objects of a path, as children of one parent object.
GameObject* pathObject(Engine& e, std::string name, const std::vector<Vec2>& points);
std::vector<Handle<GameObject>> childHandles(GameObject* parent);

}  // namespace trevalon::content
