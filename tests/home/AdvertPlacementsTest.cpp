// The advert placements: what each rewarded advert pays on the home screen and in a level, what a
// closed or missing advert leaves behind, the notices without network or advert, the order the home
// start asks for them, and the interstitials that follow a closed panel (never holding the player).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SwitchableNetwork.h"
#include "engine/services/Device.h"
#include "engine/services/NoticeQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/AdvertPlacements.h"
#include "level/Knifes.h"
#include "level/LevelFixture.h"
#include "level/RevivePanel.h"
#include "level/UIScript.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

constexpr float kFrame = 1.0f / 35;

using testing::SwitchableNetwork;

class SteadyFrames : public FrameHost {
 public:
  RawInput sampleInput(double) override { return {}; }
  float unscaledFrameTime() override { return kFrame; }
};

// The home manager's side of the placements, recording what they ask of it.
class HomeProbe : public Component, public AdvertPlacements {
 public:
  std::vector<std::string> sounds;
  int energy = 20;
  std::vector<Vec2> coinFlights;
  int clockResets = 0;
  std::string meterText = "200";
  int coinLimit = 200;

 protected:
  Component& advertOwner() override { return *this; }
  void clickSound() override { sounds.push_back("click"); }
  void popUpSound() override { sounds.push_back("popUp"); }
  void coinSound() override { sounds.push_back("coin"); }
  int currentEnergy() override { return energy; }
  void addEnergy(int amount) override { energy += amount; }
  void coinFlyEffect(Vec2 from) override { coinFlights.push_back(from); }
  void resetOfflineClock() override { ++clockResets; }
  int offlineCoinLimit() override { return coinLimit; }
  void setOfflineMeterText(const std::string& text) override { meterText = text; }
};

struct AdvertSetup {
  double fillRate = 1;
  AdvertViewer viewer = AdvertViewer::Watch;
  double rewardAmount = 7;  // what the service says it paid
};

// Trace lines of the advert service as "what kind unit".
class AdvertTrace {
 public:
  void observe(Engine& engine) {
    engine.trace().setObserver([this](const nlohmann::ordered_json& e) {
      if (e.value("ev", "") == "advert") {
        lines.push_back(e.value("what", "") + " " + e.value("kind", "") + " " + e.value("unit", ""));
      }
      if (e.value("ev", "") == "scene") scenes.push_back(e.value("name", ""));
    });
  }
  size_t count(const std::string& line) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }
  size_t countStarting(const std::string& prefix) const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                             [&](const std::string& l) { return l.starts_with(prefix); }));
  }
  std::vector<std::string> lines;
  std::vector<std::string> scenes;
};

void putAdvertService(Engine& engine, const std::shared_ptr<NoticeQueue>& notices, const AdvertSetup& setup) {
  SimulatedAdvertConfig config;
  config.fillRate = setup.fillRate;
  config.viewer = setup.viewer;
  config.rewardAmount = setup.rewardAmount;
  engine.services().put<NoticeQueue>(notices);
  engine.services().put<AdvertService>(
      SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock));
}

// --- the home screen ------------------------------------------------------------------------------

// A home scene with the panels at the places the placements expect (each panel's child 0 holds its
// content; a reward button carries its text at the child the placement names), the probe, the
// simulated advert service (answers after 1 s, adverts run 5 s, reports 7 as its reward) and a
// network the test switches. The home start has asked for every placement.
class HomeAdverts : public ::testing::Test {
 public:  // the case tables name its panels
  HomeAdverts() {
    engine.setHost(&host);
    adverts.observe(engine);
    engine.scenes().add({-1, "HomeScene", [this](Engine& e) { buildHome(e); }});
    engine.services().put<Device>(network);
    for (const char* key :
         {"ads.home.appId", "ads.home.interstitial.settingClose", "ads.home.interstitial.rewardCoinClose",
          "ads.home.interstitial.rewardPowerClose", "ads.home.interstitial.powerWarningClose",
          "ads.home.interstitial.rateUsClose", "ads.home.rewarded.coins", "ads.home.rewarded.power",
          "ads.home.rewarded.notEnoughPower", "ads.home.rewarded.offline3x", "ads.home.rewarded.victory3x",
          "ads.home.rewarded.defeat3x", "ads.home.rewarded.revive"}) {
      engine.settings().set(key, std::string(key).substr(4));  // "home.rewarded.coins", …
    }
  }

