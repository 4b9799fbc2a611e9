#pragma once
// The enemy waves of a level, built from its row of the level table: the spawners with their
// templates, spawn points and paths.

#include "content/LevelTable.h"
#include "engine/Engine.h"

namespace trevalon {

// Scene objects of the level that the wave spawners are handed.
struct WaveSceneObjects {
  GameObject* victoryImage = nullptr;
  GameObject* finalgateLight = nullptr;
};

void buildLevelWaves(Engine& e, const LevelRow& row, const WaveSceneObjects& scene);

}  // namespace trevalon
