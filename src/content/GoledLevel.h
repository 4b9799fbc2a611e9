#pragma once
// The Goled level's scene objects: the boss with its fists and crack anchors, the ground it climbs
// out of, its controller on the "EnemyCreatePoint", the Goled enemies' waypoints, the camera's
// shake, and the three warning patterns, whose markers carry the level's Goled enemy.

#include <string>

#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "engine/Engine.h"

namespace trevalon {

// Scene objects of the level that the fight is handed.
struct GoledSceneObjects {
  WaveSceneObjects victory;
  GameObject* camera = nullptr;  // its animator shakes the view at each slam
};

// Builds the fight when the row has one.
void buildGoledFight(Engine& e, const LevelRow& row, const GoledSceneObjects& scene);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Goled fight).
std::string goledContentError(const Resources& resources, const LevelRow& row);

}  // namespace trevalon
