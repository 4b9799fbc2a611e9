/*
 * Holds the game almost still while the boss is introduced: half a second after the start it turns
 * the hero's touch off, plays the entrance and slows time, and the continue button undoes this and
 * hides the panel.
 */
#include "bosses/bossInfoScript.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/player.h"

namespace trevalon {

namespace {

constexpr float kSetUpDelay = 0.5f;
constexpr float kSlowMotion = 0.02f;

}  // namespace

void bossInfoScript::start() {
  runAfter(kSetUpDelay, [this] {
    if (player* hero = player::instance.get()) hero->isTouch = false;
    GameObject* entrance = gameObject()->child(1);
    if (auto* animator = entrance ? entrance->getComponent<Animator>() : nullptr) animator->setEnabled(true);
    // At 0.02 one second of game time takes 50 real seconds.
    engine().setTimeScale(kSlowMotion);
  });
}

void bossInfoScript::update() {
  GameObject* pause = engine().find("ContinuePanel");
  if (!pause) return;
  engine().setTimeScale(1);
  pause->setActive(false);
  if (player* hero = player::instance.get()) hero->Touchcount = 0;
}

void bossInfoScript::onClkOfContinueBtn() {
  if (player* hero = player::instance.get()) {
    hero->isTouch = true;
    hero->Touchcount = 0;
  }
  gameObject()->setActive(false);
  engine().setTimeScale(1);
}

}  // namespace trevalon
