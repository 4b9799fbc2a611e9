#pragma once
// The Electroc level's boss fight: the boss on the field from the first frame, its spinning body,
// its four lightning beams and the marks that warn of them, the two coils of its entry; and the
// Kata enemies' looks.

#include <string>

#include "content/LevelTable.h"
#include "engine/Engine.h"

namespace trevalon {

// Pictures and motions of the boss and of its army, at their names and "Animation/…" paths.
void registerElectrocContent(Resources& resources);

// What the fight of this row needs of the content and cannot find, as one line naming the level;
// empty when nothing is missing (or the row has no Electroc fight).
std::string electrocContentError(const Resources& resources, const LevelRow& row);

// The boss of `row.electrocBoss`.
void buildElectrocFight(Engine& e, const LevelRow& row);

}  // namespace trevalon
