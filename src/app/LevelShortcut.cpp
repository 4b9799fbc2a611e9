#include "app/LevelShortcut.h"

#include <fmt/format.h>

#include <memory>

#include "content/LevelTable.h"
#include "core/LocalDateTime.h"
#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "home/HomeUIManager.h"
#include "home/energyManageer.h"

namespace trevalon {

std::string startLevelFromHome(Engine& engine, int level) {
  if (level < 1 || level > kLevelCount) return fmt::format("--level takes a level from 1 to {}", kLevelCount);
  if (!engine.scenes().find(level)) {
    const LevelTable* table = engine.services().get<LevelTable>();
    return fmt::format(
        "--level {}: {}", level,
        table ? table->rowError(level) : std::string("the level scenes are not in this build"));
  }
  KeyValueStore& prefs = engine.prefs();
  if (prefs.getInt("isgameloadedfirst") == 0) {
    const WallClock& clock = engine.wallClock();
    const LocalDateTime now = fromTicks(clock.now());
    writeFirstStartValues(prefs, std::to_string(encodeLocalDateTime(now, clock.utcOffsetSeconds())));
  }
  const int energy = prefs.getInt("PlayerEnergy");
  if (energy < energyManageer::kLevelCost) {
    return fmt::format(
        "--level {}: {} energy is too little to start a level (it takes {}); "
        "`trevalon prefs set PlayerEnergy 50` gives more",
        level, energy, energyManageer::kLevelCost);
  }
  prefs.setInt("PlayerEnergy", energy - energyManageer::kLevelCost);
  prefs.setInt("gamelevel", level);
  // Every home start clears the kill-kind flags: no kill of any kind is waiting to be rewarded.
  for (const auto& flag : kKillKindFlags) prefs.setInt(flag.key, 1);

  // The home manager that "started" the level: its plain values are carried, and it has no scene
  // objects, as a home manager whose scene has gone.
  auto home = std::make_shared<HomeUIManager>();
  home->getTotalEnemyInLevel(level);
  home->UpgradeTextOuterKnifesOfPlayer = prefs.getInt("currentUpgradeTextOuterKnifes");
  home->UpgradeTextOfPlayer = prefs.getInt("currentUpgradeTextPlayer");
  home->level = level;
  HomeUIManager::instance = home;
  engine.loadScene(level);
  return {};
}

}  // namespace trevalon
