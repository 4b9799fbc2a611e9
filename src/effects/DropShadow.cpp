#include "effects/DropShadow.h"

#include "engine/Engine.h"

namespace trevalon {

void DropShadow::start() {
  SpriteRenderer* own = gameObject()->getComponent<SpriteRenderer>();
  spriteRenderer = own;
  if (!own) return;  // nothing drawn, nothing to cast
  GameObject* shadow = engine().createObject("Shadow");
  auto* copy = shadow->addComponent<SpriteRenderer>(own->sprite());
  copy->color = ShadowMaterial;
  copy->sortingLayer = own->sortingLayer;
  copy->sortingOrder = own->sortingOrder - 1;
  shadowGameobject = shadow;
}

void DropShadow::lateUpdate() {
  GameObject* shadow = shadowGameobject.get();
  if (!shadow) return;
  // The first time the shadow is still on its own, so the offset is where it lands in the world;
  // from the next frame on it is under the object and the offset counts from there.
  shadow->setLocalPosition({ShadowOffset.x, ShadowOffset.y, 0});
  shadow->setParent(gameObject(), true);
}

}  // namespace trevalon
