/*
 * Runs the revive countdown and its two endings. Each update starts a reviveTimer step, which
 * waits, then takes one frame's time off timeCounter; at zero the hero is destroyed and
 * presentDefeatPanel runs. If an advert pays first, grantRevive sets clickForAds to stop new steps
 * and raises flags that UIScript::update turns into the hero's return. The free functions are
 * shared with UIScript::finalDefeat, which handles a death after the revive.
 */
#include "level/RevivePanel.h"

#include <cmath>
#include <string>

#include "effects/SoundManagerOnLevel.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/ui/Image.h"
#include "level/ShowFinalGate.h"
#include "level/UIScript.h"
#include "level/player.h"

namespace trevalon {

Handle<RevivePanel> RevivePanel::instance;

namespace {

constexpr float kPauseBeforeCountdown = 0.5f;

void hideChildrenOf(GameObject* o) {
  if (!o) return;
  for (GameObject* c : o->children()) c->setActive(false);
}

}  // namespace

void hideBossWarnings(Engine& engine) {
  hideChildrenOf(engine.find("MonsterCaution"));
  hideChildrenOf(engine.find("BossAttack"));
  setShown(engine.find("BossInfoPanel"), false);
}

void setFinalGateRunning(Engine& engine, bool running) {
  GameObject* camera = engine.findWithTag("MainCamera");
  if (auto* gate = camera ? camera->getComponent<ShowFinalGate>() : nullptr) gate->setEnabled(running);
}

void presentDefeatPanel(Engine& engine, bool& playSound) {
  setShown(engine.find("CoinDisplayer"), false);
  setShown(engine.find("Monster Slider"), false);
  if (GameObject* title = engine.find("LevelText")) {
    if (auto* animator = title->getComponent<Animator>()) animator->setEnabled(true);
  }
  // Cleared through the reference, since finalDefeat calls this every frame while the hero is
  // dead; without it the sounds would restart each frame.
  if (playSound) {
    SoundManagerOnLevel::PlaySound("defeat");
    if (UIScript* ui = UIScript::instance.get()) ui->playPopUpSound();
    playSound = false;
  }
  RevivePanel* revive = RevivePanel::instance.get();
  setShown(revive ? revive->defeatPanel.get() : nullptr, true);
  // The panel's own jingle follows the sound-effects switch.
  GameObject* panel = engine.find("DefectPanel");
  GameObject* jingle = panel ? panel->child(1) : nullptr;
  if (auto* source = jingle ? jingle->getComponent<AudioSource>() : nullptr) {
    // Any stored value other than OFF unmutes it.
    source->setMute(engine.prefs().getString("SoundEffects") == "OFF");
  }
}

RevivePanel::RevivePanel() {
  registerRoutine("reviveTimer", [this] { return reviveTimer(); });
}

void RevivePanel::start() {
  if (!instance.present()) instance = this;
  // The enemies move again behind the panel (the hero's release pass).
  if (player* hero = player::instance.get()) hero->isPlayerDead = false;
  clickForAds = false;
  playSound = true;
}

void RevivePanel::update() {
  startRoutine("reviveTimer");
}

Routine RevivePanel::reviveTimer() {
  if (clickForAds) co_return;
  Engine& e = engine();
  e.setTimeScale(1);
  hideBossWarnings(e);
  co_await WaitForSeconds{kPauseBeforeCountdown};

  setFinalGateRunning(e, false);
  if (timeCounter > 0) {
    // Steps overlap but each takes only the frame it wakes in, so at 60 frames a second 3 s last
    // about 180 steps.
    timeCounter -= deltaTime();
    if (GameObject* ring = outertRingImage.get()) {
      if (auto* image = ring->getComponent<ui::Image>()) image->fillAmount = timeCounter / maxTime;
    }
    // Nearest whole second, a half to the even one (the default rounding mode).
    if (ui::Text* t = timerText.get()) t->setText(std::to_string(std::lrint(timeCounter)));
    co_return;
  }

  // Out of time: the hero is gone for this level.
  e.destroy(e.findWithTag("Player"));
  gameObject()->setActive(false);  // stops every countdown step still waiting, this one included
  presentDefeatPanel(e, playSound);
}

void RevivePanel::grantRevive() {
  clickForAds = true;
  player* hero = player::instance.get();
  GameObject* o = hero ? hero->gameObject() : nullptr;
  setShown(hero ? hero->revivePanel.get() : nullptr, false);
  setShown(defeatPanel.get(), false);
  setFinalGateRunning(engine(), true);

  UIScript* ui = UIScript::instance.get();
  if (auto* collider = o ? o->getComponent<CircleCollider2D>() : nullptr) {
    // Saved here because the animator may change the radius during the return; revivedPlayer puts
    // this value back last.
    if (ui) ui->playerColRadius = collider->radius();
    collider->setEnabled(false);
  }
  // Child 4 is the glow ReviveGrace watches, so showing it also starts the hero's time on the
  // other layer.
  if (o) setShown(o->child(4), true);
  if (hero)
    hero->isNinjaDead = hero->isMarinerDead = hero->isFlameDead = hero->isElectrodDead = hero->isIcerDead =
        true;
  if (ui) {
    // UIScript::update reads this one to start revivedPlayer, and the next to send a second death
    // to finalDefeat.
    ui->isaddcompleted = true;
    ui->alreadyRevivedOnce = true;
  }
}

}  // namespace trevalon
