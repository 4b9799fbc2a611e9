#include "content/Content.h"

#include "content/DarcshoLevel.h"
#include "content/DemoScene.h"
#include "content/ElectrocLevel.h"
#include "content/EnemyTemplates.h"
#include "content/GoledLevel.h"
#include "content/GoledLooks.h"
#include "content/HomeScene.h"
#include "content/LevelPanels.h"
#include "content/LevelScene.h"
#include "content/LevelTable.h"
#include "content/MeltorLevel.h"
#include "content/NightMastorLevel.h"
#include "content/RosterCarousel.h"
#include "content/SandboxScene.h"
#include "content/Sounds.h"
#include "content/SplashScene.h"
#include "content/Sprites.h"
#include "content/VolcaLevel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "level/ReviveGrace.h"

namespace trevalon {

std::filesystem::path contentFolder(const std::string& setting) {
  return setting.empty() ? std::filesystem::path(TREVALON_CONTENT_DIR) : std::filesystem::path(setting);
}

void registerContent(Engine& engine) {
  registerSounds(engine.resources());
  registerSprites(engine.resources());
  registerLevelTemplates(engine.resources());
  registerEnemyTemplates(engine.resources());
  registerMeltorContent(engine.resources());
  registerGoledLooks(engine.resources());
  registerElectrocContent(engine.resources());
  registerDarcshoContent(engine.resources());
  registerNightMastorContent(engine.resources());
  registerVolcaContent(engine.resources());
  registerLevelPanelTemplates(engine.resources());
  // Enemies (layer 9) pass through each other and through the bosses' parts (layer 10).
  engine.physics().setLayerCollision(9, 9, false);
  engine.physics().setLayerCollision(9, 10, false);
  // A hero coming back from a revive meets nothing for a moment.
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
    engine.physics().setLayerCollision(ReviveGrace::kLayer, layer, false);
  engine.scenes().add(splashScene());
  engine.scenes().add(sandboxScene());
  engine.scenes().add(demoScene());
  registerRosterContent(engine.resources());
  registerHomeContent(engine);
  engine.scenes().add(homeScene());
  // Levels whose row is whole; a faulty row is reported and that level does not start.
  auto table = std::make_shared<LevelTable>(
      loadLevelTable(contentFolder(engine.settings().get("content.dir")) / "levels.json"));
  // A boss fight whose templates or motions the content lacks is refused like a faulty row.
  for (int level = 1; level <= kLevelCount; ++level) {
    const LevelRow* row = table->row(level);
    if (!row) continue;
    for (auto contentError : {meltorContentError, goledContentError, darcshoContentError,
                              nightMastorContentError, electrocContentError, volcaContentError}) {
      if (std::string missing = contentError(engine.resources(), *row); !missing.empty()) {
        table->errors.push_back(std::move(missing));
        table->rows[level].reset();
        break;
      }
    }
  }
  for (const std::string& fault : table->errors) logWarning("{}", fault);
  for (int level = 1; level <= kLevelCount; ++level) {
    if (const LevelRow* row = table->row(level)) engine.scenes().add(levelScene(*row));
  }
  engine.services().put<LevelTable>(std::move(table));
}

}  // namespace trevalon
