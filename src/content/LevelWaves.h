#pragma once
// The enemy waves of a level, built from its row of the level table: the spawners with their
// templates, spawn points and paths.

#include "content/LevelTable.h"
#include "engine/Engine.h"
#include "waves/VictorySequence.h"

namespace trevalon {

// Scene objects of the level that the wave spawners are handed.
struct WaveSceneObjects {
  GameObject* victoryImage = nullptr;
  GameObject* finalgateLight = nullptr;
  GameObject* mainCamera = nullptr;
};

void buildLevelWaves(Engine& e, const LevelRow& row, const WaveSceneObjects& scene);

// Pieces the boss fights' builders share with the waves.
// A template whose path walker goes at `speed` rather than the template's own pace.
Template walkingAt(const Template& base, float speed);
GameObject* spawnPoint(Engine& e, const char* name, Vec2 at);
// The level's victory image, gate light and gate effect, for a spawner's victory steps.
void handVictory(VictorySequence& spawner, Engine& e, const WaveSceneObjects& scene);

}  // namespace trevalon
