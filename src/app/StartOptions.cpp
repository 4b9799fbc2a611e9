#include "app/StartOptions.h"

#include <fmt/format.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/services/SettingsFile.h"
#include "platform/SqliteStore.h"

namespace trevalon {

namespace {
// Chooses the content folder, and so the settings file itself: the one setting the file cannot name.
constexpr std::string_view kContentDirSetting = "content.dir";
}  // namespace

std::string applySettings(const std::vector<std::string>& assignments, Settings& settings) {
  std::vector<std::pair<std::string, std::string>> overrides;
  std::string contentDir;
  for (const auto& a : assignments) {
    const size_t eq = a.find('=');
    if (eq == std::string::npos || eq == 0) return fmt::format("--set takes KEY=VALUE, not \"{}\"", a);
    overrides.emplace_back(a.substr(0, eq), a.substr(eq + 1));
    if (overrides.back().first == kContentDirSetting) contentDir = overrides.back().second;
  }
  // The file names every setting there is, with its default; the command line overrides them.
  const auto file = contentFolder(contentDir) / "settings.json";
  Settings fromFile;
  if (auto loaded = loadSettings(file, fromFile); !loaded.error.empty()) {
    logWarning("{}", loaded.error);  // the defaults in the code apply, and no key can be checked
  } else {
    for (const auto& [key, value] : overrides)
      if (key != kContentDirSetting && !fromFile.has(key))
        return fmt::format("--set: no setting \"{}\" (the settings are those of {})", key, file.string());
  }
  settings = std::move(fromFile);
  for (auto& [key, value] : overrides) settings.set(std::move(key), std::move(value));
  return {};
}

void applyRecordedSettings(const std::vector<std::pair<std::string, std::string>>& recorded,
                           Settings& settings) {
  std::string contentDir;
  for (const auto& [key, value] : recorded)
    if (key == kContentDirSetting) contentDir = value;
  Settings fromFile;
  if (auto loaded = loadSettings(contentFolder(contentDir) / "settings.json", fromFile);
      !loaded.error.empty())
    logWarning("{}", loaded.error);
  settings = std::move(fromFile);
  for (const auto& [key, value] : recorded) settings.set(key, value);
}

std::string writeSave(const std::filesystem::path& folder, const std::vector<StoredEntry>& entries) {
  auto opened = SqliteStoreBackend::open(folder);
  if (!opened.backend) return fmt::format("cannot make the save in {}: {}", folder.string(), opened.error);
  if (!entries.empty() && !opened.backend->commit(entries))
    return fmt::format("cannot write the save in {}", folder.string());
  return {};
}

std::string openSave(const std::filesystem::path& folder, EngineConfig& config) {
  SqliteStoreBackend::Options options;
  options.holdFolder = std::chrono::milliseconds(0);  // a second game is refused at once
  auto opened = SqliteStoreBackend::open(folder, options);
  if (!opened.backend) return opened.error;  // it names the folder or the file
  config.store = std::move(opened.backend);
  return {};
}

int finishSave(KeyValueStore& store, std::ostream& err) {
  // Not a frame any more: waiting here costs the player nothing. A slow disk can keep the save's
  // own checkpoint busy for longer than the deadline; its end is waited for first, or the last
  // commits would step aside for it until the progress was reported lost.
  store.settle();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!store.commit() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!store.hasPendingWrites()) return 0;
  err << "trevalon: the save could not be written, so the progress of this run is lost\n";
  return kSaveNotWritten;
}

DesktopServices startContentAndServices(Engine& engine, DesktopServiceOptions options) {
  registerContent(engine);
  options.contentFolder = contentFolder(engine.settings().get(kContentDirSetting));
  return installDesktopServices(engine, options);
}

std::string requestStartScene(Engine& engine, const std::string& scene) {
  const bool byIndex = !scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos;
  const bool found =
      byIndex ? scene.size() <= 3 && engine.loadScene(std::stoi(scene)) : engine.loadScene(scene);
  if (found) return {};
  std::string known;
  for (const auto& s : engine.scenes().all()) {
    known += known.empty() ? "" : ", ";
    known += s.buildIndex >= 0 ? fmt::format("{} ({})", s.name, s.buildIndex) : s.name;
  }
  return fmt::format("--scene: no scene \"{}\" in this build (there are: {})", scene, known);
}

}  // namespace trevalon
