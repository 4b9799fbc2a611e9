#pragma once
// The Meltor fight of its level's row: the boss's body, hands and jaw, the fire beams and their
// warning lines under "meltorScale", the object that runs the fight, and the army's spawner; and the
// templates, motions and effects they use.

#include <string>

#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "engine/Engine.h"

namespace trevalon {

// Scene objects of the level that the fight is handed.
struct MeltorSceneObjects {
  WaveSceneObjects victory;
  GameObject* camera = nullptr;       // its animator shakes the view while the boss dies
  GameObject* progressBar = nullptr;  // hidden once it is full
};

// Builds the fight when the row has one.
void buildMeltorFight(Engine& e, const LevelRow& row, const MeltorSceneObjects& scene);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Meltor fight).
std::string meltorContentError(const Resources& resources, const LevelRow& row);

void registerMeltorContent(Resources& resources);

}  // namespace trevalon
