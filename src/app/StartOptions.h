#pragma once
// What the window and the sim share when they start a game: settings from the file and --set, and
// the start scene given by build index or name.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/DesktopServices.h"

namespace trevalon {

struct EngineConfig;
class Settings;

// Reads the settings file (content/settings.json, or the one in the folder "content.dir" names) and
// applies the KEY=VALUE overrides over it. A key the file does not name is refused. Answers an empty
// text, or one line saying what is wrong.
std::string applySettings(const std::vector<std::string>& assignments, Settings& settings);

// Opens the save in `folder` as the engine's store. Answers an empty text, or one line saying why not.
std::string openSave(const std::filesystem::path& folder, EngineConfig& config);

// Registers the game's content and puts the desktop services into the engine (the content folder
// is the one the settings name).
DesktopServices startContentAndServices(Engine& engine, DesktopServiceOptions options);

// Requests the start scene, by build index (digits) or by name. Answers an empty text, or one line
// naming the scenes there are.
std::string requestStartScene(Engine& engine, const std::string& scene);

}  // namespace trevalon
