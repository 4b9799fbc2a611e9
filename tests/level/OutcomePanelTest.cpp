// The victory and defeat panels: what their collect and triple-coins buttons store, the adverts
// they offer, and the notices when there is no network or no advert.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/SwitchableNetwork.h"
#include "engine/services/Device.h"
#include "engine/services/NoticeQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/Knifes.h"
#include "level/LevelFixture.h"
#include "level/RevivePanel.h"
#include "level/UIScript.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

using testing::SwitchableNetwork;

// Level 7 with 45 coins taken and 100 banked: the level's panels, UIScript, the simulated advert
// service (answers after 1 s, adverts run 5 s) and a network that the test switches.
class OutcomePanel : public LevelFixture {
 protected:
  // Services, settings and stored values all go in before startLevel, which builds the scene and
  // runs its first frame, so the level's components find them from that frame on. A fillRate of 1
  // gives every request an advert and 0 gives none.
  void startPanels(double fillRate = 1, AdvertViewer viewer = AdvertViewer::Watch) {
    SimulatedAdvertConfig config;
    config.fillRate = fillRate;
    config.viewer = viewer;
    engine.services().put<NoticeQueue>(notices);
    engine.services().put<AdvertService>(
        SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock));
    engine.services().put<Device>(network);
    engine.settings().set("ads.home.rewarded.victory3x", "victory-unit");
    engine.settings().set("ads.home.rewarded.defeat3x", "defeat-unit");
    engine.settings().set("ads.home.interstitial.rateUsClose", "rate-us-unit");

    // The figures the tests measure against: a plain collect ends at 100 + 45 = 145, a tripled one
    // at 100 + 3 * 45 = 235.
    KeyValueStore& p = engine.prefs();
    p.setString("SoundEffects", "ON");
    p.setInt("gamelevel", 7);
    p.setInt("HomeScore", 100);
    p.setInt("LevelScore", 45);
    p.setInt("isPlayerUnlock", 0);
    // Each kill flag starts at 0, so a flag read as 1 later was written during the test.
    for (const KillKindFlag& flag : kKillKindFlags) p.setInt(flag.key, 0);

