// The revive after the hero's first death: the countdown and the defeat at its end, the revive
// advert and the hero's return, and the second death that goes straight to the defeat panel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/SwitchableNetwork.h"
#include "engine/services/Device.h"
#include "engine/services/NoticeQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelFixture.h"
#include "level/RevivePanel.h"
#include "level/ShowFinalGate.h"
#include "level/UIScript.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

using testing::SwitchableNetwork;

struct AdvertOptions {
  double fillRate = 1;
  AdvertViewer viewer = AdvertViewer::Watch;
};

// A level with its revive panel (child 0: the ring image, the countdown text and the revive button),
// the defeat panel "DefectPanel" with its jingle on child 1, UIScript, the progress bar's camera
// component and the simulated advert service (answers after 1 s, adverts run 5 s).
class Revive : public LevelFixture {
 protected:
  void startRun(AdvertOptions ads = {}) {
    SimulatedAdvertConfig config;
    config.fillRate = ads.fillRate;
    config.viewer = ads.viewer;
    engine.services().put<NoticeQueue>(notices);
    engine.services().put<AdvertService>(
        SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock));
    engine.services().put<Device>(network);
    engine.resources().addTemplate("RevivedPlayerEffect",
                                   [](Engine& e) { return e.createObject("RevivedPlayerEffect"); });
    engine.prefs().setString("SoundEffects", "ON");
    engine.prefs().setInt("HomeScore", 100);
    engine.prefs().setInt("LevelScore", 45);

    startLevel({.level = 1, .extra = [this](Engine& e) { buildPanels(e); }});
    runFor(0.4);  // the run has started
  }

  void buildPanels(Engine& e) {
    gate = music->gameObject()->addComponent<ShowFinalGate>();  // on the main camera
    GameObject* title = e.createObject("LevelText");
    title->addComponent<ui::Text>();
    title->addComponent<Animator>()->setEnabled(false);
    e.createObject("CoinDisplayer");

    defeatPanel = e.createObject("DefectPanel");
    e.createObject("Coins", defeatPanel);
    jingle = e.createObject("Jingle", defeatPanel)->addComponent<AudioSource>();
    defeatPanel->setActive(false);

    GameObject* panel = hero->revivePanel.get();
    revivePanel = panel;
    GameObject* content = panel->child(0);
    GameObject* ring = e.createObject("Ring", content);
    ringImage = ring->addComponent<ui::Image>();
    timer = e.createObject("Timer", content)->addComponent<ui::Text>();
    reviveButton = e.createObject("ReviveButton", content)->addComponent<ui::Button>();
    revive = panel->addComponent<RevivePanel>();
    revive->outertRingImage = ring;
    revive->timerText = timer;
    revive->defeatPanel = defeatPanel;

    GameObject* canvas = e.createObject("Canvas");
    ui = canvas->addComponent<UIScript>();
    noNetwork = e.createObject("NoNetwork", canvas);
    noNetwork->setActive(false);
    notAvailable = e.createObject("AdsNotAvailable", canvas);
    notAvailable->setActive(false);
    ui->noNetworkObj = noNetwork;
    ui->adsNotAvailbleText = notAvailable;
  }

  // An enemy touches the hero; it is gone again once the contact has killed.
  void kill() {
    GameObject* killer = addBody("Killer", "Enamy", heroObject->position().xy(), true);
    runFrames(2);
    engine.destroy(killer);
  }
  // Runs until the revive panel shows; answers the game time it did.
  double untilRevivePanel() {
    for (int i = 0; i < 100 && !revivePanel->activeSelf(); ++i) engine.frame();
    EXPECT_TRUE(revivePanel->activeSelf());
    return engine.clock().time;
  }
  void reviveOnce() {
    kill();
    untilRevivePanel();
    runFor(0.5);
    ui->onClkOfReviveBtn();
    runFor(5.5);  // watched to the end, paid
    runFor(2.8);  // the hero is back and its 2 s are over
  }

  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  double soundTime(const std::string& name) const {
    for (const auto& e : events("sound"))
      if (e.value("name", "") == name) return e.value("t", -1.0);
    return -1;
  }
  size_t soundCount(const std::string& name) const {
    const auto names = soundNames();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }

  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  std::shared_ptr<SwitchableNetwork> network = std::make_shared<SwitchableNetwork>();
  UIScript* ui = nullptr;
  RevivePanel* revive = nullptr;
  ShowFinalGate* gate = nullptr;
  ui::Image* ringImage = nullptr;
  ui::Text* timer = nullptr;
  ui::Button* reviveButton = nullptr;
  AudioSource* jingle = nullptr;
  GameObject* revivePanel = nullptr;  // outlives the hero
  GameObject* defeatPanel = nullptr;
  GameObject* noNetwork = nullptr;
  GameObject* notAvailable = nullptr;
};

