#pragma once
// The hit and death effects of the bosses and their armies, at "BossParticles/…": each family in
// colours of its own (sand, dark steel, violet smoke, electric cyan, stone, lava, midnight, molten
// gold), and the red spark of the hurt Speedo runners and of the lava and molten armies.

namespace trevalon {

class Resources;

void registerBossParticles(Resources& resources);

}  // namespace trevalon
