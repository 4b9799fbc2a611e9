#pragma once
// Everything the game's content provides: scenes in their build order, templates and assets at their
// resource paths.

#include <filesystem>
#include <string>

namespace trevalon {

class Engine;

void registerContent(Engine& engine);

// Where the game's content files are (levels, settings, the local remote record): the setting
// "content.dir" when given, else the repository's content folder this build was made from.
std::filesystem::path contentFolder(const std::string& setting = {});

}  // namespace trevalon
