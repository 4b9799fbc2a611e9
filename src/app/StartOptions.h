#pragma once
// What the window and the sim share when they start a game: settings from the file and --set, and
// the start scene given by build index or name.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Store.h"
#include "platform/services/DesktopServices.h"

namespace trevalon {

struct EngineConfig;
class KeyValueStore;
class Settings;

// Reads the settings file (content/settings.json, or the one in the folder "content.dir" names) and
// applies the KEY=VALUE overrides over it. A key the file does not name is refused. Answers an empty
// text, or one line saying what is wrong.
std::string applySettings(const std::vector<std::string>& assignments, Settings& settings);

// The settings of a recorded session: the settings file's (of the recorded "content.dir") with every
// recorded value over it, a key the file no longer names included.
void applyRecordedSettings(const std::vector<std::pair<std::string, std::string>>& recorded,
                           Settings& settings);

// Writes these values into the save in `folder` (a recorded session's save, into a fresh folder).
// Answers an empty text, or one line saying why not.
std::string writeSave(const std::filesystem::path& folder, const std::vector<StoredEntry>& entries);

// Opens the save in `folder` as the engine's store, holding the folder for as long as the game runs.
// Answers an empty text, or one line saying why not (another game holds the folder, the save cannot
// be opened).
std::string openSave(const std::filesystem::path& folder, EngineConfig& config);

// The exit status of a game that has quit and finished its last commit: a save left behind by
// another program's lock gets a moment more, and if this run's progress still cannot be written, one
// line on `err` says so and the status is kSaveNotWritten.
inline constexpr int kSaveNotWritten = 3;
int finishSave(KeyValueStore& store, std::ostream& err);

// Registers the game's content and puts the desktop services into the engine (the content folder
// is the one the settings name).
DesktopServices startContentAndServices(Engine& engine, DesktopServiceOptions options);

// Requests the start scene, by build index (digits) or by name. Answers an empty text, or one line
// naming the scenes there are.
std::string requestStartScene(Engine& engine, const std::string& scene);

}  // namespace trevalon
