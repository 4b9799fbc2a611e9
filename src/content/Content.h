#pragma once
// Everything the game's content provides: scenes in their build order, templates and assets at their
// resource paths.

namespace trevalon {

class Engine;

void registerContent(Engine& engine);

}  // namespace trevalon
