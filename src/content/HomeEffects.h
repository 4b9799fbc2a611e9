#pragma once
// The home screen's small effects in the world behind its panels: rays round the hero figure that
// flash with the bass of the home music (`Main`), and a spark that drifts round the figure and bounces
// off the edges of its box (`Ball`).

namespace trevalon {

class Engine;

void buildHomeEffects(Engine& e);

}  // namespace trevalon