  void startHome(AdvertSetup setup = {}) {
    putAdvertService(engine, notices, setup);
    engine.prefs().setInt("HomeScore", 1000);
    engine.loadScene("HomeScene");
    engine.frame();
    home->takeAdvertUnits(engine.settings());
    home->rewardeCoinLimit = 150;  // level 20
    home->startAdvertPlacements();
    runFor(1.2);  // every placement has its answer
  }

  void buildHome(Engine& e) {
    GameObject* manager = e.createObject("HomeManager");
    home = manager->addComponent<HomeProbe>();
    coinsPanel = rewardPanel(e, "GetMoreCoinsPanel", 3, 0);
    e.createObject("Amount", coinsPanel->child(0)->child(2))->addComponent<ui::Text>();
    coinsPanel->child(0)->child(3)->setPosition(Vec2{2, -3});
    powerPanel = rewardPanel(e, "GetMorePowerPanel", 3, 0);
    warningPanel = rewardPanel(e, "PowerWarningPanel", 3, 0);
    offlinePanel = rewardPanel(e, "OfflineRewardPanel", 2, 1);
    home->getMoreRewardCoinsPanel = coinsPanel;
    home->getMoreRewardPowerPanel = powerPanel;
    home->powerWarningPanel = warningPanel;
    home->offlineRewardPanel = offlinePanel;

    GameObject* topBar = e.createObject("TopLayout");
    for (int i = 0; i < 2; ++i) e.createObject("Bar" + std::to_string(i), topBar);
    for (int i = 0; i < 5; ++i) e.createObject("Item" + std::to_string(i), topBar->child(1));
    topBarNotice = topBar->child(1)->child(4);
    topBarNotice->setActive(false);
    home->topLayoutpanel = topBar;

    home->adsLoadingPanel = loading = hidden(e, "AdsLoading");
    home->noNetworkObject = noNetwork = hidden(e, "NoNetwork");
    home->adsNotAvailbleText = notAvailable = hidden(e, "AdsNotAvailable");
    home->settingPanel = settings = hidden(e, "SettingPanel");
    home->rateUsPanel = rateUs = hidden(e, "RateUsPanel");
  }

  static GameObject* hidden(Engine& e, const char* name) {
    GameObject* o = e.createObject(name);
    o->setActive(false);
    return o;
  }

  // A hidden panel: child 0 with five children, the reward button at `buttonChild`, its "COLLECT"
  // text at its child `labelChild`.
  static GameObject* rewardPanel(Engine& e, const char* name, int buttonChild, int labelChild) {
    GameObject* panel = e.createObject(name);
    GameObject* content = e.createObject("Content", panel);
    for (int i = 0; i < 5; ++i) e.createObject("Item" + std::to_string(i), content);
    GameObject* button = content->child(buttonChild);
    button->addComponent<ui::Button>();
    for (int i = 0; i <= labelChild; ++i) e.createObject("Text" + std::to_string(i), button);
    button->child(labelChild)->addComponent<ui::Text>()->setText("COLLECT");
    panel->setActive(false);
    return panel;
  }

  GameObject* button(GameObject* panel) const {
    return panel->child(0)->child(panel == offlinePanel ? 2 : 3);
  }
  bool usable(GameObject* panel) const { return button(panel)->getComponent<ui::Button>()->interactable; }
  std::string label(GameObject* panel) const {
    return button(panel)->getComponentInChildren<ui::Text>(true)->text();
  }

