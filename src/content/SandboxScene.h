#pragma once
// "Sandbox": a developers' scene, loadable by name only, that shows the runtime at work with no game
// rules: a marker follows the finger, the space key hides and shows it, Escape quits. Useful to check
// the sim's input, trace and dump from outside before the game's scenes exist.

#include "engine/Scene.h"

namespace trevalon {

SceneDefinition sandboxScene();

}  // namespace trevalon
