#pragma once
// The Night Mastor fight: the boss on its patrol loop, with the knives it loads and throws (its
// loading and throwing animations), its army and the spawner that brings it in.

#include <string>

#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace trevalon {

// Sprites, the boss ("Enemies/NightMastor"), its army ("NightMastorArmy", the path the spawner loads
// it from) and the boss's animation ("Animation/NightMastorKnives").
void registerNightMastorContent(Resources& resources);

// The boss, hidden until its arrival, its patrol path, and the spawner on a point tagged
// "NightMastorArmyScriptObject".
void buildNightMastorFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Night Mastor fight).
std::string nightMastorContentError(const Resources& resources, const LevelRow& row);

}  // namespace trevalon
