#pragma once
// The level's advert placements: the revive and the two triple-coins rewarded videos, all on the
// service's one shared rewarded object, and the interstitial that follows a collect. Their notices
// finish the level or bring the hero back through the level's panels (UIScript, RevivePanel).
//
// The operations carry the names the home manager gives the same placements.

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/services/AdvertService.h"

namespace trevalon {

class LevelAdverts {
 public:
  explicit LevelAdverts(Engine& engine);
  ~LevelAdverts();
  LevelAdverts(const LevelAdverts&) = delete;
  LevelAdverts& operator=(const LevelAdverts&) = delete;

  void RequestRewardForRevive();
  void RequestAdsOn3XVictory();
  void RequestAdsOn3XDefeat();
  // Each shows the advert when the shared object holds one; otherwise the "no advert" notice shows
  // and a new one is asked for.
  void ShowRewardForRevive();
  void ShowAdsOn3XVictory();
  void ShowAdsOn3XDefeat();

  void RequestRateUsCloseInterstitial();
  // Shows the interstitial when it is loaded, or asks for a new one; never waits for it, so the
  // level's collect goes on to the home scene whatever the service does.
  void ShowRateUsCloseInterstitial();

  // The rewarded placement shown last: "ReviveReward", "Reward3XVictoryAds" or "Reward3XDefeatAds".
  const std::string& currentVideoAdsType() const { return currentVideoAdsType_; }

 private:
  AdvertService* service() const;
  void load(const std::string& type);
  bool showRewarded(const std::string& type);
  void subscribe();
  void unsubscribe();
  void onRewardedNotice(const AdvertNotice& notice);
  void HandleRewardedItems();
  void HandleRewardBasedVideoFailedToLoad();
  void HandleRewardBasedVideoClosed();
  void setTripleButtonUsable(const std::string& type, bool usable);

  Engine& engine_;
  std::string currentVideoAdsType_;
  ListenerId rewardedListener_ = 0;
  std::shared_ptr<Interstitial> interstitial_;  // the one in use; a shown one is let go on the next request
};

}  // namespace trevalon
