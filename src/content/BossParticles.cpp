/*
 * Builds the particle templates for hits and deaths in boss fights from one table. Each row gives
 * a resource path, two colours, a motion and a size; settingsFor turns the row into settings, and
 * registerBossParticles adds them under the path. A new effect of a known motion and size
 * therefore needs only a row. Whatever neither motion nor size sets keeps the default of
 * ParticleSettings.
 */
#include "content/BossParticles.h"

#include "engine/Particles.h"

namespace trevalon {

namespace {

// How an effect moves: a spray of sparks, drifting smoke, falling rubble, rising embers.
enum class Motion { Sparks, Smoke, Rubble, Embers };

// Hits are a quick spray; an army soldier's death a burst; a boss's death a long, wide blast.
enum class Size { Hit, ArmyDeath, BossDeath };

// One row of the table. The path is the key the template is registered under, so a change to it
// must be matched wherever the effect is looked up.
struct BossEffect {
  const char* path;
  Color from, to;  // each particle a colour between the two
  Motion motion;
  Size size;
};

constexpr Color kSandDark{196, 160, 92, 255}, kSandLight{246, 226, 170, 255};
constexpr Color kSteelDark{52, 60, 72, 255}, kSteelLight{138, 152, 170, 255};
constexpr Color kVioletDark{44, 18, 70, 255}, kVioletLight{132, 82, 178, 255};
constexpr Color kCyanDeep{30, 170, 235, 255}, kCyanWhite{205, 255, 255, 255};
constexpr Color kStoneDark{92, 92, 88, 255}, kStoneLight{176, 172, 162, 255};
constexpr Color kLavaDeep{228, 70, 12, 255}, kLavaBright{255, 178, 52, 255};
constexpr Color kMidnight{14, 22, 78, 255}, kMidnightLight{74, 104, 204, 255};
constexpr Color kMoltenRed{196, 34, 16, 255}, kMoltenGold{255, 206, 72, 255};
constexpr Color kRedDeep{206, 24, 24, 255}, kRedLight{255, 118, 104, 255};

// A family shares one colour pair but not always one motion: the night family's deaths drift as
// smoke while its hits spray as sparks.
constexpr BossEffect kBossEffects[] = {
    {"BossParticles/SandArmyDeadParticle", kSandDark, kSandLight, Motion::Rubble, Size::ArmyDeath},
    {"BossParticles/SandBossDeadParticle", kSandDark, kSandLight, Motion::Rubble, Size::BossDeath},
    {"BossParticles/SandBossHitting", kSandDark, kSandLight, Motion::Rubble, Size::Hit},
    {"BossParticles/SooterArmyDeadParticle", kSteelDark, kSteelLight, Motion::Sparks, Size::ArmyDeath},
    {"BossParticles/SooterBossDeadParticle", kSteelDark, kSteelLight, Motion::Sparks, Size::BossDeath},
    {"BossParticles/SooterBossHitting", kSteelDark, kSteelLight, Motion::Sparks, Size::Hit},
    {"BossParticles/SooterArmyHitting", kSteelDark, kSteelLight, Motion::Sparks, Size::Hit},
    {"BossParticles/DarkArmyDeadParticle", kVioletDark, kVioletLight, Motion::Smoke, Size::ArmyDeath},
    {"BossParticles/DarkBossDeadParticle", kVioletDark, kVioletLight, Motion::Smoke, Size::BossDeath},
    {"BossParticles/DarcshoBossHitting", kVioletDark, kVioletLight, Motion::Smoke, Size::Hit},
    {"BossParticles/DarcshoArmyHitting", kVioletDark, kVioletLight, Motion::Smoke, Size::Hit},
    {"BossParticles/ElectrocArmyDeadParticle", kCyanDeep, kCyanWhite, Motion::Sparks, Size::ArmyDeath},
    {"BossParticles/ElectrocBossDeadParticle", kCyanDeep, kCyanWhite, Motion::Sparks, Size::BossDeath},
    {"BossParticles/ElectrocBossHitting", kCyanDeep, kCyanWhite, Motion::Sparks, Size::Hit},
    {"BossParticles/GoledArmyDeadParticle", kStoneDark, kStoneLight, Motion::Rubble, Size::ArmyDeath},
    {"BossParticles/GoledBossDeadParticle", kStoneDark, kStoneLight, Motion::Rubble, Size::BossDeath},
    {"BossParticles/GoledBossHitting", kStoneDark, kStoneLight, Motion::Rubble, Size::Hit},
    {"BossParticles/VolkaArmyDeadParticle", kLavaDeep, kLavaBright, Motion::Embers, Size::ArmyDeath},
    {"BossParticles/VolkaBossDeadParticle", kLavaDeep, kLavaBright, Motion::Embers, Size::BossDeath},
    {"BossParticles/VolcaBossHitting", kLavaDeep, kLavaBright, Motion::Embers, Size::Hit},
    {"BossParticles/NightArmyDeadParticle", kMidnight, kMidnightLight, Motion::Smoke, Size::ArmyDeath},
    {"BossParticles/NightBossDeadParticle", kMidnight, kMidnightLight, Motion::Smoke, Size::BossDeath},
    {"BossParticles/NightBossHitting", kMidnight, kMidnightLight, Motion::Sparks, Size::Hit},
    {"BossParticles/NightArmyHitting", kMidnight, kMidnightLight, Motion::Sparks, Size::Hit},
    {"BossParticles/MeltorArmyDeadParticle", kMoltenRed, kMoltenGold, Motion::Embers, Size::ArmyDeath},
    {"BossParticles/MeltorBossDeadParticle", kMoltenRed, kMoltenGold, Motion::Embers, Size::BossDeath},
    {"BossParticles/MeltorBossHitting", kMoltenRed, kMoltenGold, Motion::Embers, Size::Hit},
    {"BossParticles/RedEnemyEffect", kRedDeep, kRedLight, Motion::Sparks, Size::Hit},
};

// Works in two passes: size fills in the count, the speeds and, for deaths, the particle sizes;
// motion then sets the end size and adds gravity or scaling. The order matters, as Smoke
// multiplies what the first pass left.
ParticleSettings settingsFor(const BossEffect& effect) {
  ParticleSettings s;
  s.colorMin = effect.from;
  s.colorMax = effect.to;
  switch (effect.size) {
    // Sets no particle size, so hits keep the default one, which a Smoke hit then scales.
    case Size::Hit:
      s.burst = 12;
      s.speedMin = 1.2f;
      s.speedMax = 3.5f;
      break;
    case Size::ArmyDeath:
      s.burst = 30;
      s.speedMin = 1;
      s.speedMax = 3;
      s.sizeMin = 0.12f;
      s.sizeMax = 0.24f;
      break;
    case Size::BossDeath:
      // Most of a boss's 1 s on screen: a blast, then a short stream from where it stood.
      s.burst = 70;
      // Forty a second for half a second adds about 20 particles to the 70 of the blast.
      s.rate = 40;
      s.duration = 0.5f;
      s.speedMin = 1.5f;
      s.speedMax = 5;
      s.sizeMin = 0.16f;
      s.sizeMax = 0.34f;
      // A particle born at the end of the stream can last until 0.5 + 0.9 = 1.4 s after the start.
      s.lifetimeMin = 0.5f;
      s.lifetimeMax = 0.9f;
      break;
  }
  switch (effect.motion) {
    case Motion::Sparks:
      s.endSize = 0.4f;
      break;
    // Scales instead of setting, so the sizes stay distinct: an army death with speeds 1 to 3 and
    // sizes 0.12 to 0.24 ends up with 0.4 to 1.5 and 0.192 to 0.432.
    case Motion::Smoke:
      // Slow, swelling puffs.
      s.speedMin *= 0.4f;
      s.speedMax *= 0.5f;
      s.sizeMin *= 1.6f;
      s.sizeMax *= 1.8f;
      s.endSize = 2.2f;
      break;
    case Motion::Rubble:
      // World y points up, so rubble is pulled down; embers get the opposite sign and rise.
      s.gravity = {0, -6};
      s.endSize = 0.8f;
      break;
    case Motion::Embers:
      s.gravity = {0, 2.5f};
      s.endSize = 0.3f;
      break;
  }
  return s;
}

}  // namespace

// Works out the settings once per row, at registration, not when an effect is played.
void registerBossParticles(Resources& resources) {
  for (const BossEffect& effect : kBossEffects)
    addParticleTemplate(resources, effect.path, settingsFor(effect));
}

}  // namespace trevalon
