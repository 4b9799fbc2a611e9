#pragma once
// What a frame shows, the same in the window and in the sim's screenshots: the world, then the screen.

#include "engine/WorldDraw.h"

namespace trevalon {

ScreenPass screenPass();

}  // namespace trevalon