  void runFor(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame();
  }
  // As the home frame does: the panels up have their own advert loaded.
  void offerShownPanels() {
    home->requestShownOffers();
    runFor(1.2);
  }
  int homeScore() { return engine.prefs().getInt("HomeScore"); }

  Engine engine;
  SteadyFrames host;
  AdvertTrace adverts;
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  std::shared_ptr<SwitchableNetwork> network = std::make_shared<SwitchableNetwork>();
  HomeProbe* home = nullptr;
  GameObject *coinsPanel = nullptr, *powerPanel = nullptr, *warningPanel = nullptr, *offlinePanel = nullptr;
  GameObject *topBarNotice = nullptr, *loading = nullptr, *noNetwork = nullptr, *notAvailable = nullptr;
  GameObject *settings = nullptr, *rateUs = nullptr;
};

TEST_F(HomeAdverts, TheHomeStartAsksForEveryPlacementInOrder) {
  startHome();
  const std::vector<std::string> expected = {
      "init  ",  // the application identifier is no unit
      "request interstitial home.interstitial.settingClose",
      "request interstitial home.interstitial.rewardCoinClose",
      "request interstitial home.interstitial.rewardPowerClose",
      "request interstitial home.interstitial.powerWarningClose",
      "request interstitial home.interstitial.rateUsClose",
      "request rewarded home.rewarded.power",
      "request rewarded home.rewarded.notEnoughPower",
      "request rewarded home.rewarded.offline3x",
      "request rewarded home.rewarded.coins",
      "request rewarded home.rewarded.revive",
      "request rewarded home.rewarded.victory3x",
      "request rewarded home.rewarded.defeat3x",
  };
  ASSERT_GE(adverts.lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(adverts.lines.begin(), adverts.lines.begin() + expected.size()),
            expected);
  EXPECT_EQ(home->interstitial->unit(), "home.interstitial.rateUsClose");
  EXPECT_EQ(home->coinsRewardBasedVideo, home->reward3XDefeatBasedVideo);  // the one shared object
  EXPECT_TRUE(home->coinsRewardBasedVideo->isLoaded());                    // for the last unit asked
}

struct HomeRewardCase {
  const char* name;
  void (*press)(AdvertPlacements&);
  GameObject* (*panel)(const HomeAdverts&);
  const char* type;
  const char* unit;
  int coinsPaid;
  int energyPaid;
  bool coinsFly;
  bool offlineReset;
  bool topBarNotice;
};
std::ostream& operator<<(std::ostream& out, const HomeRewardCase& c) {
  return out << c.name;
}
class HomeReward : public HomeAdverts, public ::testing::WithParamInterface<HomeRewardCase> {};

