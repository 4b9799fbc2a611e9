#pragma once
// The Volca fight of its level's row: the army's spawner with its path, the boss's spawner with the
// patrol; and the boss's template (its beams, their colliders, the volley's marks and glow), the
// pictures and the entry motion.

#include <string>

#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "engine/Engine.h"

namespace trevalon {

// Builds the fight when the row has one.
void buildVolcaFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Volca fight).
std::string volcaContentError(const Resources& resources, const LevelRow& row);

void registerVolcaContent(Resources& resources);

}  // namespace trevalon
