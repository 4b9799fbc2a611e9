#pragma once
// The home manager's advert placements (the splash offers its own interstitial): the seven
// rewarded videos (coins, power, not enough power, offline coins ×3, victory ×3, defeat ×3,
// revive), all on the service's one shared rewarded object, and the five interstitials that follow
// the closing of a panel. `HomeUIManager` inherits this and supplies the hooks at the bottom.
//
// The home screen calls the placements directly. A level has no home manager of its own: it calls
// the retained one of the last home scene (`HomeUIManager::instance`), whose home-scene handles then
// test absent, and the reward and close handlers act on the level's own components (`UIScript`,
// `RevivePanel`, `Knifes`).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/services/AdvertService.h"

namespace trevalon {

class Component;
class Engine;
class GameObject;
class Settings;

// The thirteen advert units of the home manager, read from the `ads.home.*` settings.
struct HomeAdvertUnits {
  std::string appId;
  std::string settingCloseInterstitial;
  std::string rewardCoinCloseInterstitial;
  std::string rewardPowerCloseInterstitial;
  std::string powerWarningCloseInterstitial;
  std::string rateUsCloseInterstitial;
  std::string coinsRewarded;
  std::string powerRewarded;
  std::string notEnoughPowerRewarded;
  std::string offline3XRewarded;
  std::string victory3XRewarded;
  std::string defeat3XRewarded;
  std::string reviveRewarded;

  static HomeAdvertUnits fromSettings(const Settings& settings);
};

class AdvertPlacements {
 public:
  AdvertPlacements();
  virtual ~AdvertPlacements();
  AdvertPlacements(const AdvertPlacements&) = delete;
  AdvertPlacements& operator=(const AdvertPlacements&) = delete;

  // --- advert state -----------------------------------------------------------------------------
  std::shared_ptr<Interstitial> interstitial;  // the one in use: whichever was requested last
  // All seven are the service's one shared rewarded object once their placement has been requested.
  RewardedVideo* coinsRewardBasedVideo = nullptr;
  RewardedVideo* powerRewardBasedVideo = nullptr;
  RewardedVideo* enoughPowerRewardBasedVideo = nullptr;
  RewardedVideo* offlineRewardBasedVideo = nullptr;
  RewardedVideo* reviveRewardBasedVideo = nullptr;
  RewardedVideo* reward3XVictoryBasedVideo = nullptr;
  RewardedVideo* reward3XDefeatBasedVideo = nullptr;
  std::string currentVideoAdsType;  // the rewarded placement shown last; its handlers decide by it
  int rewardeCoinLimit = 100;       // coins the coin advert pays; set by level when the home starts
  int enoughPowerReward = 10;       // energy the not-enough-power advert pays
  HomeAdvertUnits units;            // read by takeAdvertUnits

  // --- home-scene objects the placements act on (absent in a level) ------------------------------
  Handle<GameObject> getMoreRewardCoinsPanel;
  Handle<GameObject> getMoreRewardPowerPanel;
  Handle<GameObject> powerWarningPanel;
  Handle<GameObject> offlineRewardPanel;
  Handle<GameObject> adsLoadingPanel;
  Handle<GameObject> noNetworkObject;
  Handle<GameObject> adsNotAvailbleText;
  Handle<GameObject> topLayoutpanel;
  Handle<GameObject> settingPanel;
  Handle<GameObject> rateUsPanel;

  // --- the home start and frame ------------------------------------------------------------------
  // Reads the thirteen units from the settings (home start, step 2).
  void takeAdvertUnits(const Settings& settings);
  // Initialises the service with the application identifier, requests the five interstitials in
  // table order (so `interstitial` ends as the rate-us one), then the rewarded placements: power,
  // not enough power, offline ×3, coins, revive, victory ×3, defeat ×3 (home start, step 5).
  void startAdvertPlacements();
  // Writes `rewardeCoinLimit` on the coin panel (child 0 → child 2 → child 0).
  void showRewardeCoinLimit();
  // Below 40 energy the power panel offers its advert (child 0 → children 2, 3), from 40 on it shows
  // child 0 → child 4 instead (home frame, step 9).
  void updatePowerRewardPanel();

  // --- rewarded placements: request (show, subscribe) and show -----------------------------------
  // (false, any): load the shared object with the placement's unit; (true, true): subscribe the
  // rewarded handlers; (true, false): unsubscribe them.
  void RequestCoinReward(bool show = false, bool subscribe = false);
  void RequestPowerReward(bool show = false, bool subscribe = false);
  void RequestEnoughPowerPowerReward(bool show = false, bool subscribe = false);
  void Requestoffline3XReward(bool show = false, bool subscribe = false);
  void RequestAdsOn3XVictory(bool show = false, bool subscribe = false);
  void RequestAdsOn3XDefeat(bool show = false, bool subscribe = false);
  void RequestRewardForRevive(bool show = false, bool subscribe = false);

  void ShowAdsCoinReward();
  void ShowAdsPowerReward();
  void ShowEnoughPowerReward();
  void ShowOffline3XReward();
  void ShowAdsOn3XVictory();
  void ShowAdsOn3XDefeat();
  void ShowRewardForRevive();

  // The shared object's notices; only the failure, the reward and the close do anything.
  void HandleRewardBasedVideoLoaded(const AdvertNotice& notice);
  void HandleRewardBasedVideoFailedToLoad(const AdvertNotice& notice);
  void HandleRewardBasedVideoOpened(const AdvertNotice& notice);
  void HandleRewardBasedVideoStarted(const AdvertNotice& notice);
  void HandleRewardedItems(const AdvertNotice& notice);
  void HandleRewardBasedVideoClosed(const AdvertNotice& notice);
  void HandleRewardBasedVideoLeftApplication(const AdvertNotice& notice);

