// The level's panels in the real level scene: the coin counter as coins land, the victory and defeat
// panels' collect buttons, the revive after a first death with its countdown and its advert, the
// second death, and one whole run through the sim's button clicks.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/RealLevelFixture.h"
#include "core/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/ui/Text.h"
#include "home/CoinFlyEffect.h"
#include "level/Knifes.h"
#include "level/ShowFinalGate.h"
#include "level/UIScript.h"

namespace trevalon {
namespace {

class LevelPanels : public testing::RealLevel {
 protected:
  std::string text(std::string_view name) const {
    GameObject* o = engine.find(name);
    const auto* t = o ? o->getComponent<ui::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // An object of the level by name, shown or hidden.
  GameObject* anywhere(std::string_view name) const {
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
      if (o->name() == name) return o;
      for (GameObject* c : o->children())
        if (GameObject* found = search(c)) return found;
      return nullptr;
    };
    for (GameObject* root : engine.roots())
      if (GameObject* found = search(root)) return found;
    return nullptr;
  }
  // The coin number on an outcome panel, where the coin counter writes it.
  std::string panelCoins(std::string_view panel) const {
    const auto* t = anywhere(panel)->child(1)->child(1)->child(0)->getComponent<ui::Text>();
    return t ? t->text() : "<none>";
  }
  int stored(std::string_view key) { return engine.prefs().getInt(key); }
  bool allKillFlagsReset() {
    for (const KillKindFlag& flag : kKillKindFlags)
      if (flag.key != "isEnemyDead" && stored(flag.key) != 1) return false;
    return true;
  }
  GameObject* revivePanel() const { return hero->revivePanel.get(); }
  GameObject* defeatPanel() const { return anywhere("DefectPanel"); }
  // Kill-kind flags at 0, as kills leave them, so the collect buttons' reset shows.
  void markKills() {
    engine.prefs().setInt("isKataDead", 0);
    engine.prefs().setInt("isGoledeBossDead", 0);
  }
};

TEST_F(LevelPanels, LandingCoinsCountOnTheCounterAndBothPanels) {
  start(7);
  ASSERT_TRUE(CoinFlyEffect::instance.present());
  // Fifteen ordinary kills in level 7: three coins each, worth one.
  for (int i = 0; i < 15; ++i) CoinFlyEffect::instance.get()->CollectItemAtPosition(1, {0.5f, -2, 0});
  EXPECT_TRUE(runUntil([] { return CoinFlyEffect::instance.get()->coinsInFlight() == 0; }, 3));
  EXPECT_EQ(text("CoinText"), "45");
  EXPECT_EQ(panelCoins("VictoryPanel"), "45");
  EXPECT_EQ(panelCoins("DefectPanel"), "45");
  EXPECT_EQ(stored("LevelScore"), 45);
}

TEST_F(LevelPanels, VictoryCollectBanksTheCoinsAdvancesTheLevelAndGoesHome) {
  start(7);
  engine.prefs().setInt("HomeScore", 100);
  engine.prefs().setInt("LevelScore", 45);
  engine.prefs().setInt("isPlayerUnlock", 0);
  markKills();
  runFor(0.4);  // the knife rings have started
  ASSERT_TRUE(Knifes::instance.present());
  Knifes::instance.get()->victoryPanel.get()->setActive(true);  // as the victory sequence shows it
  engine.frame();

  click("VictoryCollectButton");
  EXPECT_EQ(stored("HomeScore"), 145);
  EXPECT_EQ(stored("LevelScore"), 0);
  EXPECT_EQ(stored("gamelevel"), 8);
  EXPECT_TRUE(allKillFlagsReset());
  EXPECT_EQ(stored("isPlayerUnlock"), 1);
  EXPECT_TRUE(homeRequested());
  engine.frame();
  EXPECT_EQ(sceneName(), "HomeScene");
}

TEST_F(LevelPanels, ADeathCountsDownOnTheRevivePanelThenDefeatCollectKeepsTheLevel) {
  start(7);
  runFor(0.5);
  kill();
  const double died = engine.clock().time;
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  EXPECT_NEAR(engine.clock().time - died, 0.3, 0.05);
  EXPECT_TRUE(revivePanel()->child(0)->activeSelf());
  EXPECT_TRUE(shown("ReviveButton"));

  ASSERT_TRUE(runUntil([&] { return defeatPanel()->activeSelf(); }, 4));
  EXPECT_NEAR(engine.clock().time - died, 0.3 + 3.5, 0.1);
  std::vector<std::string> countdown;
  for (const auto& e : events("text"))
    if (e["name"] == "TimerText" && (countdown.empty() || countdown.back() != e["text"]))
      countdown.push_back(e["text"]);
  EXPECT_EQ(countdown, (std::vector<std::string>{"2", "1", "0"})) << "from the 3 it starts at";
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
  EXPECT_FALSE(shown("CoinDisplayer"));
  EXPECT_TRUE(engine.find("LevelText")->getComponent<Animator>()->enabled());
  EXPECT_EQ(soundCount("defeat"), 1u);

  engine.prefs().setInt("HomeScore", 100);
  engine.prefs().setInt("LevelScore", 45);
  markKills();
  click("DefeatCollectButton");
  EXPECT_EQ(stored("HomeScore"), 145);
  EXPECT_EQ(stored("LevelScore"), 0);
  EXPECT_EQ(stored("gamelevel"), 7);
  EXPECT_TRUE(allKillFlagsReset());
  EXPECT_TRUE(homeRequested());
}

TEST_F(LevelPanels, APaidReviveBringsTheHeroBackAndTheNextDeathIsTheEnd) {
  start(7, {{"ads.loadDelay", "0.2"}, {"ads.length", "1"}});
  GameObject* heroObject = hero->gameObject();
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  kill();
  const Vec2 fellAt = heroObject->position().xy();
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  runFor(0.2);

  click("ReviveButton");
  EXPECT_FALSE(revivePanel()->activeSelf()) << "the advert covers the level";
  ASSERT_TRUE(runUntil([] { return UIScript::instance.get()->alreadyRevivedOnce; }, 2));
  ASSERT_TRUE(runUntil([&] { return soundCount("afterRevive") == 1; }, 1));
  runFrames(1);
  EXPECT_TRUE(hero->isTouch);
  EXPECT_TRUE(heroObject->child(1)->activeSelf());
  EXPECT_TRUE(heroObject->child(2)->activeSelf());
  EXPECT_EQ(heroObject->position().xy(), fellAt);
  GameObject* effect = engine.find("RevivedPlayerEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), heroObject);
  EXPECT_TRUE(engine.findWithTag("MainCamera")->getComponent<ShowFinalGate>()->enabled());
  EXPECT_FALSE(defeatPanel()->activeSelf());

  runFor(2.2);  // the revive's last 2 s are over
  kill();
  runFor(0.6);
  EXPECT_FALSE(revivePanel()->activeSelf()) << "one revive a level";
  EXPECT_TRUE(defeatPanel()->activeSelf());
  runFor(1);
  EXPECT_EQ(soundCount("defeat"), 1u);
  EXPECT_EQ(soundCount("popUpWindow"), 1u);
}

// The enemy that killed the hero still stands on the spot when the revive brings the hero back.
TEST_F(LevelPanels, TheEnemyStandingWhereTheHeroFellDoesNotKillItAsItComesBack) {
  start(7, {{"ads.loadDelay", "0.2"}, {"ads.length", "1"}});
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  enemyAtHero();
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  runFor(0.2);
  click("ReviveButton");
  ASSERT_TRUE(runUntil([&] { return soundCount("afterRevive") == 1; }, 3));
  runFor(1);
  EXPECT_FALSE(hero->isPlayerDead);
  EXPECT_TRUE(hero->gameObject()->child(1)->activeSelf());
  EXPECT_EQ(soundCount("playerdead"), 1u);
}

// Enemies keep walking onto the fallen hero while the revive advert plays: none of them may bring the
// revive panel back under the advert, where its countdown would end the level before the advert pays.
TEST_F(LevelPanels, ContactsDuringTheReviveAdvertDoNotEndTheLevel) {
  start(7, {{"ads.loadDelay", "0.2"}, {"ads.length", "5"}});
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  kill();
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  runFor(0.2);
  click("ReviveButton");
  ASSERT_FALSE(revivePanel()->activeSelf());
  kill();
  runFor(4);
  EXPECT_FALSE(revivePanel()->activeSelf());
  EXPECT_FALSE(defeatPanel()->activeSelf());
  ASSERT_TRUE(runUntil([] { return UIScript::instance.get()->alreadyRevivedOnce; }, 3));
  ASSERT_TRUE(runUntil([&] { return soundCount("afterRevive") == 1; }, 1));
  runFor(0.5);
  EXPECT_FALSE(hero->isPlayerDead);
  EXPECT_FALSE(defeatPanel()->activeSelf());
}

struct NoticeCase {
  const char* setting;
  const char* value;
  const char* notice;
  double seconds;  // how long it shows
};

class ReviveNotice : public LevelPanels, public ::testing::WithParamInterface<NoticeCase> {};

// Without network, or without an advert, the revive button shows a notice for a moment and the
// countdown goes on.
TEST_P(ReviveNotice, ShowsForAMomentWhileTheCountdownGoesOn) {
  const NoticeCase& c = GetParam();
  start(7, {{c.setting, c.value}});
  runFor(1.2);  // the revive advert has had its answer
  kill();
  ASSERT_TRUE(runUntil([&] { return revivePanel()->activeSelf(); }, 1));
  click("ReviveButton");
  EXPECT_TRUE(shown(c.notice));
  const double from = engine.clock().time;
  EXPECT_TRUE(runUntil([&] { return !shown(c.notice); }, 3));
  EXPECT_NEAR(engine.clock().time - from, c.seconds, 0.1);
  EXPECT_TRUE(revivePanel()->activeSelf());
  EXPECT_TRUE(runUntil([&] { return defeatPanel()->activeSelf(); }, 4));
}

INSTANTIATE_TEST_SUITE_P(LevelPanels, ReviveNotice,
                         ::testing::Values(NoticeCase{"device.network", "none", "NoNetworkNotice", 1.2},
                                           NoticeCase{"ads.fillRate", "0", "NoAdvertNotice", 1.5}));

// From outside: a hero with no attack falls to the first enemies; the script presses the revive
// button when the panel is up, then collects on the defeat panel after the second fall.
TEST(LevelPanelsFromOutside, ScriptClicksReviveThenCollectOnTheDefeatPanel) {
  testing::ScratchFolder scratch;
  const std::string save = " --save '" + (scratch / "save").string() + "'";
  for (const char* kv :
       {"isgameloadedfirst 1", "PlayerEnergy 50", "NinjaAttackText 0", "NinjaOuterKnifesAttackText 0",
        "HomeScore 100", "SoundEffects ON", "IndexOfPlayer 0"}) {
    ASSERT_EQ(testing::runTrevalon(std::string("prefs") + save + " set " + kv, scratch).status, 0);
  }
  {
    std::ofstream script(scratch / "in.txt");
    for (int i = 4; i < 240; ++i)
      script << i * 0.25 << " click ReviveButton\n" << i * 0.25 << " click DefeatCollectButton\n";
  }
  const auto r =
      testing::runTrevalon("sim --level 1 --seconds 60 --set ads.length=1 --until load_request=HomeScene" +
                               save + " --input '" + (scratch / "in.txt").string() + "' --trace -",
                           scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> road;
  int lastHomeScore = -1, lastLevel = -1;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["ev"] == "button") road.push_back(j["name"]);
    if (j["ev"] == "sound" && (j["name"] == "revive" || j["name"] == "defeat")) road.push_back(j["name"]);
    if (j["ev"] == "load_request") road.push_back("load " + j["name"].get<std::string>());
    if (j["ev"] == "store" && j["key"] == "HomeScore") lastHomeScore = j["value"];
    if (j["ev"] == "store" && j["key"] == "gamelevel") lastLevel = j["value"];
  }
  EXPECT_EQ(road, (std::vector<std::string>{"load Level1", "ReviveButton", "revive", "defeat",
                                            "DefeatCollectButton", "load HomeScene"}));
  EXPECT_EQ(lastHomeScore, 100) << "no kills, no coins";
  EXPECT_EQ(lastLevel, 1);
}

}  // namespace
}  // namespace trevalon