// Watched to the end: the grant, the panel gone, the button back to "COLLECT", the next advert
// asked for. The service reports 7: the power advert pays that, the not-enough-power one its own 10.
TEST_P(HomeReward, AWatchedAdvertPaysItsGrant) {
  const HomeRewardCase& c = GetParam();
  startHome();
  GameObject* panel = c.panel(*this);
  panel->setActive(true);
  offerShownPanels();

  c.press(*home);
  EXPECT_EQ(home->sounds, std::vector<std::string>{"click"});
  EXPECT_EQ(home->currentVideoAdsType, c.type);
  EXPECT_FALSE(usable(panel));
  EXPECT_EQ(label(panel), "LOADING...");
  const size_t requestsBefore = adverts.count(std::string("request rewarded ") + c.unit);

  runFor(5.1);
  EXPECT_EQ(homeScore(), 1000 + c.coinsPaid);
  EXPECT_EQ(home->energy, 20 + c.energyPaid);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(usable(panel));
  EXPECT_EQ(label(panel), "COLLECT");
  EXPECT_EQ(adverts.count(std::string("request rewarded ") + c.unit), requestsBefore + 1);
  if (c.coinsFly) {
    ASSERT_EQ(home->coinFlights.size(), 1u);
    EXPECT_FLOAT_EQ(home->coinFlights[0].x, 2);  // from the coin panel's button
    EXPECT_FLOAT_EQ(home->coinFlights[0].y, -3);
  } else {
    EXPECT_TRUE(home->coinFlights.empty());
  }
  EXPECT_EQ(home->clockResets, c.offlineReset ? 1 : 0);
  EXPECT_EQ(home->meterText, c.offlineReset ? "0" : "200");
  EXPECT_EQ(topBarNotice->activeSelf(), c.topBarNotice);
  runFor(1.05);
  EXPECT_FALSE(topBarNotice->activeSelf());

  // Paid: a second reward notice (the close) reaches no handler, and the next advert is ready.
  runFor(1.2);
  EXPECT_EQ(homeScore(), 1000 + c.coinsPaid);
  EXPECT_TRUE(home->coinsRewardBasedVideo->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    HomeAdverts, HomeReward,
    ::testing::Values(
        HomeRewardCase{"coins_at_level_20", [](AdvertPlacements& a) { a.onClkOfCollectBtnRewardCoins(); },
                       [](const HomeAdverts& f) { return f.coinsPanel; }, "CoinsRewardAds",
                       "home.rewarded.coins", 150, 0, true, false, false},
        HomeRewardCase{"power", [](AdvertPlacements& a) { a.onClkOfCollectBtnRewardPower(); },
                       [](const HomeAdverts& f) { return f.powerPanel; }, "PowerRewardVideoAds",
                       "home.rewarded.power", 0, 7, false, false, true},
        HomeRewardCase{"not_enough_power", [](AdvertPlacements& a) { a.getPowerEnergyByColllectButton(); },
                       [](const HomeAdverts& f) { return f.warningPanel; }, "NotEnoughPowerRewardAds",
                       "home.rewarded.notEnoughPower", 0, 10, false, false, true},
        HomeRewardCase{"offline_3x", [](AdvertPlacements& a) { a.onClkOfOffline3XReward(); },
                       [](const HomeAdverts& f) { return f.offlinePanel; }, "OfflineCoins3XRewardAds",
                       "home.rewarded.offline3x", 600, 0, true, true, false}));

TEST_F(HomeAdverts, AClosedAdvertPaysNothingAndGivesTheButtonBack) {
  startHome({.viewer = AdvertViewer::Close});
  for (GameObject* panel : {coinsPanel, powerPanel, warningPanel, offlinePanel}) {
    panel->setActive(true);
    offerShownPanels();
    if (panel == coinsPanel) home->onClkOfCollectBtnRewardCoins();
    if (panel == powerPanel) home->onClkOfCollectBtnRewardPower();
    if (panel == warningPanel) home->getPowerEnergyByColllectButton();
    if (panel == offlinePanel) home->onClkOfOffline3XReward();
    EXPECT_FALSE(usable(panel));
    runFor(1.9);  // closed after 1 s; no late reward a second after that
    EXPECT_FALSE(usable(panel));
    runFor(0.2);
    EXPECT_TRUE(usable(panel)) << panel->name();
    EXPECT_EQ(label(panel), "COLLECT");
    EXPECT_TRUE(panel->activeSelf());
    panel->setActive(false);
  }
  EXPECT_EQ(adverts.countStarting("close rewarded"), 4u);
  EXPECT_EQ(homeScore(), 1000);
  EXPECT_EQ(home->energy, 20);
  EXPECT_TRUE(home->coinFlights.empty());
  EXPECT_EQ(home->clockResets, 0);
}

// Without network the panel goes (the offline one stays) and the notice shows for 1.2 s.
TEST_F(HomeAdverts, WithoutNetworkTheRewardButtonsOnlyTellSo) {
  startHome();
  network->online = false;
  const size_t lines = adverts.lines.size();
  for (GameObject* panel : {coinsPanel, offlinePanel}) {
    panel->setActive(true);
    if (panel == coinsPanel) home->onClkOfCollectBtnRewardCoins();
    if (panel == offlinePanel) home->onClkOfOffline3XReward();
    EXPECT_EQ(panel->activeSelf(), panel == offlinePanel);
    EXPECT_TRUE(noNetwork->activeSelf());
    runFor(1.15);
    EXPECT_TRUE(noNetwork->activeSelf());
    runFor(0.1);
    EXPECT_FALSE(noNetwork->activeSelf());
    EXPECT_TRUE(usable(panel));
  }
  EXPECT_EQ(adverts.lines.size(), lines);
}

TEST_F(HomeAdverts, NoAdvertShowsTheNoticeAndAsksForAnother) {
  startHome({.fillRate = 0});
  coinsPanel->setActive(true);
  const size_t requests = adverts.count("request rewarded home.rewarded.coins");
  home->onClkOfCollectBtnRewardCoins();
  EXPECT_TRUE(notAvailable->activeSelf());
  EXPECT_EQ(adverts.count("request rewarded home.rewarded.coins"), requests + 1);
  EXPECT_TRUE(usable(coinsPanel));
  EXPECT_EQ(label(coinsPanel), "COLLECT");
  runFor(1.45);
  EXPECT_TRUE(notAvailable->activeSelf());
  runFor(0.1);
  EXPECT_FALSE(notAvailable->activeSelf());
  EXPECT_EQ(homeScore(), 1000);
}

TEST_F(HomeAdverts, PanelsOpenWithThePopUpSoundAndShowTheCoinReward) {
  startHome();
  home->showRewardeCoinLimit();
  home->onClkRewardCoins();
  home->onClkRewardPower();
  EXPECT_TRUE(coinsPanel->activeSelf());
  EXPECT_TRUE(powerPanel->activeSelf());
  EXPECT_EQ(home->sounds, (std::vector<std::string>{"popUp", "popUp"}));
  EXPECT_EQ(coinsPanel->child(0)->child(2)->child(0)->getComponent<ui::Text>()->text(), "150");
}

// The power panel offers its advert below 40 energy, and its other child from 40 on.
TEST_F(HomeAdverts, ThePowerPanelOffersItsAdvertBelowForty) {
  startHome();
  GameObject* content = powerPanel->child(0);
  for (const auto& [energy, offered] : {std::pair{39, true}, std::pair{40, false}, std::pair{0, true}}) {
    home->energy = energy;
    home->updatePowerRewardPanel();
    EXPECT_EQ(content->child(2)->activeSelf(), offered) << energy;
    EXPECT_EQ(content->child(3)->activeSelf(), offered) << energy;
    EXPECT_EQ(content->child(4)->activeSelf(), !offered) << energy;
  }
}

// --- interstitials after a closed panel -----------------------------------------------------------

struct CloseCase {
  const char* name;
  void (*close)(AdvertPlacements&);
  GameObject* (*panel)(const HomeAdverts&);
  bool hidesSettings;
  const char* unit;
};
std::ostream& operator<<(std::ostream& out, const CloseCase& c) {
  return out << c.name;
}
class PanelClose : public HomeAdverts, public ::testing::WithParamInterface<CloseCase> {};

// The panel goes, the loading panel covers the screen for a second, the interstitial in use (the
// home start's last, the rate-us one) shows and the next one for this placement is asked for.
TEST_P(PanelClose, ShowsTheInterstitialASecondLater) {
  const CloseCase& c = GetParam();
  startHome();
  GameObject* panel = c.panel(*this);
  panel->setActive(true);
  settings->setActive(true);
  c.close(*home);

  EXPECT_EQ(home->sounds.front(), "click");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(settings->activeSelf(), !c.hidesSettings);
  EXPECT_TRUE(loading->activeSelf());
  runFor(0.95);
  EXPECT_EQ(adverts.countStarting("show interstitial"), 0u);
  runFor(0.1);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(adverts.countStarting("show interstitial"), 1u);
  EXPECT_EQ(adverts.count("show interstitial home.interstitial.rateUsClose"), 1u);
  EXPECT_EQ(home->interstitial->unit(), c.unit);
  EXPECT_FALSE(home->interstitial->isLoaded());  // the next one, asked for after the show
}

INSTANTIATE_TEST_SUITE_P(
    HomeAdverts, PanelClose,
    ::testing::Values(
        CloseCase{"settings", [](AdvertPlacements& a) { a.OnSettingCloseBtnClicked(); },
                  [](const HomeAdverts& f) { return f.settings; }, true, "home.interstitial.settingClose"},
        CloseCase{"reward_coins", [](AdvertPlacements& a) { a.OnRewardCoinsPanelCloseBtnClicked(); },
                  [](const HomeAdverts& f) { return f.coinsPanel; }, true,
                  "home.interstitial.rewardCoinClose"},
        CloseCase{"reward_power", [](AdvertPlacements& a) { a.OnRewardPowerPanelCloseBtnClicked(); },
                  [](const HomeAdverts& f) { return f.powerPanel; }, true,
                  "home.interstitial.rewardPowerClose"},
        CloseCase{"power_warning", [](AdvertPlacements& a) { a.OnPowerWarningPanelCloseBtnClicked(); },
                  [](const HomeAdverts& f) { return f.warningPanel; }, false,
                  "home.interstitial.powerWarningClose"},
        CloseCase{"rate_us", [](AdvertPlacements& a) { a.OnRateUsPanelCloseBtnClicked(); },
                  [](const HomeAdverts& f) { return f.rateUs; }, false, "home.interstitial.rateUsClose"}));

TEST_F(HomeAdverts, WithoutNetworkClosingThePanelShowsNothingMore) {
  startHome();
  network->online = false;
  settings->setActive(true);
  const size_t lines = adverts.lines.size();
  home->OnSettingCloseBtnClicked();
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(loading->activeSelf());
  runFor(3);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(adverts.lines.size(), lines);
}

// An interstitial that never loads: the loading panel stays while the show is tried once a second,
// kInterstitialAttempts times, then goes for good and no more is asked for.
TEST_F(HomeAdverts, AnInterstitialThatNeverLoadsLetsThePlayerGo) {
  startHome({.fillRate = 0});
  settings->setActive(true);
  home->OnSettingCloseBtnClicked();
  const double bound = 1 + AdvertPlacements::kInterstitialAttempts;
  double lastShown = 0;
  for (double t = 0; t < bound + 3; t += kFrame) {
    engine.frame();
    if (loading->activeSelf()) lastShown = t;
  }
  EXPECT_GT(lastShown, 2.0);  // it did wait for the advert
  EXPECT_LT(lastShown, bound);
  const size_t requests = adverts.countStarting("request interstitial");
  runFor(5);
  EXPECT_EQ(adverts.countStarting("request interstitial"), requests);
  EXPECT_FALSE(loading->activeSelf());
}

// Once a shown interstitial closes, all five are asked for again, in table order.
TEST_F(HomeAdverts, AClosedInterstitialAsksForAllFiveAgain) {
  startHome();
  rateUs->setActive(true);
  home->OnRateUsPanelCloseBtnClicked();
  runFor(1.05);
  ASSERT_EQ(adverts.count("show interstitial home.interstitial.rateUsClose"), 1u);
  runFor(5);  // watched to the end
  const auto closed = std::find(adverts.lines.begin(), adverts.lines.end(),
                                "close interstitial home.interstitial.rateUsClose");
  ASSERT_NE(closed, adverts.lines.end());
  const std::vector<std::string> after(closed + 1, adverts.lines.end());
  const std::vector<std::string> expected = {
      "request interstitial home.interstitial.settingClose",
      "request interstitial home.interstitial.rewardCoinClose",
      "request interstitial home.interstitial.rewardPowerClose",
      "request interstitial home.interstitial.powerWarningClose",
      "request interstitial home.interstitial.rateUsClose",
  };
  ASSERT_GE(after.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + expected.size()), expected);
}

