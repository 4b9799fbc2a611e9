#include "level/LevelAdverts.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/Knifes.h"
#include "level/RevivePanel.h"
#include "level/UIScript.h"
#include "level/player.h"

namespace trevalon {

namespace {

constexpr std::string_view kRevive = "ReviveReward";
constexpr std::string_view kVictory = "Reward3XVictoryAds";
constexpr std::string_view kDefeat = "Reward3XDefeatAds";

std::string_view unitSetting(std::string_view type) {
  if (type == kRevive) return "ads.home.rewarded.revive";
  if (type == kVictory) return "ads.home.rewarded.victory3x";
  return "ads.home.rewarded.defeat3x";
}

GameObject* childAt(GameObject* o, int first, int second) {
  GameObject* c = o ? o->child(first) : nullptr;
  return c ? c->child(second) : nullptr;
}

void setButtonUsable(GameObject* button, bool usable) {
  if (!button) return;
  if (auto* b = button->getComponent<ui::Button>()) b->interactable = usable;
}

// The revive button: the revive panel's child 0's child 2.
GameObject* reviveButton() {
  player* hero = player::instance.get();
  return hero ? childAt(hero->revivePanel.get(), 0, 2) : nullptr;
}

void showNotAvailable() {
  UIScript* ui = UIScript::instance.get();
  if (GameObject* notice = ui ? ui->adsNotAvailbleText.get() : nullptr) notice->setActive(true);
}

}  // namespace

LevelAdverts::LevelAdverts(Engine& engine) : engine_(engine) {}

LevelAdverts::~LevelAdverts() {
  unsubscribe();
}

// Asked afresh each time: the engine lets go of its services before the scene's objects.
AdvertService* LevelAdverts::service() const {
  return engine_.services().get<AdvertService>();
}

void LevelAdverts::load(const std::string& type) {
  if (AdvertService* ads = service()) ads->rewardedVideo().load(engine_.settings().get(unitSetting(type)));
}

void LevelAdverts::RequestRewardForRevive() {
  load(std::string(kRevive));
}
void LevelAdverts::RequestAdsOn3XVictory() {
  load(std::string(kVictory));
}
void LevelAdverts::RequestAdsOn3XDefeat() {
  load(std::string(kDefeat));
}

// Puts the shared video on the screen for this placement. When nothing is loaded, or the service
// refuses the show (another advert is up), the player hears so and stays where they are: hiding a
// panel for an advert that never comes would leave them with nothing to press.
bool LevelAdverts::showRewarded(const std::string& type) {
  AdvertService* ads = service();
  if (!ads || !ads->rewardedVideo().isLoaded() || !ads->rewardedVideo().show()) {
    showNotAvailable();
    load(type);
    return false;
  }
  currentVideoAdsType_ = type;
  subscribe();
  return true;
}

void LevelAdverts::ShowRewardForRevive() {
  if (!showRewarded(std::string(kRevive))) return;
  player* hero = player::instance.get();
  if (GameObject* panel = hero ? hero->revivePanel.get() : nullptr) panel->setActive(false);
}

void LevelAdverts::ShowAdsOn3XVictory() {
  if (showRewarded(std::string(kVictory))) setTripleButtonUsable(currentVideoAdsType_, false);
}

void LevelAdverts::ShowAdsOn3XDefeat() {
  if (showRewarded(std::string(kDefeat))) setTripleButtonUsable(currentVideoAdsType_, false);
}

// The victory panel's triple button is its child 1's child 3, the defeat panel's its child 1's child 2.
void LevelAdverts::setTripleButtonUsable(const std::string& type, bool usable) {
  GameObject* button = nullptr;
  if (type == kVictory) {
    Knifes* rings = Knifes::instance.get();
    button = childAt(rings ? rings->victoryPanel.get() : nullptr, 1, 3);
  } else if (type == kDefeat) {
    RevivePanel* revive = RevivePanel::instance.get();
    button = childAt(revive ? revive->defeatPanel.get() : nullptr, 1, 2);
  }
  setButtonUsable(button, usable);
  if (!usable || !button) return;
  if (auto* label = button->getComponentInChildren<ui::Text>(true)) label->setText("COLLECT");
}

void LevelAdverts::subscribe() {
  AdvertService* ads = service();
  if (!ads || rewardedListener_ != 0) return;
  rewardedListener_ = ads->rewardedVideo().subscribe([this](const AdvertNotice& n) { onRewardedNotice(n); });
}

void LevelAdverts::unsubscribe() {
  if (rewardedListener_ == 0) return;
  if (AdvertService* ads = service()) ads->rewardedVideo().unsubscribe(rewardedListener_);
  rewardedListener_ = 0;
}

void LevelAdverts::onRewardedNotice(const AdvertNotice& notice) {
  switch (notice.event) {
    case AdvertEvent::Rewarded:
      HandleRewardedItems();
      break;
    case AdvertEvent::FailedToLoad:
      HandleRewardBasedVideoFailedToLoad();
      break;
    case AdvertEvent::Closed:
      HandleRewardBasedVideoClosed();
      break;
    default:
      break;
  }
}

// A paid advert stops listening here, so the close that follows reaches no handler.
void LevelAdverts::HandleRewardedItems() {
  const std::string type = currentVideoAdsType_;
  if (type == kRevive) {
    if (RevivePanel* revive = RevivePanel::instance.get()) revive->grantRevive();
  } else if (type == kVictory || type == kDefeat) {
    setTripleButtonUsable(type, true);
    if (UIScript* ui = UIScript::instance.get()) ui->payTripleCoins(type == kVictory);
  } else {
    logDebug("Incorrect Ads Type");
    return;
  }
  unsubscribe();
  load(type);
}

void LevelAdverts::HandleRewardBasedVideoFailedToLoad() {
  const std::string type = currentVideoAdsType_;
  if (type == kRevive) {
    setButtonUsable(reviveButton(), true);
  } else if (type == kVictory || type == kDefeat) {
    setTripleButtonUsable(type, true);
  } else {
    logDebug("Incorrect Ads Type");
    return;
  }
  unsubscribe();
  load(type);
}

void LevelAdverts::HandleRewardBasedVideoClosed() {
  const std::string type = currentVideoAdsType_;
  if (type == kRevive) {
    // Closed before it paid: the level ends without result.
    UIScript* ui = UIScript::instance.get();
    if (!ui || !ui->alreadyRevivedOnce) engine_.loadScene("HomeScene");
    setButtonUsable(reviveButton(), true);
  } else if (type == kVictory || type == kDefeat) {
    setTripleButtonUsable(type, true);
  } else {
    logDebug("Incorrect Ads Type");
    return;
  }
  unsubscribe();
  load(type);
}

void LevelAdverts::RequestRateUsCloseInterstitial() {
  AdvertService* ads = service();
  if (!ads) return;
  interstitial_ = ads->createInterstitial(engine_.settings().get("ads.home.interstitial.rateUsClose"));
  interstitial_->load();
}

// The collect that calls this has already asked for the home scene; an advert that is not there is
// asked for again and the player goes on without it.
void LevelAdverts::ShowRateUsCloseInterstitial() {
  if (interstitial_ && interstitial_->isLoaded()) {
    interstitial_->show();
  } else {
    RequestRateUsCloseInterstitial();
  }
}

}  // namespace trevalon