  // --- interstitial placements -------------------------------------------------------------------
  void RequestSettingCloseInterstitial();
  void RequestRewardCoinCloseInterstitial();
  void RequestRewardPowerCloseInterstitial();
  void RequestPowerWarningCloseInterstitial();
  void RequestRateUsCloseInterstitial();

  // Shows `interstitial` when it is loaded; otherwise keeps the loading panel up and tries again a
  // second later, a bounded number of times (kInterstitialAttempts), then lets the player go.
  void ShowSettingCloseInterstitial();
  void ShowRewardCoinCloseInterstitial();
  void ShowRewardPowerCloseInterstitial();
  void ShowPowerWarningCloseInterstitial();
  void ShowRateUsCloseInterstitial();

  void HandleOnAdClosed(const AdvertNotice& notice);
  void HandleOnAdFailedToLoad(const AdvertNotice& notice);

  static constexpr size_t kRewardedPlacementCount = 7;
  // Tries a panel-close interstitial gets, one second apart, before the loading panel goes.
  static constexpr int kInterstitialAttempts = 3;

  // --- buttons -----------------------------------------------------------------------------------
  void onClkRewardCoins();
  void onClkRewardPower();
  void onClkOfCollectBtnRewardCoins();
  void onClkOfCollectBtnRewardPower();
  void getPowerEnergyByColllectButton();
  void onClkOfOffline3XReward();

  void OnSettingCloseBtnClicked();
  void OnRewardCoinsPanelCloseBtnClicked();
  void OnRewardPowerPanelCloseBtnClicked();
  void OnPowerWarningPanelCloseBtnClicked();
  void OnRateUsPanelCloseBtnClicked();

  // Every home and level frame: a panel that offers a rewarded advert and is up (a home reward
  // panel, the power warning, the full offline meter's panel, an outcome panel) has the shared
  // object loading for its own unit, so that the advert it shows is its own.
  void requestShownOffers();

 protected:
  // --- what the home manager supplies ------------------------------------------------------------
  // The component that owns the placements' delayed calls (the home manager itself).
  virtual Component& advertOwner() = 0;
  // The home screen's sounds; the coin sound also comes with coinFlyEffect.
  virtual void clickSound() = 0;
  virtual void popUpSound() = 0;
  virtual void coinSound() = 0;
  virtual int currentEnergy() = 0;
  // Energy manager, energy text and "PlayerEnergy".
  virtual void addEnergy(int amount) = 0;
  // 10 coins fly from this position to the coin text, with the coin sound; the coin text shows the
  // new "HomeScore" 2 s later.
  virtual void coinFlyEffect(Vec2 from) = 0;
  // The offline coin meter starts again from now.
  virtual void resetOfflineClock() = 0;
  // The meter's `coinLimit`.
  virtual int offlineCoinLimit() = 0;
  // The text on the offline coin meter's button.
  virtual void setOfflineMeterText(const std::string& text) = 0;

 private:
  enum class InterstitialPlacement : uint8_t {
    SettingClose,
    RewardCoinClose,
    RewardPowerClose,
    PowerWarningClose,
    RateUsClose,
  };

  Engine* advertEngine();
  AdvertService* advertService();
  bool networkReachable();
  // --- rewarded placements, named by their `currentVideoAdsType` text ---
  void requestRewarded(std::string_view type, bool show, bool subscribe);
  void watchHomeRewarded(std::string_view type);
  void showHomeRewarded(std::string_view type);
  void showLevelRewarded(std::string_view type);
  // Shows the shared object when it holds a loaded advert of this placement's own unit.
  bool showOwnRewarded(std::string_view type);
  // The shared object loads for this placement's unit unless it already holds or loads one.
  void offerRewarded(std::string_view type);
  GameObject* rewardedButton(std::string_view type);
  GameObject* rewardedButtonLabel(std::string_view type);
  void endRewarded(std::string_view type);
  // The placement's button usable again (the home ones reading "COLLECT"), and a new load.
  void restoreOffer(std::string_view type);
  // The close of the advert on the screen, once no reward has come for it after all.
  void closedWithoutReward(uint64_t showing, const AdvertNotice& notice);
  // The component whose routines time the placements on the real clock: the home manager on the
  // home screen, the level's panels in a level.
  Component* advertClock();
  // The revive advert has paid or failed: the downed hero may show its revive panel again.
  void reviveAdvertGone();
  void subscribeRewarded();
  void unsubscribeRewarded();
  // --- interstitials ---
  void requestInterstitial(InterstitialPlacement placement);
  void requestAllInterstitials();
  void showInterstitial(InterstitialPlacement placement, int attempt);
  void offerInterstitialAfterClose(InterstitialPlacement placement);
  void showFor(GameObject* object, float seconds);

  std::shared_ptr<AdvertPlacements*> alive_;                // advert listeners hold it weakly: gone with this
  ListenerId rewardedListener_ = 0;                         // the rewarded handlers, while subscribed
  uint64_t rewardedShowing_ = 0;                            // counts the rewarded videos put on the screen
  bool rewardPaid_ = false;                                 // the one on the screen last has paid
  std::array<bool, kRewardedPlacementCount> offerUp_ = {};  // by rewarded placement: its panel was up
  std::shared_ptr<Interstitial> shownInterstitial_;         // kept while on screen, so its handlers hear it
};

}  // namespace trevalon