TEST_F(Revive, TheCountdownEndsInDefeatAfterThreeAndAHalfSeconds) {
  startRun();
  kill();
  const double shown = untilRevivePanel();
  engine.frame();                    // the panel's component starts
  EXPECT_FALSE(hero->isPlayerDead);  // the enemies move again behind the panel

  std::vector<std::string> readings;
  for (int i = 0; i < 200 && !defeatPanel->activeSelf(); ++i) {
    engine.frame();
    if (readings.empty() || readings.back() != timer->text()) readings.push_back(timer->text());
    if (!defeatPanel->activeSelf() && engine.clock().time > shown + 0.6) {
      EXPECT_NEAR(ringImage->fillAmount, revive->timeCounter / 3, 1e-6);
      EXPECT_FALSE(gate->enabled());
    }
  }

  EXPECT_EQ(readings, (std::vector<std::string>{"", "3", "2", "1", "0"}));
  // The panel's component starts a frame after it shows, and the last step finds the counter out.
  EXPECT_NEAR(engine.clock().time - shown, 3.5, 3 * testing::kLevelFrame);
  EXPECT_TRUE(defeatPanel->activeSelf());
  EXPECT_FALSE(revivePanel->activeSelf());
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
  EXPECT_FALSE(engine.find("CoinDisplayer"));
  EXPECT_TRUE(engine.find("LevelText")->getComponent<Animator>()->enabled());
  EXPECT_FALSE(jingle->mute());

  runFor(0.5);
  EXPECT_EQ(soundCount("defeat"), 1u);
  EXPECT_NEAR(soundTime("popUpWindow") - soundTime("defeat"), 0.2, 2 * testing::kLevelFrame);
  EXPECT_EQ(sceneName(), "Level");
}

// The number shown is the time left to the nearest second, a half going to the even one.
TEST_F(Revive, TheDisplayRoundsHalvesToEven) {
  startRun();
  kill();
  untilRevivePanel();
  runFor(0.6);
  for (auto [left, shown] : {std::pair{2.5f, "2"}, {1.5f, "2"}, {0.4f, "0"}, {2.6f, "3"}}) {
    // The counter that the next frame's step leaves at exactly `left`.
    float before = left + testing::kLevelFrame;
    while (before - testing::kLevelFrame > left) before = std::nextafter(before, 0.0f);
    while (before - testing::kLevelFrame < left) before = std::nextafter(before, 10.0f);
    ASSERT_EQ(before - testing::kLevelFrame, left);
    revive->timeCounter = before;
    engine.frame();
    EXPECT_EQ(timer->text(), shown) << left;
  }
}

