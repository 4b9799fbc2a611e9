#pragma once
// The home screen's own pictures: its backdrop and the icons of the top bar.

namespace trevalon {

class Resources;

void registerHomeSprites(Resources& resources);

}  // namespace trevalon
