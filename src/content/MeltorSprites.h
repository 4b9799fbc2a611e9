#pragma once
// The pictures of the Meltor fight: the molten head, its jaw, the two hands, the army's lava imps
// and the fire beam's band.

#include "engine/Resources.h"

namespace trevalon {

void registerMeltorSprites(Resources& resources);

}  // namespace trevalon