    startLevel({.level = 7, .extra = [this](Engine& e) { buildPanels(e); }});
  }

  // Runs through LevelOptions::extra, after the hero is built, because it hangs a component on the
  // hero's revive panel. The panels, ring and canvas must exist by the end of the scene build, as
  // the first frame follows at once.
  void buildPanels(Engine& e) {
    e.createObject("BackButton");
    GameObject* title = e.createObject("LevelText");
    title->addComponent<ui::Text>();
    title->addComponent<Animator>()->setEnabled(false);

    victoryPanel = panelWithTripleButton(e, "VictoryPanel", 3);
    GameObject* ring = e.createObject("OuterRing");
    auto* rings = ring->addComponent<Knifes>();
    // The ring carries no knives here; what this scene gives it is the link to the victory panel.
    rings->numberOfKnife = 0;
    rings->victoryPanel = victoryPanel;

    defeatPanel = panelWithTripleButton(e, "DefectPanel", 2);
    // buildLevel left the revive panel inactive, so this component does not start until a test
    // activates the panel.
    hero->revivePanel.get()->addComponent<RevivePanel>()->defeatPanel = defeatPanel;

    GameObject* canvas = e.createObject("Canvas");
    ui = canvas->addComponent<UIScript>();
    noNetwork = e.createObject("NoNetwork", canvas);
    // Both notices start hidden, so finding one active later means that the button's handler
    // showed it.
    noNetwork->setActive(false);
    notAvailable = e.createObject("AdsNotAvailable", canvas);
    notAvailable->setActive(false);
    ui->noNetworkObj = noNetwork;
    ui->adsNotAvailbleText = notAvailable;
  }

  // A hidden panel whose child 1's child `index` is its triple-coins button, labelled "COLLECT".
  GameObject* panelWithTripleButton(Engine& e, const char* name, int index) {
    GameObject* panel = e.createObject(name);
    e.createObject("Coins", panel);
    GameObject* row = e.createObject("Buttons", panel);
    // Creates index + 1 objects so that the wanted child exists and is the last: index 3 gives
    // Button0 to Button3. "Coins" has to be made before the row, since the row is looked up as
    // child 1.
    for (int i = 0; i <= index; ++i) e.createObject("Button" + std::to_string(i), row);
    row->child(index)->addComponent<ui::Button>();
    e.createObject("Label", row->child(index))->addComponent<ui::Text>()->setText("COLLECT");
    panel->setActive(false);
    return panel;
  }

  // The indices must match those passed in buildPanels. A panel other than victoryPanel is taken
  // to be the defeat panel, and the pointer is good only while the level scene is loaded.
  ui::Button* tripleButton(GameObject* panel) const {
    return panel->child(1)->child(panel == victoryPanel ? 3 : 2)->getComponent<ui::Button>();
  }
  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  int stored(std::string_view key) { return engine.prefs().getInt(key); }
  // "what kind" of each advert line of the trace, in order.
  std::vector<std::string> adverts() const {
    std::vector<std::string> lines;
    // A missing field becomes an empty string, so an event without a kind yields a line ending in
    // a space.
    for (const auto& e : events("advert")) lines.push_back(e.value("what", "") + " " + e.value("kind", ""));
    return lines;
  }
  size_t count(const std::vector<std::string>& lines, const std::string& line) const {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }

  // Can take the engine's clock here because the base class, which holds the engine, is
  // constructed before these members.
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  std::shared_ptr<SwitchableNetwork> network = std::make_shared<SwitchableNetwork>();
  // Set by buildPanels, so null until startPanels has run, and not to be followed once the home
  // scene has replaced the level.
  UIScript* ui = nullptr;
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
  GameObject* noNetwork = nullptr;
  GameObject* notAvailable = nullptr;
};

TEST_F(OutcomePanel, StartWritesTheTitleAndHidesTheBackButton) {
  startPanels();
  runFrames(1);
  EXPECT_EQ(ui->levelText.get()->text(), "LEVEL 7");
  EXPECT_EQ(engine.find("BackButton"), nullptr);
  EXPECT_EQ(UIScript::instance.get(), ui);
}

// One collect press and what it must leave behind. A victory moves gamelevel from 7 to 8 and sets
// isPlayerUnlock; a defeat leaves both as they were.
struct CollectCase {
  const char* name;
  bool victory;
  bool online;
  double fillRate;
  int gamelevel;       // stored afterwards
  int isPlayerUnlock;  // stored afterwards (0 before)
  bool interstitialShown;
};
// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& out, const CollectCase& c) {
  return out << c.name;
}
// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The leading :: matters, because plain testing
// means trevalon::testing here.
class OutcomePanelCollect : public OutcomePanel, public ::testing::WithParamInterface<CollectCase> {};

// Collecting banks the level's coins once and leaves for the home scene whether or not an
// interstitial is there to follow it.
TEST_P(OutcomePanelCollect, BanksTheCoinsAndGoesHome) {
  const CollectCase& c = GetParam();
  // Switched before the level starts, so requests made during start-up already meet this network
  // state.
  network->online = c.online;
  startPanels(c.fillRate);
  runFor(1.5);  // the interstitial's answer has come
  // The slow clock of a lifted finger; the defeat case below checks that collecting puts it back
  // to 1.
  engine.setTimeScale(0.02f);
  (c.victory ? victoryPanel : defeatPanel)->setActive(true);

  if (c.victory) {
    ui->onLevelComopleteCollectButton();
  } else {
    ui->onLevelCollectButton();
  }

  EXPECT_EQ(stored("HomeScore"), 145);
  EXPECT_EQ(stored("LevelScore"), 0);
  EXPECT_EQ(stored("gamelevel"), c.gamelevel);
  EXPECT_EQ(stored("isPlayerUnlock"), c.isPlayerUnlock);
  // Victory and defeat alike set every kill flag except isEnemyDead, which stays 0.
  for (const KillKindFlag& flag : kKillKindFlags) {
    EXPECT_EQ(stored(flag.key), flag.key == "isEnemyDead" ? 0 : 1) << flag.key;
  }
  // No frame has run since the handler, so the interstitial must be shown within the call itself.
  EXPECT_EQ(count(adverts(), "show interstitial"), c.interstitialShown ? 1u : 0u);
  if (!c.victory) {
    EXPECT_EQ(engine.clock().timeScale, 1.0f);
  }
  EXPECT_EQ(soundNames().back(), "btnclick");
  // The handler only asks for the home scene; the change takes place in the next frame.
  runFrames(1);
  EXPECT_EQ(sceneName(), "HomeScene");
}

