#pragma once
// The splash scene: a loading bar that fills in 3 s, one interstitial offered when it is full, then
// the home scene, or on a new install the tutorial panel whose skip button opens the home scene.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/services/AdvertService.h"

namespace trevalon {

class SplashLoad : public Component {
 public:
  static Handle<SplashLoad> instance;  // taken at start if empty or gone

  Handle<GameObject> SplashScreenPanel;  // its child 1's child 1 carries the bar's fill image
  Handle<GameObject> tutorialPanel;      // its child 0's child 2 is the skip button
  std::string App_Id;                    // "ads.splash.appId"
  std::string splasheInterstitial_Id;    // "ads.splash.interstitial"
  bool isAdsShow = false;                // the interstitial has been offered in this run
  std::shared_ptr<Interstitial> interstitial;

  ~SplashLoad() override;

  void start() override;
  void update() override;

  void RequestSplashInterstitial();
  void showSplashInterstitial();
  void HandleOnAdClosed(const AdvertNotice& notice);
  void HandleOnAdFailedToLoad(const AdvertNotice& notice);
  void skipButtonOnTutorialPanel();

 private:
  ListenerId listener_ = 0;  // on `interstitial`, while it is shown
};

}  // namespace trevalon
