/*
 * Creates named scene objects: a sprite with its draw order and tint, or a parent with one child
 * per path point.
 */
#include "content/WorldBuilder.h"

#include "engine/SpriteRenderer.h"

namespace trevalon::content {

GameObject* spriteObject(Engine& e, std::string name, GameObject* parent, std::string picture, int order,
                         Color tint) {
  GameObject* o = e.createObject(std::move(name), parent);
  auto* r = o->addComponent<SpriteRenderer>(std::move(picture));
  r->sortingOrder = order;
  r->color = tint;
  return o;
}

GameObject* pathObject(Engine& e, std::string name, const std::vector<Vec2>& points) {
  GameObject* parent = e.createObject(std::move(name));
  // Children are created in path order and named from Point0 up; an empty list leaves a parent
  // without children.
  for (size_t i = 0; i < points.size(); ++i) {
    e.createObject("Point" + std::to_string(i), parent)->setPosition(points[i]);
  }
  return parent;
}

std::vector<Handle<GameObject>> childHandles(GameObject* parent) {
  std::vector<Handle<GameObject>> handles;
  for (GameObject* c : parent->children()) handles.emplace_back(c);
  return handles;
}

}  // namespace trevalon::content
