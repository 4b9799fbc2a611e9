#include "app/StartOptions.h"

#include <fmt/format.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/SettingsFile.h"
#include "platform/SqliteStore.h"

namespace trevalon {

std::string applySettings(const std::vector<std::string>& assignments, Settings& settings) {
  for (const auto& a : assignments) {
    const size_t eq = a.find('=');
    if (eq == std::string::npos || eq == 0) return fmt::format("--set takes KEY=VALUE, not \"{}\"", a);
    settings.set(a.substr(0, eq), a.substr(eq + 1));
  }
  // The file fills in what --set did not say.
  const auto file = contentFolder(settings.get("content.dir")) / "settings.json";
  if (auto loaded = loadSettings(file, settings); !loaded.error.empty()) logWarning("{}", loaded.error);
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
  options.contentFolder = contentFolder(engine.settings().get("content.dir"));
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
