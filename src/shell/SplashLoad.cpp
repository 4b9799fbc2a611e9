#include "shell/SplashLoad.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace trevalon {

Handle<SplashLoad> SplashLoad::instance;

namespace {

constexpr float kFillSeconds = 3;

}  // namespace

// The advert may outlive the scene on the screen; its notices must not reach a gone splash.
SplashLoad::~SplashLoad() {
  if (interstitial && listener_ != 0) interstitial->unsubscribe(listener_);
}

void SplashLoad::start() {
  if (!instance.present()) instance = this;
  App_Id = engine().settings().get("ads.splash.appId");
  splasheInterstitial_Id = engine().settings().get("ads.splash.interstitial");
  RequestSplashInterstitial();

  if (GameObject* skip = childAt(tutorialPanel.get(), {0, 2})) {
    if (auto* button = skip->getComponent<ui::Button>())
      button->addListener([this] { skipButtonOnTutorialPanel(); });
  }

  // A new install runs the splash twice: the first one only marks that it ran.
  if (prefs().getInt("SplashScreen") == 0) {
    prefs().setInt("SplashScreen", 1);
    engine().loadScene(0);
  }
}

void SplashLoad::update() {
  GameObject* panel = SplashScreenPanel.get();
  if (!panel || !panel->activeInHierarchy()) return;
  GameObject* bar = childAt(panel, {1, 1});
  auto* fill = bar ? bar->getComponent<ui::Image>() : nullptr;
  if (!fill) return;

  fill->fillAmount = std::min(1.0f, fill->fillAmount + deltaTime() / kFillSeconds);
  if (fill->fillAmount != 1.0f) return;

  if (!isAdsShow) {
    showSplashInterstitial();
    isAdsShow = true;
  }
  if (prefs().getInt("isgameloadedfirst") != 0) {
    engine().loadScene("HomeScene");
  } else if (GameObject* tutorial = tutorialPanel.get()) {
    tutorial->setActive(true);
  }
}

void SplashLoad::RequestSplashInterstitial() {
  AdvertService* ads = engine().services().get<AdvertService>();
  if (!ads) return;
  interstitial = ads->createInterstitial(splasheInterstitial_Id);
  interstitial->load();
}

// Offered once a run: when nothing is loaded the game goes on without it.
void SplashLoad::showSplashInterstitial() {
  if (interstitial && interstitial->isLoaded()) {
    listener_ = interstitial->subscribe([this](const AdvertNotice& n) {
      if (n.event == AdvertEvent::FailedToLoad) HandleOnAdFailedToLoad(n);
      if (n.event == AdvertEvent::Closed) HandleOnAdClosed(n);
    });
    interstitial->show();
  } else {
    RequestSplashInterstitial();
  }
}

void SplashLoad::HandleOnAdClosed(const AdvertNotice& /*notice*/) {
  logDebug("splash interstitial closed");
}

void SplashLoad::HandleOnAdFailedToLoad(const AdvertNotice& notice) {
  logDebug("splash interstitial failed to load: {}", notice.error);
}

void SplashLoad::skipButtonOnTutorialPanel() {
  engine().loadScene("HomeScene");
}

}  // namespace trevalon