// Being offline and a fillRate of 0 are separate ways to have no interstitial; the stored values
// must match those of the case with one.
INSTANTIATE_TEST_SUITE_P(OutcomePanel, OutcomePanelCollect,
                         ::testing::Values(CollectCase{"victory", true, true, 1, 8, 1, true},
                                           CollectCase{"defeat", false, true, 1, 7, 0, true},
                                           CollectCase{"victory_offline", true, false, 1, 8, 1, false},
                                           CollectCase{"victory_no_interstitial", true, true, 0, 8, 1, false},
                                           CollectCase{"defeat_no_interstitial", false, true, 0, 7, 0,
                                                       false}));

// One tripled collect, with the values stored afterwards; the coins come to the same total in both
// cases.
struct TripleCase {
  const char* name;
  bool victory;
  int gamelevel;
  int isPlayerUnlock;
};
std::ostream& operator<<(std::ostream& out, const TripleCase& c) {
  return out << c.name;
}
class OutcomePanelTriple : public OutcomePanel, public ::testing::WithParamInterface<TripleCase> {};

TEST_P(OutcomePanelTriple, APaidAdvertBanksThreeTimesTheCoins) {
  const TripleCase& c = GetParam();
  startPanels();
  runFor(1.5);  // the shared rewarded video has loaded
  GameObject* panel = c.victory ? victoryPanel : defeatPanel;
  if (!c.victory) {
    // The defeat panel belongs to the revive panel, which has started once the hero died.
    hero->revivePanel.get()->setActive(true);
    // The revive panel needs a frame while active for its component to start; it is then hidden
    // again before the defeat panel comes up.
    runFrames(1);
    hero->revivePanel.get()->setActive(false);
  }
  panel->setActive(true);
  runFor(1.2);  // the panel's own advert, asked for as it came up, has loaded

  if (c.victory) {
    ui->GetRewordAdsOnVictory();
  } else {
    ui->GetRewordAdsOnDefect();
  }
  // Starting the advert locks the button against a second press and pays nothing yet.
  EXPECT_FALSE(tripleButton(panel)->interactable);
  EXPECT_EQ(stored("HomeScore"), 100);

  // The advert takes 5 s; the rest leaves frames for the reward and the scene change.
  runFor(5.5);  // watched to the end
  EXPECT_EQ(stored("HomeScore"), 100 + 135);
  EXPECT_EQ(stored("gamelevel"), c.gamelevel);
  EXPECT_EQ(stored("isPlayerUnlock"), c.isPlayerUnlock);
  EXPECT_EQ(stored("isMeltorArmyDead"), 1);
  EXPECT_EQ(sceneName(), "HomeScene");
  // Two rewarded videos were loaded, the shared one and the panel's own, yet a single reward may
  // be paid.
  EXPECT_EQ(count(adverts(), "reward rewarded"), 1u);
}

INSTANTIATE_TEST_SUITE_P(OutcomePanel, OutcomePanelTriple,
                         ::testing::Values(TripleCase{"victory", true, 8, 1},
                                           TripleCase{"defeat", false, 7, 0}));