// --- in a level -----------------------------------------------------------------------------------

// Level 7 with 45 coins taken and 100 banked, run by the carried home manager of the fixture (no
// object of its own): the victory panel on the knife rings, the defeat panel on the revive panel,
// UIScript with its "no advert" notice.
class AdvertsInALevel : public testing::LevelFixture {
 protected:
  void startPanels(AdvertSetup setup) {
    putAdvertService(engine, notices, setup);
    adverts.observe(engine);
    engine.services().put<Device>(std::make_shared<SwitchableNetwork>());
    engine.settings().set("ads.home.rewarded.revive", "home.rewarded.revive");
    engine.resources().addTemplate("RevivedPlayerEffect",
                                   [](Engine& e) { return e.createObject("RevivedPlayerEffect"); });
    KeyValueStore& p = engine.prefs();
    p.setInt("gamelevel", 7);
    p.setInt("HomeScore", 100);
    p.setInt("LevelScore", 45);
    startLevel({.level = 7, .extra = [this](Engine& e) { buildPanels(e); }});
    runFor(1.2);  // the revive advert, asked for at the level's start, has loaded
  }

  void buildPanels(Engine& e) {
    GameObject* title = e.createObject("LevelText");
    title->addComponent<ui::Text>();
    title->addComponent<Animator>()->setEnabled(false);
    victoryPanel = panelWithTripleButton(e, "VictoryPanel", 3);
    auto* rings = e.createObject("OuterRing")->addComponent<Knifes>();
    rings->numberOfKnife = 0;
    rings->victoryPanel = victoryPanel;
    defeatPanel = panelWithTripleButton(e, "DefectPanel", 2);
    GameObject* revive = hero->revivePanel.get();
    revive->addComponent<RevivePanel>()->defeatPanel = defeatPanel;
    GameObject* reviveButton = revive->child(0);
    for (int i = 0; i < 3; ++i) e.createObject("Item" + std::to_string(i), reviveButton);
    reviveButton->child(2)->addComponent<ui::Button>();

    ui = e.createObject("Canvas")->addComponent<UIScript>();
    ui->adsNotAvailbleText = e.createObject("AdsNotAvailable");
    ui->adsNotAvailbleText.get()->setActive(false);
  }

