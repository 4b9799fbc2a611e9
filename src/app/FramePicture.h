#pragma once
// What a frame shows, the same in the window and in the sim's screenshots: the world, then the screen.

#include "engine/WorldDraw.h"

namespace trevalon {

class SimulatedAdvertService;

ScreenPass screenPass();
// What the window shows: the screen pass, and over everything the advert on the screen, if any (the
// sim's screenshots show it too).
ScreenPass screenPassUnderAdverts(const SimulatedAdvertService* adverts);

}  // namespace trevalon
