#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace trevalon {

PixelCanvas rasterize(const SpriteAsset& sprite, float scale) {
  const int w = std::max(1, int(std::lround(float(sprite.width) * scale)));
  const int h = std::max(1, int(std::lround(float(sprite.height) * scale)));
  // The rounded size decides the scale, so the recipe's bounds land on the canvas edges.
  PixelCanvas canvas(w, h, float(w) / float(std::max(sprite.width, 1)));
  if (sprite.recipe) sprite.recipe(canvas);
  return canvas;
}

}  // namespace trevalon
