#pragma once
// One enemy of the special spawners: a random health shown on its first child, drawn above the
// enemies before it, and, for the two masked sprites, recoloured by the quarter of the health range
// its health lies in.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

struct BandedEnemyLook {
  const Template& prefab;
  const std::vector<std::string>& enemyImage;       // the plain sprites
  int randomImageNum;                               // which of them
  const std::vector<std::string>& enemyColorImage;  // 0-3 "MaskEnemy" by band, 4-7 "Pakya"
  std::array<int, 2> randomHardness;                // lowest health, exclusive upper bound
};

// Creates the enemy at `at` as a child of the spawner's object, named `name` (or, when empty, after
// its plain sprite), and refills the spawner's `colorRange`. Nothing when the template makes nothing.
GameObject* createBandedEnemy(Component& spawner, const BandedEnemyLook& look, Vec3 at, std::string name,
                              std::array<int, 4>& colorRange);

// The special spawners' creation loop: while `remaining` answers a count above 0, spend one and call
// `create` if an object tagged "Player" exists, then wait `interval`. A dead hero holds the wave back
// without spending it.
Routine sendWhileHeroIsUp(Component& spawner, std::function<int*()> remaining, double interval,
                          std::function<void()> create);

}  // namespace trevalon
