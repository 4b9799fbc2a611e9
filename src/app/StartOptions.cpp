#include "app/StartOptions.h"

#include <fmt/format.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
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

std::string openSave(const std::filesystem::path& folder, EngineConfig& config) {
  auto opened = SqliteStoreBackend::open(folder);
  if (!opened.backend) return fmt::format("cannot open the save in {}: {}", folder.string(), opened.error);
  config.store = std::move(opened.backend);
  return {};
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