  GameObject* panelWithTripleButton(Engine& e, const char* name, int index) {
    GameObject* panel = e.createObject(name);
    e.createObject("Coins", panel);
    GameObject* row = e.createObject("Buttons", panel);
    for (int i = 0; i <= index; ++i) e.createObject("Button" + std::to_string(i), row);
    row->child(index)->addComponent<ui::Button>();
    GameObject* face = e.createObject("Face", row->child(index));
    e.createObject("Label", face)->addComponent<ui::Text>()->setText("COLLECT");
    panel->setActive(false);
    return panel;
  }

  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  int stored(std::string_view key) { return engine.prefs().getInt(key); }

  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  AdvertTrace adverts;
  UIScript* ui = nullptr;
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
};

struct LevelRewardCase {
  const char* name;
  void (*offer)(AdvertPlacements&);  // what the panel asks for when it comes up: its own advert
  void (*show)(AdvertPlacements&);
  AdvertViewer viewer;
  bool heroDown;  // the revive panel is up
  int homeScore;  // stored afterwards (100 before)
  int gamelevel;  // stored afterwards (7 before)
  bool goesHome;
};
std::ostream& operator<<(std::ostream& out, const LevelRewardCase& c) {
  return out << c.name;
}
class LevelReward : public AdvertsInALevel, public ::testing::WithParamInterface<LevelRewardCase> {};

