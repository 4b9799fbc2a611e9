#pragma once
// The enemy templates of the level waves, one per kind of enemy, registered under "Enemies/<name>"
// (and the armies the boss spawners load by their own paths: "SooterArmy", "SandArmyReal",
// "SandMonsterReal"). Every enemy sits on physics layer 9 with a trigger circle on a dynamic body
// without gravity, so its knife and hero contacts are reported, and carries its health text as its
// first child.

#include <array>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace trevalon {

namespace enemy {
// The template names a level row may give each spawner's template field.
inline constexpr std::array<std::string_view, 1> kChasers = {"Chaser"};
inline constexpr std::array<std::string_view, 1> kRandomMovers = {"RandomMover"};
inline constexpr std::array<std::string_view, 1> kKnifeEnemies = {"KnifeEnemy"};
inline constexpr std::array<std::string_view, 1> kPowerEnemies = {"PowerEnemy"};
inline constexpr std::array<std::string_view, 1> kKataEnemies = {"KataEnemy"};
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

inline std::string templatePath(std::string_view name) {
  return "Enemies/" + std::string(name);
}
}  // namespace enemy

void registerEnemyTemplates(Resources& resources);

}  // namespace trevalon
