#pragma once
// A sprite: a procedural recipe that paints the picture, the pixel size it paints at, and the size a
// sprite renderer shows it at in the world. Content registers sprites by name in Resources
// (resources().add<SpriteAsset>("MaskEnemy", …)); renderers and images refer to them by that name.

#include <functional>

#include "engine/Math.h"
#include "engine/PixelCanvas.h"

namespace trevalon {

struct SpriteAsset {
  std::function<void(PixelCanvas&)> recipe;
  int width = 64, height = 64;  // native pixels: the units the recipe paints in
  Vec2 worldSize{1, 1};         // a renderer's size unless it sets its own
};

// The sprite's picture at `scale` times its native size, at least one pixel each way.
PixelCanvas rasterize(const SpriteAsset& sprite, float scale = 1);

}  // namespace trevalon