TEST_P(LevelReward, TheLevelPlacementsActOnTheLevelsPanels) {
  const LevelRewardCase& c = GetParam();
  startPanels({.viewer = c.viewer});
  victoryPanel->setActive(!c.heroDown);
  defeatPanel->setActive(!c.heroDown);
  hero->revivePanel.get()->setActive(c.heroDown);
  c.offer(*home);
  runFor(1.2);

  c.show(*home);
  runFor(5.2);
  EXPECT_EQ(stored("HomeScore"), c.homeScore);
  EXPECT_EQ(stored("gamelevel"), c.gamelevel);
  EXPECT_EQ(stored("LevelScore"), 45);  // a triple pays it three times, banking nothing itself
  runFrames(1);
  EXPECT_EQ(sceneName(), c.goesHome ? "HomeScene" : "Level");
}

INSTANTIATE_TEST_SUITE_P(
    AdvertsInALevel, LevelReward,
    ::testing::Values(
        LevelRewardCase{"victory_3x_watched", [](AdvertPlacements& a) { a.RequestAdsOn3XVictory(); },
                        [](AdvertPlacements& a) { a.ShowAdsOn3XVictory(); }, AdvertViewer::Watch, false, 235,
                        8, true},
        LevelRewardCase{"defeat_3x_watched", [](AdvertPlacements& a) { a.RequestAdsOn3XDefeat(); },
                        [](AdvertPlacements& a) { a.ShowAdsOn3XDefeat(); }, AdvertViewer::Watch, false, 235,
                        7, true},
        LevelRewardCase{"victory_3x_closed", [](AdvertPlacements& a) { a.RequestAdsOn3XVictory(); },
                        [](AdvertPlacements& a) { a.ShowAdsOn3XVictory(); }, AdvertViewer::Close, false, 100,
                        7, false},
        LevelRewardCase{"revive_watched", [](AdvertPlacements& a) { a.RequestRewardForRevive(); },
                        [](AdvertPlacements& a) { a.ShowRewardForRevive(); }, AdvertViewer::Watch, true, 100,
                        7, false},
        LevelRewardCase{"revive_closed_unpaid", [](AdvertPlacements& a) { a.RequestRewardForRevive(); },
                        [](AdvertPlacements& a) { a.ShowRewardForRevive(); }, AdvertViewer::Close, true, 100,
                        7, true}));

