#pragma once
// The enemy templates of the level waves, one per kind of enemy, registered under "Enemies/<name>"
// (and the armies the boss spawners load by their own paths: "SooterArmy", "SandArmyReal",
// "SandMonsterReal"). Every enemy sits on physics layer 9 with a trigger circle on a dynamic body
// without gravity, so its knife and hero contacts are reported, and carries its health text as its
// first child.

#include <array>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace trevalon {

namespace enemy {
// The template names a level row may give each spawner's template field.
inline constexpr std::array<std::string_view, 1> kChasers = {"Chaser"};
inline constexpr std::array<std::string_view, 1> kRandomMovers = {"RandomMover"};
inline constexpr std::array<std::string_view, 1> kKnifeEnemies = {"KnifeEnemy"};
inline constexpr std::array<std::string_view, 1> kPowerEnemies = {"PowerEnemy"};
inline constexpr std::array<std::string_view, 1> kKataEnemies = {"KataEnemy"};
inline constexpr std::array<std::string_view, 1> kVolcaArmies = {"VolcaArmy"};
inline constexpr std::array<std::string_view, 1> kGoledArmies = {"GoledArmy"};
inline constexpr std::array<std::string_view, 5> kBonusPatterns = {"BonusSingle", "BonusColumn", "BonusRow",
                                                                   "BonusVee", "BonusDiamond"};
// The Speedo runners of path 1 and path 2; the spawner picks them by the row's paths.
inline constexpr std::string_view kSpeedo = "Speedo";
inline constexpr std::string_view kSpeedo2 = "Speedo2";
// The Sooter boss: a scene object of its level, built from this template and kept hidden.
inline constexpr std::string_view kSooterBoss = "SooterBoss";
// Meltor's molten imps, walking the Meltor army's waypoints.
inline constexpr std::string_view kMeltorArmy = "MeltorArmy";
// Darcsho, its shades (one alone, or a group the boss drops) and the Night Mastor.
inline constexpr std::array<std::string_view, 1> kDarcshoBosses = {"DarcshoBoss"};
inline constexpr std::array<std::string_view, 1> kDarcshoArmies = {"DarcshoArmy"};
inline constexpr std::array<std::string_view, 1> kDarcshoGroups = {"DarcshoArmyGroup"};
inline constexpr std::array<std::string_view, 1> kNightMastors = {"NightMastor"};

// Physics layers: the army enemies pass through each other and through the bosses.
inline constexpr int kEnemyLayer = 9;
inline constexpr int kBossLayer = 10;

// What every enemy is built on.
struct Body {
  const char* name;
  const char* tag;
  const char* sprite;
  float radius;
  int layer = kEnemyLayer;
};

inline std::string templatePath(std::string_view name) {
  return "Enemies/" + std::string(name);
}
}  // namespace enemy

// The common frame of every enemy: the health text first, a trigger circle on a moving body.
GameObject* enemyBody(Engine& e, const enemy::Body& b, GameObject* parent = nullptr);

void registerEnemyTemplates(Resources& resources);

}  // namespace trevalon
