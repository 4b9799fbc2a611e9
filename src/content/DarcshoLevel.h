#pragma once
// The Darcsho fight: the shade Darcsho, its army of lesser shades (one at a time from the spawn
// point, in groups from the boss) and the dark smoke it vanishes and reappears in.

#include <string>

#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace trevalon {

// Sprites, the enemy templates ("Enemies/DarcshoBoss", "Enemies/DarcshoArmy",
// "Enemies/DarcshoArmyGroup") and the smoke ("Effects/DarkSmoke").
void registerDarcshoContent(Resources& resources);

// The spawner (a point tagged "EnemyCreatePoint") and the object named "Boss" with its controller,
// when the row has the fight.
void buildDarcshoFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Darcsho fight).
std::string darcshoContentError(const Resources& resources, const LevelRow& row);

}  // namespace trevalon