// A closed triple advert gives the panel's button back; a paid one leaves it reading "COLLECT".
TEST_F(AdvertsInALevel, TheTripleButtonIsHeldWhileItsAdvertShows) {
  startPanels({.viewer = AdvertViewer::Close});
  victoryPanel->setActive(true);
  runFor(1.2);  // the panel's own advert, asked for as it came up, has loaded
  auto* button = victoryPanel->child(1)->child(3)->getComponent<ui::Button>();
  home->ShowAdsOn3XVictory();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(home->currentVideoAdsType, "Reward3XVictoryAds");
  runFor(1.9);  // closed after 1 s, and no reward came late
  EXPECT_FALSE(button->interactable);
  runFor(0.2);
  EXPECT_TRUE(button->interactable);
}

TEST_F(AdvertsInALevel, ARevivePaidBringsTheHeroBackAndAsksForTheNext) {
  startPanels({});
  hero->revivePanel.get()->setActive(true);
  runFrames(1);
  home->ShowRewardForRevive();
  EXPECT_FALSE(hero->revivePanel.get()->activeSelf());
  const size_t requests = adverts.count("request rewarded home.rewarded.revive");
  runFor(5.1);
  EXPECT_TRUE(ui->alreadyRevivedOnce);
  EXPECT_EQ(adverts.count("request rewarded home.rewarded.revive"), requests + 1);
}

TEST_F(AdvertsInALevel, NoAdvertShowsTheLevelsNotice) {
  startPanels({.fillRate = 0});
  hero->revivePanel.get()->setActive(true);
  runFrames(1);
  home->ShowRewardForRevive();
  EXPECT_TRUE(hero->revivePanel.get()->activeSelf());  // the countdown goes on
  EXPECT_TRUE(ui->adsNotAvailbleText.get()->activeSelf());
  EXPECT_EQ(adverts.countStarting("show"), 0u);
}

}  // namespace
}  // namespace trevalon
