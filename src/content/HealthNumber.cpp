#include "content/HealthNumber.h"

#include <string>

#include "engine/Sprite.h"
#include "engine/WorldDraw.h"

namespace trevalon::content {

namespace {

constexpr Color kDigits{255, 255, 255, 255};
constexpr Color kOutline{20, 16, 30, 255};
// The digits' lower part overlaps the picture's top edge a little: a sprite's own margin is clear.
constexpr float kSink = 0.1f;

}  // namespace

TextMesh* addHealthNumber(Engine& engine, GameObject* holder, float bodyTop, float size) {
  GameObject* label = engine.createObject("Health", holder);
  auto* text = label->addComponent<TextMesh>();
  text->characterSize = size;
  text->color = kDigits;
  text->outlineColor = kOutline;
  text->outlineWidth = kHealthNumberOutline * size / kHealthNumberSize;
  text->offset = {0, bodyTop + size * 0.5f - kSink};
  // Spawners keep ordering the numbers among themselves; the layer keeps all of them over the bodies.
  text->sortingLayer = SortingLayer::kForeground;
  text->sortingOrder = 40;
  return text;
}

float spriteTop(const Engine& engine, std::string_view sprite) {
  const auto asset = engine.resources().find<SpriteAsset>(sprite);
  return asset ? asset->worldSize.y / 2 : 0;
}

}  // namespace trevalon::content