TEST_F(Revive, APaidAdvertBringsTheHeroBackWhereItDied) {
  startRun();
  heroObject->setPosition({1.5f, -2});
  kill();
  untilRevivePanel();
  runFor(0.5);

  ui->onClkOfReviveBtn();
  EXPECT_FALSE(revivePanel->activeSelf());  // the advert covers the level
  runFor(5.0);
  for (int i = 0; i < 20 && !ui->alreadyRevivedOnce; ++i) engine.frame();
  ASSERT_TRUE(ui->alreadyRevivedOnce);
  EXPECT_TRUE(revive->clickForAds);
  EXPECT_TRUE(gate->enabled());
  EXPECT_FALSE(collider->enabled());
  EXPECT_TRUE(heroObject->child(4)->activeSelf());

  runFor(1.0);
  EXPECT_NEAR(soundTime("afterRevive") - soundTime("revive"), 0.7, 2 * testing::kLevelFrame);
  EXPECT_TRUE(hero->isTouch);
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(heroObject->child(4)->activeSelf());
  EXPECT_TRUE(heroObject->child(1)->activeSelf());
  EXPECT_TRUE(heroObject->child(2)->activeSelf());
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(heroObject->position().xy(), Vec2(1.5f, -2));
  GameObject* effect = engine.find("RevivedPlayerEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), heroObject);

  collider->setRadius(0.9f);  // as the revive animation may
  runFor(2.0);
  EXPECT_FLOAT_EQ(collider->radius(), 0.3f);
  EXPECT_FALSE(heroObject->getComponent<Animator>() && heroObject->getComponent<Animator>()->enabled());
  EXPECT_EQ(engine.find("RevivedPlayerEffect"), nullptr);
  EXPECT_FALSE(defeatPanel->activeSelf());
  EXPECT_EQ(engine.prefs().getInt("HomeScore"), 100);
  EXPECT_EQ(sceneName(), "Level");
}

// No second revive: the next death ends the level on the defeat panel, its sounds once.
TEST_F(Revive, ASecondDeathGoesStraightToTheDefeatPanel) {
  startRun();
  reviveOnce();
  ASSERT_TRUE(ui->alreadyRevivedOnce);
  const size_t defeats = soundCount("defeat");

  kill();
  runFor(1.0);
  EXPECT_FALSE(revivePanel->activeSelf());
  EXPECT_TRUE(defeatPanel->activeSelf());
  EXPECT_EQ(soundCount("defeat"), defeats + 1);
  EXPECT_NEAR(soundTime("popUpWindow") - soundTime("defeat"), 0.2, 2 * testing::kLevelFrame);
  EXPECT_FALSE(image->enabled());
  for (GameObject* c : heroObject->children()) EXPECT_FALSE(c->activeSelf()) << c->name();
  EXPECT_FALSE(gate->enabled());
  EXPECT_EQ(engine.prefs().getInt("HomeScore"), 100);
}

TEST_F(Revive, ClosingTheAdvertEarlyEndsTheLevelWithoutResult) {
  startRun({.viewer = AdvertViewer::Close});
  kill();
  untilRevivePanel();
  runFor(0.5);
  ui->onClkOfReviveBtn();
  runFor(1.5);  // closed after 1 s: a late reward may still come for a second
  runFrames(1);
  EXPECT_NE(sceneName(), "HomeScene");
  runFor(1);
  EXPECT_EQ(sceneName(), "HomeScene");
  EXPECT_EQ(engine.prefs().getInt("HomeScore"), 100);
}

struct RefusedCase {
  const char* name;
  bool online;
  double fillRate;
  const char* soundEffects;
  bool noticeIsNoNetwork;  // otherwise the "no advert" notice
};
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
  return out << c.name;
}
class ReviveRefused : public Revive, public ::testing::WithParamInterface<RefusedCase> {};

// Without network or advert the revive button only shows its notice: the countdown goes on to the
// defeat, whose jingle follows the sound-effects switch.
TEST_P(ReviveRefused, TheCountdownGoesOn) {
  const RefusedCase& c = GetParam();
  network->online = c.online;
  startRun({.fillRate = c.fillRate});
  engine.prefs().setString("SoundEffects", c.soundEffects);
  kill();
  untilRevivePanel();
  runFor(1.0);

  ui->onClkOfReviveBtn();
  GameObject* notice = c.noticeIsNoNetwork ? noNetwork : notAvailable;
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_TRUE(revivePanel->activeSelf());
  runFor(1.6);
  EXPECT_FALSE(notice->activeSelf());
  runFor(1.0);
  EXPECT_TRUE(defeatPanel->activeSelf());
  EXPECT_EQ(jingle->mute(), std::string(c.soundEffects) == "OFF");
  EXPECT_EQ(sceneName(), "Level");
}

INSTANTIATE_TEST_SUITE_P(Revive, ReviveRefused,
                         ::testing::Values(RefusedCase{"offline", false, 1, "ON", true},
                                           RefusedCase{"no_advert", true, 0, "OFF", false}));

}  // namespace
}  // namespace trevalon
