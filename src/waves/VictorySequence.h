#pragma once
// The four steps that end a won level: the victory image, the gate breaking, the hero's walk through
// the gate and the victory panel. Every wave spawner (and the Goled controller) carries them; the
// members differ only in a few details, given as a VictoryVariant.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

struct VictoryVariant {
  // How the gate step hides the level's display (coin counter, progress bar, level caption).
  enum class Display {
    AllIfCoinsShown,        // when "CoinDisplayer" is shown: it, "Monster Slider" and "LevelText"
    CoinsAndSliderAlways,   // "CoinDisplayer" and "Monster Slider", no test; the image step hides "LevelText"
    CoinsAndCaptionIfShown  // when "CoinDisplayer" is shown: it and "LevelText"
  };
  Display display = Display::AllIfCoinsShown;
  bool stopTouchBeforeImage = false;  // the image step clears the hero's isTouch before its wait
  bool stopTouchAtGate = false;       // the gate step clears it right after destroying the gate
  bool stopTouchWhenWon = true;       // every won frame clears it
  bool breaksPowerBall = true;        // the gate step destroys the hero's power ball
  bool walkOpensPanel = false;        // the walk step ends by starting openVictoryPanel
};

// The members' variants, by level kind.
namespace victory {
using Display = VictoryVariant::Display;
inline constexpr VictoryVariant kCommon{};  // Speedo, follow and Electroc levels
inline constexpr VictoryVariant kBonus{.display = Display::CoinsAndSliderAlways, .breaksPowerBall = false};
inline constexpr VictoryVariant kSooter{.display = Display::CoinsAndSliderAlways,
                                        .stopTouchBeforeImage = true,
                                        .breaksPowerBall = false,
                                        .walkOpensPanel = true};
// Night Mastor and Sand Monster levels.
inline constexpr VictoryVariant kBossDeath{
    .stopTouchBeforeImage = true, .breaksPowerBall = false, .walkOpensPanel = true};
// Volca and Darcsho levels.
inline constexpr VictoryVariant kArmyAndBoss{.breaksPowerBall = false, .walkOpensPanel = true};
// The Meltor level leaves the hero following the finger until the gate breaks.
inline constexpr VictoryVariant kMeltor{.display = Display::CoinsAndCaptionIfShown,
                                        .stopTouchAtGate = true,
                                        .stopTouchWhenWon = false,
                                        .breaksPowerBall = false,
                                        .walkOpensPanel = true};
// The Goled level's controller: its won check leaves the hero following the finger, the gate step
// stops it.
inline constexpr VictoryVariant kGoled{
    .stopTouchAtGate = true, .stopTouchWhenWon = false, .breaksPowerBall = false, .walkOpensPanel = true};
}  // namespace victory

class VictorySequence {
 public:
  // --- set in the scene ---------------------------------------------------------------------------
  Handle<GameObject> victoryImage;    // inactive until the image step
  Template gateDestroyEffect;         // shown where the gate breaks
  Handle<GameObject> finalgateLight;  // inactive until the gate breaks
  bool playSound = false;             // the panel's pop-up sound is still to play; set at start

  // Timed routines. Another component may run the first three as its own; they still act on this
  // sequence's data, and the walk step starts openVictoryPanel on the owner.
  Routine openVictoryImage();
  Routine brokeFinalGate();
  Routine playerMoveToGate();
  Routine openVictoryPanel();

 protected:
  // `owner` is the component this sequence is part of; the four steps are registered on it by name.
  VictorySequence(Component& owner, VictoryVariant variant);

  // A frame in which the owner's won check holds: the first starts the first three steps and sets
  // the flag, every later one starts one more panel step.
  void onWonFrame(bool& isVictoryPanelOpen);

 private:
  Component& owner_;
  VictoryVariant variant_;
};

}  // namespace trevalon
