#pragma once
// What the window and the sim share when they start a game: settings from the file and --set, and
// the start scene given by build index or name.

#include <string>
#include <vector>

namespace trevalon {

class Engine;
class Settings;

// Reads the settings file (content/settings.json, or the file "content.dir" names) and applies the
// KEY=VALUE overrides over it. Answers an
// empty text, or one line saying what is wrong.
std::string applySettings(const std::vector<std::string>& assignments, Settings& settings);

// Requests the start scene, by build index (digits) or by name. Answers an empty text, or one line
// naming the scenes there are.
std::string requestStartScene(Engine& engine, const std::string& scene);

}  // namespace trevalon
