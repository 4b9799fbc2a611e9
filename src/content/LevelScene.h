#pragma once
// The level scene every one of the 48 levels shares, built from the level's row of the level table:
// the five heroes with their knife rings, the camera on its path with the progress bar, the level
// strip, the sound player, the final gate and the panels.

#include "content/LevelTable.h"
#include "engine/Scene.h"

namespace trevalon {

class Resources;

// The scene of one level, at build index = level number.
SceneDefinition levelScene(const LevelRow& row);

// Templates the level scene uses: the heroes' death effects, what dying enemies leave, the
// bosses' and armies' hit and death effects.
void registerLevelTemplates(Resources& resources);

}  // namespace trevalon