TEST_F(OutcomePanel, AClosedTripleAdvertLeavesThePanelAsItWas) {
  startPanels(1, AdvertViewer::Close);
  runFor(1.5);
  victoryPanel->setActive(true);
  runFor(1.2);

  ui->GetRewordAdsOnVictory();
  // Closing comes at 1 s, which leaves 1.2 s in which a late reward would show up.
  runFor(2.2);  // closed after 1 s; no reward comes late

  EXPECT_EQ(count(adverts(), "close rewarded"), 1u);
  EXPECT_TRUE(tripleButton(victoryPanel)->interactable);
  EXPECT_EQ(stored("HomeScore"), 100);
  EXPECT_EQ(stored("gamelevel"), 7);
  EXPECT_EQ(sceneName(), "Level");
}

TEST_F(OutcomePanel, WithoutNetworkTheTripleButtonOnlyShowsTheNoticeForABit) {
  network->online = false;
  startPanels();
  runFor(1.5);
  victoryPanel->setActive(true);
  runFor(1.2);
  // Counted just before the press, so the comparison below covers only what the press causes.
  const size_t advertLines = adverts().size();

  ui->GetRewordAdsOnVictory();
  EXPECT_TRUE(noNetwork->activeSelf());
  // The two waits bracket the notice's life: still up after 1.1 s, gone after 1.3 s.
  runFor(1.1);
  EXPECT_TRUE(noNetwork->activeSelf());
  runFor(0.2);
  EXPECT_FALSE(noNetwork->activeSelf());

  EXPECT_EQ(adverts().size(), advertLines);
  EXPECT_TRUE(tripleButton(victoryPanel)->interactable);
  EXPECT_EQ(stored("HomeScore"), 100);
  EXPECT_EQ(sceneName(), "Level");
}

TEST_F(OutcomePanel, TheTripleButtonOfAHiddenPanelOnlyClicks) {
  startPanels();
  runFor(1.5);
  const size_t advertLines = adverts().size();
  // Neither panel has been activated, so both handlers must stop after the click sound. The sound
  // list below runs from the start of the level, so it also rules out other sounds.
  ui->GetRewordAdsOnVictory();
  ui->GetRewordAdsOnDefect();
  EXPECT_EQ(adverts().size(), advertLines);
  EXPECT_EQ(soundNames(), (std::vector<std::string>{"btnclick", "btnclick"}));
}

// With nothing to show, the "no advert" notice goes 1.5 s after it showed and another advert is
// asked for; nothing is paid.
TEST_F(OutcomePanel, NoAdvertShowsTheNoticeAndAsksForAnother) {
  startPanels(0);
  runFor(1.5);
  victoryPanel->setActive(true);
  // Requests made so far are left out; the press must add exactly one, before another frame runs.
  const size_t requests = count(adverts(), "request rewarded");

  ui->GetRewordAdsOnVictory();
  EXPECT_TRUE(notAvailable->activeSelf());
  EXPECT_EQ(count(adverts(), "request rewarded"), requests + 1);
  runFor(1.4);
  EXPECT_TRUE(notAvailable->activeSelf());
  runFor(0.2);
  EXPECT_FALSE(notAvailable->activeSelf());
  EXPECT_TRUE(tripleButton(victoryPanel)->interactable);
  EXPECT_EQ(stored("HomeScore"), 100);
}

// Leaving this way gives up the level's 45 coins: the bank stays at 100 and the next level at 7.
TEST_F(OutcomePanel, TheBackButtonLeavesWithoutStoring) {
  startPanels();
  ui->OnBackButtonClick();
  runFrames(1);
  EXPECT_EQ(sceneName(), "HomeScene");
  EXPECT_EQ(stored("HomeScore"), 100);
  EXPECT_EQ(stored("gamelevel"), 7);
}

}  // namespace
}  // namespace trevalon
