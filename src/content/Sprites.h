#pragma once
// The game's pictures, painted in code: heroes, knives, enemies, gates, backgrounds and a few plain
// shapes, registered by name so renderers and images find them.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/PixelCanvas.h"

namespace trevalon {

class Resources;

void registerSprites(Resources& resources);

// Registers a picture painted by `recipe` in a canvas of w x h recipe units, drawn `worldSize` large.
void addSprite(Resources& resources, std::string name, int w, int h, Vec2 worldSize,
               std::function<void(PixelCanvas&)> recipe);

}  // namespace trevalon
