#pragma once
// Bringing up the boss info panel once a boss has arrived. The arrivals run on fixed timers, the
// player's fortunes do not: a panel that falls due while the hero is down, during its revive
// countdown or under its revive advert waits until the hero is in play again (slowing the game
// under a fallen hero would only hold up the countdown); one that falls due after the boss has died
// or the level has ended is never shown.

#include <string_view>

#include "engine/Component.h"

namespace trevalon {

// Starts the wait on `owner`, which owns it like any of its timed routines. `bossDeadKey` is the
// stored key that turns 0 at this boss's death ("isSooterBossDead", "isGoledeBossDead", ...).
void showBossInfoPanel(Component& owner, std::string_view bossDeadKey);

}  // namespace trevalon
