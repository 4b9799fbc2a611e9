/*
 * Runs the level's panels: it turns button presses into saved coins, level progress and adverts,
 * and carries out the defeat and revive that other classes ask for. Collect buttons store their
 * results and load the home scene; the triple and revive buttons only ask for an advert, whose
 * reward comes back through payTripleCoins or RevivePanel::grantRevive. grantRevive signals by
 * flags, which update polls: isaddcompleted starts revivedPlayer, and alreadyRevivedOnce sends the
 * next death to finalDefeat.
 */
#include "level/UIScript.h"

#include <string>

#include "core/Balance.h"
#include "core/SavedProgress.h"
#include "effects/SoundManagerOnLevel.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/services/Device.h"
#include "home/HomeUIManager.h"
#include "level/Knifes.h"
#include "level/RevivePanel.h"
#include "level/player.h"

namespace trevalon {

Handle<UIScript> UIScript::instance;

namespace {

constexpr float kNoNetworkSeconds = 1.2f;
constexpr float kNotAvailableSeconds = 1.5f;
constexpr float kPopUpDelay = 0.2f;

// The advert placements of the home manager that started this level.
AdvertPlacements* placements() {
  // Null when the level runs without a home manager, so callers test it before use.
  return HomeUIManager::instance.get();
}

GameObject* heroObject() {
  player* hero = player::instance.get();
  return hero ? hero->gameObject() : nullptr;
}

template <class T>
void enableOn(GameObject* o, bool on) {
  if (!o) return;
  if (T* c = o->getComponent<T>()) c->setEnabled(on);
}

}  // namespace

UIScript::UIScript() {
  // Taken in the constructor, so it is set before start runs; the first object keeps it.
  if (!instance.present()) instance = this;
  registerCall("playPopUpSound", [] { SoundManagerOnLevel::PlaySound("popUpWindow"); });
  registerCall("hideNoNetwork", [this] { setShown(noNetworkObj.get(), false); });
  registerCall("hideAdsNotAvailable", [this] { setShown(adsNotAvailbleText.get(), false); });
}

void UIScript::start() {
  Engine& e = engine();
  setShown(e.find("BackButton"), false);
  alreadyRevivedOnce = false;
  isaddcompleted = false;
  playSound = true;
  if (const Template* t = e.resources().findTemplate("RevivedPlayerEffect")) revivedPlayerEffect = *t;

  if (GameObject* title = e.find("LevelText")) levelText = title->getComponent<ui::Text>();
  if (ui::Text* t = levelText.get()) t->setText("LEVEL " + std::to_string(prefs().getInt("gamelevel")));

  if (AdvertPlacements* ads = placements()) {
    ads->RequestRewardForRevive();
    // Asked for afresh, so that one is ready when a collect button is pressed, even in a level
    // started without the home screen.
    ads->RequestRateUsCloseInterstitial();
  }
}

void UIScript::update() {
  Engine& e = engine();
  if (e.input().keyDown(Key::Escape)) e.loadScene("HomeScene");

  // Died again after the revive: no second revive, straight to the defeat panel.
  const player* hero = player::instance.get();
  // Repeats every frame while the hero stays dead; playSound keeps the sounds to one playing.
  if (alreadyRevivedOnce && hero && hero->isPlayerDead) finalDefeat();

  if (isaddcompleted) {
    startRoutine(revivedPlayer());
    // Lowered at once, so one reward starts one routine and not one each frame.
    isaddcompleted = false;
  }

  if (AdvertPlacements* ads = placements()) ads->requestShownOffers();

  // Hidden 1.5 s after it first showed, however long whoever showed it keeps asking.
  const GameObject* notice = adsNotAvailbleText.get();
  // Without the isInvoking test a hide would be queued every frame, and the late ones could cut
  // short the next notice.
  if (notice && notice->activeInHierarchy() && !isInvoking("hideAdsNotAvailable")) {
    invoke("hideAdsNotAvailable", kNotAvailableSeconds);
  }
}

void UIScript::finalDefeat() {
  Engine& e = engine();
  hideBossWarnings(e);
  setFinalGateRunning(e, false);
  // The hero object stays, with its sprite and children off; the countdown's end destroys it
  // instead.
  if (GameObject* hero = e.findWithTag("Player")) {
    enableOn<SpriteRenderer>(hero, false);
    for (GameObject* c : hero->children()) c->setActive(false);
  }
  presentDefeatPanel(e, playSound);
}

void UIScript::playPopUpSound() {
  invoke("playPopUpSound", kPopUpDelay);
}

void UIScript::setBossDeadPrefs() {
  for (const KillKindFlag& flag : kKillKindFlags) {
    // isEnemyDead keeps its stored value; the others become 1 whatever was killed in this level.
    if (flag.key != "isEnemyDead") prefs().setInt(flag.key, 1);
  }
}

// --- the panels' buttons ----------------------------------------------------------------------------

void UIScript::bankLevelCoins() {
  SoundManagerOnLevel::PlaySound("btnclick");
  KeyValueStore& p = prefs();
  p.setInt("HomeScore", addToBalance(p.getInt("HomeScore"), p.getInt("LevelScore")));
  // Zeroed only after the sum above has read it; the other way round the coins would be lost.
  p.setInt("LevelScore", 0);
  // Takes effect after this handler, which still stores the rest.
  engine().loadScene("HomeScene");
}

void UIScript::showRateUsInterstitial() {
  AdvertPlacements* ads = placements();
  if (!networkReachable(engine().services()) || !ads) return;
  ads->ShowRateUsCloseInterstitial();
  ads->RequestRateUsCloseInterstitial();
}

void UIScript::onLevelComopleteCollectButton() {
  bankLevelCoins();
  isLevelComplete = true;
  // A win moves on: 7 stored becomes 8.
  currentGameLevel = prefs().getInt("gamelevel") + 1;
  prefs().setInt("gamelevel", currentGameLevel);
  setBossDeadPrefs();
  prefs().setInt("isPlayerUnlock", 1);
  showRateUsInterstitial();
}

void UIScript::onLevelCollectButton() {
  bankLevelCoins();
  isLevelComplete = true;
  // The level number stays, so the same level is played next; writing it back also creates the key
  // if it was missing.
  prefs().setInt("gamelevel", prefs().getInt("gamelevel"));
  setBossDeadPrefs();
  engine().setTimeScale(1);
  showRateUsInterstitial();
}

void UIScript::showNoNetwork() {
  setShown(noNetworkObj.get(), true);
  invoke("hideNoNetwork", kNoNetworkSeconds);
}

void UIScript::GetRewordAdsOnVictory() {
  SoundManagerOnLevel::PlaySound("btnclick");
  if (!networkReachable(engine().services())) {
    showNoNetwork();
    return;
  }
  const Knifes* rings = Knifes::instance.get();
  const GameObject* panel = rings ? rings->victoryPanel.get() : nullptr;
  AdvertPlacements* ads = placements();
  // A press counts only while the panel is visible.
  if (panel && panel->activeInHierarchy() && ads) ads->ShowAdsOn3XVictory();
}

void UIScript::GetRewordAdsOnDefect() {
  SoundManagerOnLevel::PlaySound("btnclick");
  if (!networkReachable(engine().services())) {
    showNoNetwork();
    return;
  }
  const RevivePanel* revive = RevivePanel::instance.get();
  const GameObject* panel = revive ? revive->defeatPanel.get() : nullptr;
  AdvertPlacements* ads = placements();
  if (panel && panel->activeInHierarchy() && ads) ads->ShowAdsOn3XDefeat();
}

void UIScript::onClkOfReviveBtn() {
  SoundManagerOnLevel::PlaySound("btnclick");
  if (!networkReachable(engine().services())) {
    showNoNetwork();  // the countdown goes on
    return;
  }
  // Must be down before the reward arrives: that sets alreadyRevivedOnce, and with isPlayerDead
  // still true update would run finalDefeat on the revived hero.
  if (player* hero = player::instance.get()) hero->isPlayerDead = false;
  if (AdvertPlacements* ads = placements()) ads->ShowRewardForRevive();
}

void UIScript::OnBackButtonClick() {
  engine().loadScene("HomeScene");
}

// Called when the triple advert has paid. Only a victory raises the level and unlocks; a defeat
// keeps the level number but is paid too.
void UIScript::payTripleCoins(bool afterVictory) {
  KeyValueStore& p = prefs();
  if (afterVictory) {
    isLevelComplete = true;
    currentGameLevel = p.getInt("gamelevel") + 1;
    p.setInt("gamelevel", currentGameLevel);
  } else {
    p.setInt("gamelevel", p.getInt("gamelevel"));
  }
  setBossDeadPrefs();
  // Widened before multiplying: 1,000,000,000 coins times 3 is over 2,147,483,647, the largest
  // 32-bit int.
  p.setInt("HomeScore", addToBalance(p.getInt("HomeScore"), int64_t{3} * p.getInt("LevelScore")));
  if (afterVictory) p.setInt("isPlayerUnlock", 1);
  engine().loadScene("HomeScene");
}

// --- the revive -------------------------------------------------------------------------------------

Routine UIScript::revivedPlayer() {
  // Counted from this point, the hero is back at 0.7 s and the radius is restored at 2.7 s.
  SoundManagerOnLevel::PlaySound("revive");
  enableOn<CircleCollider2D>(heroObject(), false);
  co_await WaitForSeconds{0.7};

  // Looked up again after each wait, as the hero may be gone by then.
  player* hero = player::instance.get();
  GameObject* o = heroObject();
  if (!o) co_return;
  SoundManagerOnLevel::PlaySound("afterRevive");
  hero->isTouch = true;
  hero->Touchcount = 0;
  enableOn<CircleCollider2D>(o, true);
  // Hiding the glow starts ReviveGrace's wait before the hero gets its own layer back.
  setShown(childAt(o, {4}), false);

  if (revivedPlayerEffect) {
    if (GameObject* effect = engine().instantiate(revivedPlayerEffect, o->position(), 0, o)) {
      effect->setLocalScale({100, 100, 0});
      engine().destroy(effect, 2);
    }
  }

  o->setActive(true);
  enableOn<SpriteRenderer>(o, true);
  enableOn<Animator>(o, true);
  setShown(childAt(o, {1}), true);
  setShown(childAt(o, {2}), true);
  co_await WaitForSeconds{2};

  o = heroObject();
  if (!o) co_return;
  // The animator may have changed the collider while the hero came back.
  enableOn<Animator>(o, false);
  // Last, after the animator is off, so nothing it does can replace the radius grantRevive saved.
  if (auto* collider = o->getComponent<CircleCollider2D>()) collider->setRadius(playerColRadius);
}

}  // namespace trevalon
