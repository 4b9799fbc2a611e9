// The splash: the 3 s loading bar, the one interstitial it offers, and the tutorial panel that a new
// install sees before the home scene.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/NoticeQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/services/SimulatedAdvertService.h"
#include "shell/SplashLoad.h"

namespace trevalon {
namespace {

class SteadyFrames : public FrameHost {
 public:
  RawInput sampleInput(double) override { return {}; }
  float unscaledFrameTime() override { return frameTime; }
  float frameTime = 1.0f / 35;
};

// The splash scene (build index 0): the splash panel with the bar's image at child 1's child 1,
// the hidden tutorial panel with its skip button at child 0's child 2, and SplashLoad; the
// simulated advert service answers 1 s after a request.
class Splash : public ::testing::Test {
 protected:
  Splash() {
    engine.setHost(&host);
    engine.trace().setObserver([this](const nlohmann::ordered_json& e) { trace.push_back(e); });
    engine.scenes().add({0, "Splash", [this](Engine& e) { buildSplash(e); }});
    engine.scenes().add({-1, "HomeScene", [](Engine&) {}});
  }

  void start(int splashScreen, int gameLoadedFirst, double fillRate = 1) {
    SimulatedAdvertConfig config;
    config.fillRate = fillRate;
    engine.services().put<NoticeQueue>(notices);
    engine.services().put<AdvertService>(
        SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock));
    engine.settings().set("ads.splash.interstitial", "splash-unit");
    engine.prefs().setInt("SplashScreen", splashScreen);
    engine.prefs().setInt("isgameloadedfirst", gameLoadedFirst);
    engine.loadScene(0);
    engine.frame();
  }

  void buildSplash(Engine& e) {
    GameObject* panel = e.createObject("SplashScreenPanel");
    e.createObject("Logo", panel);
    GameObject* barFrame = e.createObject("Bar", panel);
    e.createObject("Back", barFrame);
    bar = e.createObject("Fill", barFrame)->addComponent<ui::Image>();
    bar->fillAmount = 0;

    tutorial = e.createObject("TutorialPanel");
    GameObject* page = e.createObject("Page", tutorial);
    e.createObject("Text", page);
    e.createObject("Picture", page);
    skip = e.createObject("SkipButton", page)->addComponent<ui::Button>();
    tutorial->setActive(false);

    splash = e.createObject("SplashLoad")->addComponent<SplashLoad>();
    splash->SplashScreenPanel = panel;
    splash->tutorialPanel = tutorial;
  }

  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  size_t advertLines(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : trace)
      if (e.value("ev", "") == "advert" && e.value("what", "") == what) ++n;
    return n;
  }
  size_t sceneLoads() const {
    size_t n = 0;
    for (const auto& e : trace)
      if (e.value("ev", "") == "scene") ++n;
    return n;
  }
  // Runs until the home scene is up or `seconds` of unscaled time have passed.
  void runUntilHome(double seconds) {
    const double end = engine.clock().unscaledTime + seconds;
    while (sceneName() != "HomeScene" && engine.clock().unscaledTime < end) engine.frame();
  }

  Engine engine;
  SteadyFrames host;
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  std::vector<nlohmann::ordered_json> trace;
  SplashLoad* splash = nullptr;
  ui::Image* bar = nullptr;
  GameObject* tutorial = nullptr;
  ui::Button* skip = nullptr;
};

class SplashFrameRate : public Splash, public ::testing::WithParamInterface<float> {};

TEST_P(SplashFrameRate, TheBarIsFullAfterThreeSeconds) {
  host.frameTime = GetParam();
  start(1, 1);
  double fullAt = -1;
  while (engine.clock().time < 4 && fullAt < 0) {
    engine.frame();
    if (sceneName() == "Splash" && bar->fillAmount == 1.0f) fullAt = engine.clock().time;
  }
  EXPECT_NEAR(fullAt, 3.0, GetParam() * 1.01);
  EXPECT_FALSE(tutorial->activeSelf());
  engine.frame();
  EXPECT_EQ(sceneName(), "HomeScene");
  EXPECT_EQ(advertLines("show"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashFrameRate, ::testing::Values(1.0f / 35, 1.0f / 60, 1.0f / 12, 0.3f));

// A new install runs the splash twice, then waits on the tutorial until the skip button.
TEST_F(Splash, ANewInstallSeesTheTutorialThenTheHomeScene) {
  start(0, 0);
  EXPECT_EQ(engine.prefs().getInt("SplashScreen"), 1);
  runUntilHome(6);
  EXPECT_EQ(sceneName(), "Splash");
  EXPECT_EQ(sceneLoads(), 2u);
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_EQ(advertLines("show"), 1u);  // offered once, however long the tutorial stays up

  ui::PointerEvent onButton;
  onButton.inside = true;
  skip->onPointerDown(onButton);
  skip->onPointerUp(onButton);
  engine.frame();
  EXPECT_EQ(sceneName(), "HomeScene");
}

TEST_F(Splash, WithoutAnAdvertTheGameGoesOnAtOnce) {
  start(1, 1, 0);
  runUntilHome(3.2);
  EXPECT_EQ(sceneName(), "HomeScene");
  EXPECT_EQ(advertLines("show"), 0u);
  EXPECT_EQ(advertLines("request"), 2u);  // at start, and again when the bar was full
}

}  // namespace
}  // namespace trevalon
