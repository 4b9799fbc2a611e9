#pragma once
// "demo": a developers' scene, loadable by name, that shows every drawing and screen primitive the
// game uses — sprites, world text, lines, trails, particles, camera shake, and each kind of widget.

#include "engine/Scene.h"

namespace trevalon {

SceneDefinition demoScene();

}  // namespace trevalon
