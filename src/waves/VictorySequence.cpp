/*
 * Plays the end of a won level as timed routines run by the owning component. The first won frame
 * starts three of them together, so their waits of 1, 2 and 3 seconds count from the same moment
 * and give the order image, gate, walk. The panel step comes from later won frames, from the end
 * of the walk, or from both. The routines work on this object's handles and flags, so it must
 * outlive them.
 */
#include "waves/VictorySequence.h"

#include "effects/SoundManagerOnLevel.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/TrailRenderer.h"
#include "level/Knifes.h"
#include "level/StartPlayerOnLevel.h"
#include "level/player.h"

namespace trevalon {

namespace {

void stopFollowingFinger() {
  if (player* hero = player::instance.get()) hero->isTouch = false;
}

}  // namespace

// The owner's Component part must already be constructed, because the steps are registered on it
// here; WaveSpawner ensures this by listing Component as its first base.
VictorySequence::VictorySequence(Component& owner, VictoryVariant variant)
    : owner_(owner), variant_(variant) {
  owner_.registerRoutine("openVictoryImage", [this] { return openVictoryImage(); });
  owner_.registerRoutine("brokeFinalGate", [this] { return brokeFinalGate(); });
  owner_.registerRoutine("playerMoveToGate", [this] { return playerMoveToGate(); });
  owner_.registerRoutine("openVictoryPanel", [this] { return openVictoryPanel(); });
}

void VictorySequence::onWonFrame(bool& isVictoryPanelOpen) {
  if (variant_.stopTouchWhenWon) stopFollowingFinger();
  if (!isVictoryPanelOpen) {
    owner_.startRoutine("openVictoryImage");
    // The flag is the caller's own variable, so setting it here sends the next won frame to the
    // other branch.
    isVictoryPanelOpen = true;
    owner_.startRoutine("brokeFinalGate");
    owner_.startRoutine("playerMoveToGate");
  } else {
    owner_.startRoutine("openVictoryPanel");
  }
}

Routine VictorySequence::openVictoryImage() {
  if (variant_.stopTouchBeforeImage) stopFollowingFinger();
  co_await WaitForSeconds{1};
  SoundManagerOnLevel::PlaySound("victory");
  setShown(victoryImage.get(), true);
  if (variant_.display == VictoryVariant::Display::CoinsAndSliderAlways) {
    setShown(owner_.engine().find("LevelText"), false);
  }
}

Routine VictorySequence::brokeFinalGate() {
  co_await WaitForSeconds{2};
  Engine& engine = owner_.engine();
  SoundManagerOnLevel::PlaySound("gatebroke");
  if (GameObject* at = engine.findWithTag("GatePosition")) {
    engine.destroy(engine.instantiate(gateDestroyEffect, at->position()), 1);
  }
  engine.destroy(engine.findWithTag("FinalGate"));
  if (variant_.stopTouchAtGate) stopFollowingFinger();
  if (variant_.breaksPowerBall) engine.destroy(engine.find("PowerBall"));
  setShown(finalgateLight.get(), true);

  GameObject* coins = engine.find("CoinDisplayer");
  switch (variant_.display) {
    case VictoryVariant::Display::AllIfCoinsShown:
      // The coin counter decides for all three: when it is not found, the slider and the caption
      // stay as they are.
      if (coins) {
        setShown(coins, false);
        setShown(engine.find("Monster Slider"), false);
        setShown(engine.find("LevelText"), false);
      }
      break;
    case VictoryVariant::Display::CoinsAndSliderAlways:
      setShown(coins, false);
      setShown(engine.find("Monster Slider"), false);
      break;
    case VictoryVariant::Display::CoinsAndCaptionIfShown:
      if (coins) {
        setShown(coins, false);
        setShown(engine.find("LevelText"), false);
      }
      break;
  }
}

Routine VictorySequence::playerMoveToGate() {
  co_await WaitForSeconds{3};
  SoundManagerOnLevel::PlaySound("playerFly");
  if (GameObject* hero = owner_.engine().findWithTag("Player")) {
    // The hero's first three children are hidden but the hero itself is not, because its trail and
    // walk are used next.
    for (int i = 0; i < 3; ++i) setShown(hero->child(i), false);
    if (auto* trail = hero->getComponent<TrailRenderer>()) trail->setEnabled(true);
    if (auto* walk = hero->getComponent<StartPlayerOnLevel>()) walk->movePlayer();
    // Nothing may touch the hero on its way out.
    if (auto* body = hero->getComponent<CircleCollider2D>()) body->setEnabled(false);
  }
  // Started here, the panel comes at 3 + 4 = 7 s even if no won frame follows the first; repeated
  // won frames bring it at about 4 s.
  if (variant_.walkOpensPanel) owner_.startRoutine("openVictoryPanel");
}

Routine VictorySequence::openVictoryPanel() {
  co_await WaitForSeconds{4};
  // Several panel steps can overlap, each with its own wait; clearing the flag lets just the first
  // to get here play the sound.
  if (playSound) {
    SoundManagerOnLevel::PlaySound("popUpWindow");
    playSound = false;
  }
  setShown(victoryImage.get(), false);
  if (Knifes* knifes = Knifes::instance.get()) setShown(knifes->victoryPanel.get(), true);
}

}  // namespace trevalon
