#include "home/AdvertPlacements.h"

#include <cmath>
#include <functional>
#include <limits>

#include "core/Balance.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/HomeUIManagerLookups.h"
#include "level/Knifes.h"
#include "level/RevivePanel.h"
#include "level/UIScript.h"
#include "level/player.h"

namespace trevalon {

namespace {

constexpr float kNoNetworkSeconds = 1.2f;
constexpr float kNotAvailableSeconds = 1.5f;
constexpr float kTopBarNoticeSeconds = 1;
constexpr float kInterstitialWaitSeconds = 1;
// Some networks report a rewarded video's reward just after its close: real seconds a close waits
// for it before it counts as closed unpaid.
constexpr double kLateRewardSeconds = 1;
constexpr int kPowerAdvertBelow = 40;  // the power panel offers its advert below this much energy

constexpr std::string_view kCoins = "CoinsRewardAds";
constexpr std::string_view kPower = "PowerRewardVideoAds";
constexpr std::string_view kNotEnoughPower = "NotEnoughPowerRewardAds";
constexpr std::string_view kOffline3X = "OfflineCoins3XRewardAds";
constexpr std::string_view kVictory3X = "Reward3XVictoryAds";
constexpr std::string_view kDefeat3X = "Reward3XDefeatAds";
constexpr std::string_view kRevive = "ReviveReward";

// One rewarded placement. The four home ones have their button at panel child 0 → `buttonChild` and
// its text at the button's child `labelChild`; the three level ones act on the level's own panels.
struct RewardedPlacement {
  std::string_view type;
  std::string HomeAdvertUnits::*unit;
  RewardedVideo* AdvertPlacements::*video;
  Handle<GameObject> AdvertPlacements::*panel;  // nullptr: a level placement
  int buttonChild;
  int labelChild;
};

// In the order the home start requests them.
constexpr RewardedPlacement kRewardedPlacements[] = {
    {kPower, &HomeAdvertUnits::powerRewarded, &AdvertPlacements::powerRewardBasedVideo,
     &AdvertPlacements::getMoreRewardPowerPanel, 3, 0},
    {kNotEnoughPower, &HomeAdvertUnits::notEnoughPowerRewarded,
     &AdvertPlacements::enoughPowerRewardBasedVideo, &AdvertPlacements::powerWarningPanel, 3, 0},
    {kOffline3X, &HomeAdvertUnits::offline3XRewarded, &AdvertPlacements::offlineRewardBasedVideo,
     &AdvertPlacements::offlineRewardPanel, 2, 1},
    {kCoins, &HomeAdvertUnits::coinsRewarded, &AdvertPlacements::coinsRewardBasedVideo,
     &AdvertPlacements::getMoreRewardCoinsPanel, 3, 0},
    {kRevive, &HomeAdvertUnits::reviveRewarded, &AdvertPlacements::reviveRewardBasedVideo, nullptr, 0, 0},
    {kVictory3X, &HomeAdvertUnits::victory3XRewarded, &AdvertPlacements::reward3XVictoryBasedVideo, nullptr,
     0, 0},
    {kDefeat3X, &HomeAdvertUnits::defeat3XRewarded, &AdvertPlacements::reward3XDefeatBasedVideo, nullptr, 0,
     0},
};

static_assert(std::size(kRewardedPlacements) == AdvertPlacements::kRewardedPlacementCount);

const RewardedPlacement* findRewarded(std::string_view type) {
  for (const RewardedPlacement& p : kRewardedPlacements) {
    if (p.type == type) return &p;
  }
  return nullptr;
}

void setUsable(GameObject* button, bool usable) {
  if (auto* b = button ? button->getComponent<ui::Button>() : nullptr) b->interactable = usable;
}

void setLabel(GameObject* label, std::string_view text) {
  if (auto* t = label ? label->getComponent<ui::Text>() : nullptr) t->setText(std::string(text));
}

// What a reward the service reports pays, as a whole number (the nearest, a half to the even one,
// the game's rule for fractions): nothing for an amount below 0 or not a number, never more than a
// balance holds.
int paidAmount(double reported) {
  if (!(reported > 0)) return 0;
  if (reported >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(std::nearbyint(reported));
}

Routine closeUnlessPaidLate(std::weak_ptr<AdvertPlacements*> alive,
                            std::function<void(AdvertPlacements&)> closed) {
  co_await WaitForRealSeconds{kLateRewardSeconds};
  if (const auto self = alive.lock()) closed(**self);
}

}  // namespace

HomeAdvertUnits HomeAdvertUnits::fromSettings(const Settings& s) {
  HomeAdvertUnits u;
  u.appId = s.get("ads.home.appId");
  u.settingCloseInterstitial = s.get("ads.home.interstitial.settingClose");
  u.rewardCoinCloseInterstitial = s.get("ads.home.interstitial.rewardCoinClose");
  u.rewardPowerCloseInterstitial = s.get("ads.home.interstitial.rewardPowerClose");
  u.powerWarningCloseInterstitial = s.get("ads.home.interstitial.powerWarningClose");
  u.rateUsCloseInterstitial = s.get("ads.home.interstitial.rateUsClose");
  u.coinsRewarded = s.get("ads.home.rewarded.coins");
  u.powerRewarded = s.get("ads.home.rewarded.power");
  u.notEnoughPowerRewarded = s.get("ads.home.rewarded.notEnoughPower");
  u.offline3XRewarded = s.get("ads.home.rewarded.offline3x");
  u.victory3XRewarded = s.get("ads.home.rewarded.victory3x");
  u.defeat3XRewarded = s.get("ads.home.rewarded.defeat3x");
  u.reviveRewarded = s.get("ads.home.rewarded.revive");
  return u;
}

AdvertPlacements::AdvertPlacements() : alive_(std::make_shared<AdvertPlacements*>(this)) {}

// The service may already be gone (the engine lets go of its services before the objects): a
// listener still on its list finds `alive_` expired and does nothing.
AdvertPlacements::~AdvertPlacements() = default;

// --- where the placements run ----------------------------------------------------------------------

// The home manager's own engine while it is on the home screen. A carried home manager has no object
// (and one made for a level started directly was never attached): the level's panels give the engine.
Engine* AdvertPlacements::advertEngine() {
  Component& owner = advertOwner();
  if (owner.gameObject()) return &owner.engine();
  if (UIScript* ui = UIScript::instance.get()) return &ui->engine();
  return nullptr;
}

AdvertService* AdvertPlacements::advertService() {
  Engine* e = advertEngine();
  if (!e) return nullptr;
  // A home manager that never ran a home start (a level started directly) reads its units now.
  if (units.appId.empty()) takeAdvertUnits(e->settings());
  return e->services().get<AdvertService>();
}

Component* AdvertPlacements::advertClock() {
  Component& owner = advertOwner();
  if (owner.gameObject()) return &owner;
  return UIScript::instance.get();
}

bool AdvertPlacements::networkReachable() {
  const Engine* e = advertEngine();
  return e && trevalon::networkReachable(e->services());
}

void AdvertPlacements::showFor(GameObject* object, float seconds) {
  if (!object) return;
  object->setActive(true);
  advertOwner().runAfter(seconds, [h = Handle<GameObject>(object)] { setShown(h.get(), false); });
}

// --- the home start and frame ----------------------------------------------------------------------

void AdvertPlacements::takeAdvertUnits(const Settings& settings) {
  units = HomeAdvertUnits::fromSettings(settings);
}

void AdvertPlacements::startAdvertPlacements() {
  AdvertService* ads = advertService();
  if (!ads) return;
  ads->initialize(units.appId);
  requestAllInterstitials();
  for (const RewardedPlacement& p : kRewardedPlacements) requestRewarded(p.type, false, false);
}

void AdvertPlacements::showRewardeCoinLimit() {
  setLabel(childAt(getMoreRewardCoinsPanel.get(), {0, 2, 0}), std::to_string(rewardeCoinLimit));
}

void AdvertPlacements::updatePowerRewardPanel() {
  GameObject* content = childAt(getMoreRewardPowerPanel.get(), {0});
  if (!content) return;
  const bool offer = currentEnergy() < kPowerAdvertBelow;
  setShown(content->child(2), offer);
  setShown(content->child(3), offer);
  setShown(content->child(4), !offer);
}

// --- rewarded placements ---------------------------------------------------------------------------

void AdvertPlacements::requestRewarded(std::string_view type, bool show, bool subscribe) {
  if (show) {
    if (subscribe) {
      subscribeRewarded();
    } else {
      unsubscribeRewarded();
    }
    return;
  }
  const RewardedPlacement* p = findRewarded(type);
  AdvertService* ads = advertService();
  if (!p || !ads) return;
  this->*p->video = &ads->rewardedVideo();
  (this->*p->video)->load(units.*p->unit);
}

void AdvertPlacements::offerRewarded(std::string_view type) {
  const RewardedPlacement* p = findRewarded(type);
  AdvertService* ads = advertService();
  if (!p || !ads || ads->rewardedVideo().unit() == units.*p->unit) return;
  requestRewarded(type, false, false);
}

// On the frame a panel comes up, not every frame it stays: two offers up at once (the coin panel
// over the full offline meter's) would otherwise take the one shared object from each other for ever.
void AdvertPlacements::requestShownOffers() {
  const Knifes* rings = Knifes::instance.get();
  const RevivePanel* revive = RevivePanel::instance.get();
  const player* hero = player::instance.get();
  for (size_t i = 0; i < std::size(kRewardedPlacements); ++i) {
    const RewardedPlacement& p = kRewardedPlacements[i];
    Handle<GameObject> panel;
    if (p.panel) panel = this->*p.panel;
    if (p.type == kVictory3X && rings) panel = rings->victoryPanel;
    if (p.type == kDefeat3X && revive) panel = revive->defeatPanel;
    if (p.type == kRevive && hero) panel = hero->revivePanel;
    const bool up = home_lookups::shown(panel);
    if (up && !offerUp_[i]) offerRewarded(p.type);
    offerUp_[i] = up;
  }
}

void AdvertPlacements::RequestCoinReward(bool show, bool subscribe) {
  requestRewarded(kCoins, show, subscribe);
}
void AdvertPlacements::RequestPowerReward(bool show, bool subscribe) {
  requestRewarded(kPower, show, subscribe);
}
void AdvertPlacements::RequestEnoughPowerPowerReward(bool show, bool subscribe) {
  requestRewarded(kNotEnoughPower, show, subscribe);
}
void AdvertPlacements::Requestoffline3XReward(bool show, bool subscribe) {
  requestRewarded(kOffline3X, show, subscribe);
}
void AdvertPlacements::RequestAdsOn3XVictory(bool show, bool subscribe) {
  requestRewarded(kVictory3X, show, subscribe);
}
void AdvertPlacements::RequestAdsOn3XDefeat(bool show, bool subscribe) {
  requestRewarded(kDefeat3X, show, subscribe);
}
void AdvertPlacements::RequestRewardForRevive(bool show, bool subscribe) {
  requestRewarded(kRevive, show, subscribe);
}

// One listener stands for the seven handlers; it holds this object weakly.
void AdvertPlacements::subscribeRewarded() {
  AdvertService* ads = advertService();
  if (!ads || rewardedListener_ != 0) return;
  rewardedListener_ = ads->rewardedVideo().subscribe(
      [alive = std::weak_ptr<AdvertPlacements*>(alive_)](const AdvertNotice& n) {
        const auto self = alive.lock();
        if (!self) return;
        AdvertPlacements& p = **self;
        switch (n.event) {
          case AdvertEvent::Loaded:
            p.HandleRewardBasedVideoLoaded(n);
            break;
          case AdvertEvent::FailedToLoad:
            p.HandleRewardBasedVideoFailedToLoad(n);
            break;
          case AdvertEvent::Opened:
            p.HandleRewardBasedVideoOpened(n);
            break;
          case AdvertEvent::Started:
            p.HandleRewardBasedVideoStarted(n);
            break;
          case AdvertEvent::Rewarded:
            p.HandleRewardedItems(n);
            break;
          case AdvertEvent::Closed:
            p.HandleRewardBasedVideoClosed(n);
            break;
        }
      });
}

void AdvertPlacements::unsubscribeRewarded() {
  if (rewardedListener_ == 0) return;
  if (AdvertService* ads = advertService()) ads->rewardedVideo().unsubscribe(rewardedListener_);
  rewardedListener_ = 0;
}

GameObject* AdvertPlacements::rewardedButton(std::string_view type) {
  if (const RewardedPlacement* p = findRewarded(type); p && p->panel) {
    return childAt((this->*p->panel).get(), {0, p->buttonChild});
  }
  if (type == kVictory3X) {
    const Knifes* rings = Knifes::instance.get();
    return childAt(rings ? rings->victoryPanel.get() : nullptr, {1, 3});
  }
  if (type == kDefeat3X) {
    const RevivePanel* revive = RevivePanel::instance.get();
    return childAt(revive ? revive->defeatPanel.get() : nullptr, {1, 2});
  }
  if (type == kRevive) {
    const player* hero = player::instance.get();
    return childAt(hero ? hero->revivePanel.get() : nullptr, {0, 2});
  }
  return nullptr;
}

GameObject* AdvertPlacements::rewardedButtonLabel(std::string_view type) {
  GameObject* button = rewardedButton(type);
  if (const RewardedPlacement* p = findRewarded(type); p && p->panel) return childAt(button, {p->labelChild});
  // The triple buttons' text: the first in the button's tree (its child 0 → child 0 on the panels).
  if (type == kVictory3X || type == kDefeat3X) {
    auto* text = button ? button->getComponentInChildren<ui::Text>(true) : nullptr;
    return text ? text->gameObject() : nullptr;
  }
  return nullptr;
}

// A home reward button: with no network its panel goes (the offline panel stays) and the notice
// shows; otherwise the advert is offered while the panel is up.
void AdvertPlacements::watchHomeRewarded(std::string_view type) {
  clickSound();
  const RewardedPlacement* p = findRewarded(type);
  if (!p) return;
  Handle<GameObject>& panel = this->*p->panel;
  if (!networkReachable()) {
    if (type != kOffline3X) setShown(panel.get(), false);
    showFor(noNetworkObject.get(), kNoNetworkSeconds);
    return;
  }
  if (home_lookups::shown(panel)) showHomeRewarded(type);
}

// The shared object shows only what was loaded for this placement's own unit: an advert another
// placement asked for (the revive's, over the victory panel) counts as none.
bool AdvertPlacements::showOwnRewarded(std::string_view type) {
  const RewardedPlacement* p = findRewarded(type);
  AdvertService* ads = advertService();
  RewardedVideo* video = ads ? &ads->rewardedVideo() : nullptr;
  if (!p || !video || video->unit() != units.*p->unit || !video->isLoaded() || !video->show()) return false;
  currentVideoAdsType = std::string(type);
  ++rewardedShowing_;
  rewardPaid_ = false;
  return true;
}

// Shown first, the button changed after: a service that refuses the show (another advert is on the
// screen) leaves the button as it was, with the "no advert" notice.
void AdvertPlacements::showHomeRewarded(std::string_view type) {
  if (showOwnRewarded(type)) {
    setUsable(rewardedButton(type), false);
    setLabel(rewardedButtonLabel(type), "LOADING...");
    requestRewarded(type, true, true);
    return;
  }
  showFor(adsNotAvailbleText.get(), kNotAvailableSeconds);
  requestRewarded(type, false, false);
}

// The level has checked the network. The level's "no advert" notice is hidden by UIScript.
void AdvertPlacements::showLevelRewarded(std::string_view type) {
  if (showOwnRewarded(type)) {
    if (type == kRevive) {
      player* hero = player::instance.get();
      if (hero) hero->reviveAdvertShowing = true;
      setShown(hero ? hero->revivePanel.get() : nullptr, false);
    } else {
      setUsable(rewardedButton(type), false);
    }
    requestRewarded(type, true, true);
    return;
  }
  const UIScript* ui = UIScript::instance.get();
  setShown(ui ? ui->adsNotAvailbleText.get() : nullptr, true);
  requestRewarded(type, false, false);
}

void AdvertPlacements::ShowAdsCoinReward() {
  showHomeRewarded(kCoins);
}
void AdvertPlacements::ShowAdsPowerReward() {
  showHomeRewarded(kPower);
}
void AdvertPlacements::ShowEnoughPowerReward() {
  showHomeRewarded(kNotEnoughPower);
}
void AdvertPlacements::ShowOffline3XReward() {
  showHomeRewarded(kOffline3X);
}
void AdvertPlacements::ShowAdsOn3XVictory() {
  showLevelRewarded(kVictory3X);
}
void AdvertPlacements::ShowAdsOn3XDefeat() {
  showLevelRewarded(kDefeat3X);
}
void AdvertPlacements::ShowRewardForRevive() {
  showLevelRewarded(kRevive);
}

void AdvertPlacements::reviveAdvertGone() {
  if (player* hero = player::instance.get()) hero->reviveAdvertShowing = false;
}

void AdvertPlacements::endRewarded(std::string_view type) {
  requestRewarded(type, true, false);
  requestRewarded(type, false, false);
}

void AdvertPlacements::HandleRewardBasedVideoLoaded(const AdvertNotice& /*notice*/) {}
void AdvertPlacements::HandleRewardBasedVideoOpened(const AdvertNotice& /*notice*/) {}
void AdvertPlacements::HandleRewardBasedVideoStarted(const AdvertNotice& /*notice*/) {}
void AdvertPlacements::HandleRewardBasedVideoLeftApplication(const AdvertNotice& /*notice*/) {}

// A paid advert stops listening here, so the close that follows reaches no handler; one advert pays
// at most once, however often its network reports the reward.
void AdvertPlacements::HandleRewardedItems(const AdvertNotice& notice) {
  if (rewardPaid_) return;
  const std::string type = currentVideoAdsType;
  Engine* e = advertEngine();
  if (!e) return;
  KeyValueStore& prefs = e->prefs();
  GameObject* topBarNotice = childAt(topLayoutpanel.get(), {1, 4});
  const auto collectAgain = [&] {
    setUsable(rewardedButton(type), true);
    setLabel(rewardedButtonLabel(type), "COLLECT");
  };
  const auto coinsFly = [&] {
    if (GameObject* from = childAt(getMoreRewardCoinsPanel.get(), {0, 3})) {
      coinFlyEffect({from->position().x, from->position().y});
    }
  };

  if (type == kPower) {
    addEnergy(paidAmount(notice.rewardAmount));
    setShown(getMoreRewardPowerPanel.get(), false);
    showFor(topBarNotice, kTopBarNoticeSeconds);
    collectAgain();
  } else if (type == kOffline3X) {
    prefs.setInt("HomeScore", addToBalance(prefs.getInt("HomeScore"), int64_t{3} * offlineCoinLimit()));
    collectAgain();
    coinsFly();
    resetOfflineClock();
    setOfflineMeterText("0");
    setShown(offlineRewardPanel.get(), false);
  } else if (type == kCoins) {
    prefs.setInt("HomeScore", addToBalance(prefs.getInt("HomeScore"), rewardeCoinLimit));
    setShown(getMoreRewardCoinsPanel.get(), false);
    coinsFly();
    collectAgain();
  } else if (type == kNotEnoughPower) {
    addEnergy(enoughPowerReward);
    setShown(powerWarningPanel.get(), false);
    showFor(topBarNotice, kTopBarNoticeSeconds);
    collectAgain();
  } else if (type == kVictory3X || type == kDefeat3X) {
    collectAgain();
    if (UIScript* ui = UIScript::instance.get()) ui->payTripleCoins(type == kVictory3X);
  } else if (type == kRevive) {
    reviveAdvertGone();
    if (RevivePanel* revive = RevivePanel::instance.get()) revive->grantRevive();
  } else {
    logDebug("Incorrect Ads Type");
    return;
  }
  rewardPaid_ = true;
  endRewarded(type);
}

void AdvertPlacements::restoreOffer(std::string_view type) {
  const RewardedPlacement* p = findRewarded(type);
  if (!p) {
    logDebug("Incorrect Ads Type");
    return;
  }
  setUsable(rewardedButton(type), true);
  if (p->panel) setLabel(rewardedButtonLabel(type), "COLLECT");
  endRewarded(type);
}

// A failure while subscribed is an advert that could not play after its show. The revive panel it
// hid comes back, so the countdown (or another press of the button) goes on.
void AdvertPlacements::HandleRewardBasedVideoFailedToLoad(const AdvertNotice& /*notice*/) {
  const std::string type = currentVideoAdsType;
  if (type == kRevive) {
    reviveAdvertGone();
    const UIScript* ui = UIScript::instance.get();
    const RevivePanel* revive = RevivePanel::instance.get();
    const player* hero = player::instance.get();
    if (hero && revive && !revive->clickForAds && !(ui && ui->alreadyRevivedOnce))
      setShown(hero->revivePanel.get(), true);
  }
  restoreOffer(type);
}

// Counts as unpaid only once a late reward has had its moment to come.
void AdvertPlacements::HandleRewardBasedVideoClosed(const AdvertNotice& notice) {
  if (rewardPaid_) return;
  Component* clock = advertClock();
  const uint64_t showing = rewardedShowing_;
  if (!clock) {
    closedWithoutReward(showing, notice);
    return;
  }
  clock->startRoutine(closeUnlessPaidLate(
      alive_, [showing, notice](AdvertPlacements& p) { p.closedWithoutReward(showing, notice); }));
}

void AdvertPlacements::closedWithoutReward(uint64_t showing, const AdvertNotice& /*notice*/) {
  if (showing != rewardedShowing_ || rewardPaid_) return;
  const std::string type = currentVideoAdsType;
  // The revive advert closed before it paid: the level ends without result.
  if (type == kRevive) {
    reviveAdvertGone();
    const UIScript* ui = UIScript::instance.get();
    Engine* e = advertEngine();
    if (e && !(ui && ui->alreadyRevivedOnce)) e->loadScene("HomeScene");
  }
  restoreOffer(type);
}

// --- interstitial placements -----------------------------------------------------------------------

void AdvertPlacements::requestInterstitial(InterstitialPlacement placement) {
  AdvertService* ads = advertService();
  if (!ads) return;
  const std::string* unit = nullptr;
  switch (placement) {
    case InterstitialPlacement::SettingClose:
      unit = &units.settingCloseInterstitial;
      break;
    case InterstitialPlacement::RewardCoinClose:
      unit = &units.rewardCoinCloseInterstitial;
      break;
    case InterstitialPlacement::RewardPowerClose:
      unit = &units.rewardPowerCloseInterstitial;
      break;
    case InterstitialPlacement::PowerWarningClose:
      unit = &units.powerWarningCloseInterstitial;
      break;
    case InterstitialPlacement::RateUsClose:
      unit = &units.rateUsCloseInterstitial;
      break;
  }
  interstitial = ads->createInterstitial(*unit);
  interstitial->load();
}

void AdvertPlacements::requestAllInterstitials() {
  RequestSettingCloseInterstitial();
  RequestRewardCoinCloseInterstitial();
  RequestRewardPowerCloseInterstitial();
  RequestPowerWarningCloseInterstitial();
  RequestRateUsCloseInterstitial();
}

void AdvertPlacements::RequestSettingCloseInterstitial() {
  requestInterstitial(InterstitialPlacement::SettingClose);
}
void AdvertPlacements::RequestRewardCoinCloseInterstitial() {
  requestInterstitial(InterstitialPlacement::RewardCoinClose);
}
void AdvertPlacements::RequestRewardPowerCloseInterstitial() {
  requestInterstitial(InterstitialPlacement::RewardPowerClose);
}
void AdvertPlacements::RequestPowerWarningCloseInterstitial() {
  requestInterstitial(InterstitialPlacement::PowerWarningClose);
}
void AdvertPlacements::RequestRateUsCloseInterstitial() {
  requestInterstitial(InterstitialPlacement::RateUsClose);
}

// Not loaded: the loading panel stays up and the show is tried again a second later with a fresh
// request, at most kInterstitialAttempts tries in all; after the last the panel goes and the player
// is free. Without a loading panel (a level, where the collect has already asked for the home scene)
// there is only the fresh request.
void AdvertPlacements::showInterstitial(InterstitialPlacement placement, int attempt) {
  if (interstitial && interstitial->isLoaded() && interstitial->show()) {
    shownInterstitial_ = interstitial;
    shownInterstitial_->subscribe([alive = std::weak_ptr<AdvertPlacements*>(alive_)](const AdvertNotice& n) {
      const auto self = alive.lock();
      if (!self) return;
      if (n.event == AdvertEvent::FailedToLoad) (*self)->HandleOnAdFailedToLoad(n);
      if (n.event == AdvertEvent::Closed) (*self)->HandleOnAdClosed(n);
    });
    return;
  }
  requestInterstitial(placement);
  GameObject* loading = adsLoadingPanel.get();
  if (!loading) return;
  if (attempt + 1 >= kInterstitialAttempts) {
    loading->setActive(false);
    return;
  }
  loading->setActive(true);
  advertOwner().runAfter(kInterstitialWaitSeconds, [this, placement, attempt] {
    setShown(adsLoadingPanel.get(), false);
    showInterstitial(placement, attempt + 1);
  });
}

void AdvertPlacements::ShowSettingCloseInterstitial() {
  showInterstitial(InterstitialPlacement::SettingClose, 0);
}
void AdvertPlacements::ShowRewardCoinCloseInterstitial() {
  showInterstitial(InterstitialPlacement::RewardCoinClose, 0);
}
void AdvertPlacements::ShowRewardPowerCloseInterstitial() {
  showInterstitial(InterstitialPlacement::RewardPowerClose, 0);
}
void AdvertPlacements::ShowPowerWarningCloseInterstitial() {
  showInterstitial(InterstitialPlacement::PowerWarningClose, 0);
}
void AdvertPlacements::ShowRateUsCloseInterstitial() {
  showInterstitial(InterstitialPlacement::RateUsClose, 0);
}

void AdvertPlacements::HandleOnAdClosed(const AdvertNotice& /*notice*/) {
  requestAllInterstitials();
}

void AdvertPlacements::HandleOnAdFailedToLoad(const AdvertNotice& /*notice*/) {
  requestAllInterstitials();
  if (home_lookups::shown(adsLoadingPanel)) setShown(adsLoadingPanel.get(), false);
}

// --- buttons ---------------------------------------------------------------------------------------

void AdvertPlacements::onClkRewardCoins() {
  popUpSound();
  setShown(getMoreRewardCoinsPanel.get(), true);
}

void AdvertPlacements::onClkRewardPower() {
  popUpSound();
  setShown(getMoreRewardPowerPanel.get(), true);
}

void AdvertPlacements::onClkOfCollectBtnRewardCoins() {
  watchHomeRewarded(kCoins);
}
void AdvertPlacements::onClkOfCollectBtnRewardPower() {
  watchHomeRewarded(kPower);
}
void AdvertPlacements::getPowerEnergyByColllectButton() {
  watchHomeRewarded(kNotEnoughPower);
}
void AdvertPlacements::onClkOfOffline3XReward() {
  watchHomeRewarded(kOffline3X);
}

// The panel has gone; with network the loading panel covers the screen for a second, then the
// interstitial is offered and the next one asked for.
void AdvertPlacements::offerInterstitialAfterClose(InterstitialPlacement placement) {
  if (!networkReachable()) return;
  setShown(adsLoadingPanel.get(), true);
  advertOwner().runAfter(kInterstitialWaitSeconds, [this, placement] {
    setShown(adsLoadingPanel.get(), false);
    showInterstitial(placement, 0);
    requestInterstitial(placement);
  });
}

void AdvertPlacements::OnSettingCloseBtnClicked() {
  clickSound();
  setShown(settingPanel.get(), false);
  offerInterstitialAfterClose(InterstitialPlacement::SettingClose);
}

void AdvertPlacements::OnRewardCoinsPanelCloseBtnClicked() {
  clickSound();
  setShown(settingPanel.get(), false);
  setShown(getMoreRewardCoinsPanel.get(), false);
  offerInterstitialAfterClose(InterstitialPlacement::RewardCoinClose);
}

void AdvertPlacements::OnRewardPowerPanelCloseBtnClicked() {
  clickSound();
  setShown(settingPanel.get(), false);
  setShown(getMoreRewardPowerPanel.get(), false);
  offerInterstitialAfterClose(InterstitialPlacement::RewardPowerClose);
}

void AdvertPlacements::OnPowerWarningPanelCloseBtnClicked() {
  clickSound();
  setShown(powerWarningPanel.get(), false);
  offerInterstitialAfterClose(InterstitialPlacement::PowerWarningClose);
}

void AdvertPlacements::OnRateUsPanelCloseBtnClicked() {
  clickSound();
  setShown(rateUsPanel.get(), false);
  offerInterstitialAfterClose(InterstitialPlacement::RateUsClose);
}

}  // namespace trevalon
