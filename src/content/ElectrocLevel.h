#pragma once
// The Electroc level's boss fight: the boss on the field from the first frame, its spinning body,
// its four lightning beams and the marks that warn of them, the two coils of its entry; and the
// Kata enemies' looks.

#include "content/LevelTable.h"
#include "engine/Engine.h"

namespace trevalon {

// Pictures and motions of the boss and of its army, at their names and "Animation/…" paths.
void registerElectrocContent(Resources& resources);

// The boss of `row.electrocBoss`.
void buildElectrocFight(Engine& e, const LevelRow& row);

}  // namespace trevalon
