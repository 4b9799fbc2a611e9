#pragma once
// The splash scene (build index 0), the first scene of every start: the title with its loading bar
// and, hidden until a new install's bar is full, the tutorial page with its skip button. `SplashLoad`
// runs it.

#include "engine/Scene.h"

namespace trevalon {

SceneDefinition splashScene();

}  // namespace trevalon
