// The splash: the 3 s loading bar, the one interstitial it offers, and the tutorial panel that a new
// install sees before the home scene.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RunTrevalon.h"
#include "content/SplashScene.h"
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
  RawInput sampleInput(double) override { return finger; }
  float unscaledFrameTime() override { return frameTime; }
  float frameTime = 1.0f / 35;
  RawInput finger;  // the test presses and lifts it between frames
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

// The game's own splash scene at build index 0, from a new install to the home scene: the bar fills,
// the tutorial comes up and a press on its skip button opens the home scene; the next start of the
// same save goes straight home.
class SplashContent : public ::testing::Test {
 protected:
  SplashContent() {
    engine.setHost(&host);
    engine.scenes().add(splashScene());
    engine.scenes().add({-1, "HomeScene", [](Engine&) {}});
    engine.services().put<NoticeQueue>(notices);
    engine.services().put<AdvertService>(SimulatedAdvertService::create(
        engine, notices, SimulatedAdvertConfig{}, 1, AdvertLoading::FrameClock));
  }

  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  void runFor(double seconds) {
    for (double t = 0; t < seconds && sceneName() != "HomeScene"; t += host.frameTime) engine.frame();
  }
  void tap(Vec2 at) {
    host.finger.pointer = at;
    host.finger.pointerHeld = true;
    engine.frame();
    host.finger.pointerHeld = false;
    engine.frame();
    engine.frame();  // the scene asked for by the click
  }

  Engine engine;
  SteadyFrames host;
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
};

TEST_F(SplashContent, ANewInstallGoesThroughTheTutorialToTheHomeScene) {
  engine.loadScene(0);
  engine.frame();
  ASSERT_EQ(sceneName(), "Splash");
  EXPECT_EQ(engine.find("TutorialPanel"), nullptr);  // hidden
  EXPECT_FALSE(buttonCentre(engine, "SkipButton").has_value());

  runFor(3.2);
  GameObject* tutorial = engine.find("TutorialPanel");
  ASSERT_NE(tutorial, nullptr) << "the splash waits on its tutorial";
  const auto* fill = engine.find("SplashScreenPanel")->child(1)->child(1)->getComponent<ui::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_EQ(tutorial->child(0)->child(2)->name(), "SkipButton");
  const std::optional<Vec2> skip = buttonCentre(engine, "SkipButton");
  ASSERT_TRUE(skip.has_value());

  runFor(2);
  EXPECT_EQ(sceneName(), "Splash");
  tap(*skip);
  EXPECT_EQ(sceneName(), "HomeScene");

  // The home scene's first start marks the game as loaded; the next start skips the tutorial.
  engine.prefs().setInt("isgameloadedfirst", 1);
  engine.loadScene(0);
  engine.frame();
  runFor(3.2);
  EXPECT_EQ(sceneName(), "HomeScene");
}

// `trevalon sim` with no start scene starts where the game does: the splash, its tutorial on a new
// save, and the home scene after SKIP; the same save's next run goes from the splash straight home.
TEST(SplashInTheSim, TheGameStartsAtTheSplash) {
  testing::ScratchFolder scratch;
  // After the splash interstitial (3 s in, 5 s long): an advert on the screen takes the finger.
  std::ofstream(scratch / "in.txt") << "8.5 click SkipButton\n";
  const std::string save = "--save '" + (scratch / "save").string() + "' ";
  std::filesystem::create_directories(scratch / "save");

  auto r = testing::runTrevalon("sim " + save + "--input '" + (scratch / "in.txt").string() +
                                    "' --until scene=HomeScene --seconds 10 --trace -",
                                scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("ev":"scene","index":0,"name":"Splash")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("ev":"active","name":"TutorialPanel","active":true)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("ev":"click","name":"SkipButton","button":true)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("name":"HomeScene")"), std::string::npos);

  r = testing::runTrevalon("sim " + save + "--until scene=HomeScene --seconds 10 --trace -", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("TutorialPanel"), std::string::npos);
  EXPECT_NE(r.out.find(R"("name":"HomeScene")"), std::string::npos);
}

// The splash interstitial covers the screen from 3 s to 8 s: a click meanwhile reaches nothing, as a
// player's tap on the advert would not reach the game.
TEST(SplashInTheSim, AClickUnderTheSplashAdvertReachesNothing) {
  testing::ScratchFolder scratch;
  std::ofstream(scratch / "in.txt") << "4.5 click SkipButton\n";
  std::filesystem::create_directories(scratch / "save");
  const auto r = testing::runTrevalon("sim --save '" + (scratch / "save").string() + "' --input '" +
                                          (scratch / "in.txt").string() + "' --seconds 8 --trace -",
                                      scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("ev":"click","name":"SkipButton","button":false,"covered":true)"),
            std::string::npos);
  EXPECT_EQ(r.out.find(R"("name":"HomeScene")"), std::string::npos);
}

}  // namespace
}  // namespace trevalon
