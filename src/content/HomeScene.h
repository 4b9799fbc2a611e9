#pragma once
// The home scene "HomeScene": coins and power, the strip of levels around the next one, the offline
// coin meter, the settings, the hero roster and the start button, with the home manager that runs
// them. It is loaded by name, not by build index.

#include "engine/Scene.h"

namespace trevalon {

class Engine;

SceneDefinition homeScene();

// The home scene with the pictures and motions only it uses.
void registerHomeContent(Engine& engine);

}  // namespace trevalon
