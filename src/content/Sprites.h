#pragma once
// The game's pictures, painted in code: heroes, knives, enemies, gates, backgrounds and a few plain
// shapes, registered by name so renderers and images find them.

namespace trevalon {

class Resources;

void registerSprites(Resources& resources);

}  // namespace trevalon
