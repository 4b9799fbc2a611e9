// Coin bursts and the level coin counter: how many coins a burst pops and what each landing coin is
// worth follow the first kill-kind flag at 0 and the level's coin tier; landing coins reach the
// counter, both panel texts and the stored "LevelScore".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "engine/ui/Text.h"
#include "home/CoinFlyEffect.h"
#include "home/ItemDisplayer.h"
#include "level/LevelFixture.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

// Tests put the kill-kind flags in place with setFlagsAtZero, then either call the two static
// rules directly on the preferences or load a level with startCoins and send coins through the
// effect. In a loaded level a coin goes from CollectItemAtPosition through its flight to the
// counter, which adds its worth and passes the total on to the texts and preferences. The flags
// must be set again for each case, since the preferences carry over within a test.
class CoinDisplayTest : public LevelFixture {
 protected:
  // Every kill-kind flag back to 1, then the given ones at 0.
  void setFlagsAtZero(const std::vector<std::string>& atZero) {
    // Raising the flags first matters in the table loops: a flag left at 0 by an earlier case
    // could be the first one found and decide a later case.
    for (const KillKindFlag& flag : kKillKindFlags) engine.prefs().setInt(flag.key, 1);
    for (const std::string& key : atZero) engine.prefs().setInt(key, 0);
  }

  // A panel whose coin text sits at child 1 -> child 1 -> child 0.
  static GameObject* addPanel(Engine& e, const std::string& name) {
    GameObject* panel = e.createObject(name);
    // Children are counted in creation order, so "Title" takes index 0 and pushes "Body" to index
    // 1; "Icon" does the same for "Coins".
    e.createObject("Title", panel);
    GameObject* body = e.createObject("Body", panel);
    e.createObject("Icon", body);
    GameObject* coins = e.createObject("Coins", body);
    e.createObject("CoinText", coins)->addComponent<ui::Text>("0");
    return panel;
  }
  static std::string panelText(GameObject* panel) {
    // The indices fit a panel built by addPanel; changing the order of creation there changes what
    // is read here.
    return panel->child(1)->child(1)->child(0)->getComponent<ui::Text>()->text();
  }

  // A level with the counter, its panels and a coin fly effect whose coins fly to (0, 5).
  void startCoins(int level) {
    engine.prefs().setString("SoundEffects", "ON");
    // A leftover score that is not 0, so that the reset at level start can be seen.
    engine.prefs().setInt("LevelScore", 55);
    // The lambda refills the fixture's pointers on each call, so pointers taken from an earlier
    // level must not be used after startCoins runs again.
    startLevel({.level = level, .extra = [this](Engine& e) {
                  victoryPanel = addPanel(e, "VictoryPanel");
                  defeatPanel = addPanel(e, "DefeatPanel");
                  GameObject* counterObject = e.createObject("CoinDisplayer");
                  counterText = counterObject->addComponent<ui::Text>("0");
                  counter = counterObject->addComponent<ItemDisplayer>();
                  counter->victoryPanel = victoryPanel;
                  counter->defectpanel = defeatPanel;
                  counter->_itemDisplay = counterText;
                  GameObject* target = e.createObject("CounterPoint");
                  target->setPosition({0, 5});
                  GameObject* effectObject = e.createObject("CoinFly");
                  auto* sound = effectObject->addComponent<AudioSource>();
                  sound->setClip(e.resources().find<AudioClip>("Audio/SFX/Coins"));
                  effect = effectObject->addComponent<CoinFlyEffect>();
                  effect->itemDisplayer = counter;
                  effect->counterPoint = target;
                  effect->collectSound = sound;
                  // The effect calls this once per coin, which lets a test count coins by their
                  // creation.
                  effect->coinPrefab = [](Engine& en) { return en.createObject("CoinImage"); };
                }});
  }

  // These point into the scene, which owns the objects; they are null until startCoins has run.
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
  ui::Text* counterText = nullptr;
  ItemDisplayer* counter = nullptr;
  CoinFlyEffect* effect = nullptr;
};

TEST_F(CoinDisplayTest, BurstSizeFollowsTheFirstKillFlagAtZero) {
  struct Case {
    std::vector<std::string> atZero;
    int level, quantity, coins;
  };
  // Apart from "isEnemyDead", a flag also counts at level 0: with "isMeltorArmyDead" at 0, the 10
  // asked for become 5. The cases with two flags show that the fixed order decides, not the order
  // in which the keys are listed.
  const Case cases[] = {
      {{}, 0, 10, 10},  // the home screen pays what it asks
      {{}, -1, 7, 7},
      {{}, 5, 7, 3},  // a level pops 3 whatever is asked
      {{"isEnemyDead"}, 5, 7, 3},
      {{"isEnemyDead"}, 0, 10, 10},  // not read
      {{"isSandArmyDead"}, 5, 3, 3},
      {{"isKataDead"}, 5, 3, 4},
      {{"isGoledArmyDead"}, 5, 3, 4},
      {{"isVolkaArmyDead"}, 5, 3, 5},
      {{"isMeltorArmyDead"}, 0, 10, 5},
      {{"isMeltorDead"}, 5, 3, 10},
      {{"isSandArmyDead", "isSandMonsterDead"}, 5, 3, 10},
      {{"isKataDead", "isSooterArmyDead"}, 5, 3, 3},  // the Sooter army comes first
      {{"isVolkaBossDead", "isKataDead"}, 5, 3, 4},   // the Kata flag comes first
  };
  for (const Case& c : cases) {
    setFlagsAtZero(c.atZero);
    EXPECT_EQ(CoinFlyEffect::coinsInBurst(engine.prefs(), c.level, c.quantity), c.coins)
        << ::testing::PrintToString(c.atZero) << " level " << c.level;
  }
}

TEST_F(CoinDisplayTest, CoinValueFollowsTheFirstKillFlagAtZeroThenTheLevelsTier) {
  struct Case {
    std::vector<std::string> atZero;
    int level, quantity, value;
  };
  // With no flag at 0 the tiers are levels 1 to 14 for 1, 15 to 34 for 2 and 35 to 48 for 3;
  // outside them the quantity itself is the value. The quantity 9 differs from the three tier
  // values, so a fall-through cannot be mistaken for a tier.
  const Case cases[] = {
      {{"isSandArmyDead"}, 5, 1, 3},
      {{"isSandArmyDead", "isSandMonsterDead"}, 5, 1, 12},
      {{"isSooterBossDead"}, 5, 1, 40},
      {{"isDarcshowDead"}, 5, 1, 70},
      {{"isElectrocBossDead"}, 5, 1, 100},
      {{"isNightBossDead"}, 5, 1, 150},
      {{"isGoledeBossDead"}, 5, 1, 200},
      {{"isVolkaBossDead"}, 5, 1, 250},
      {{"isMeltorDead"}, 0, 1, 300},
      {{"isMeltorDead", "isKataDead"}, 5, 1, 3},  // the Kata flag comes first
      {{"isEnemyDead"}, 20, 1, 2},
      {{}, 1, 9, 1},
      {{}, 14, 9, 1},
      {{}, 15, 9, 2},
      {{}, 34, 9, 2},
      {{}, 35, 9, 3},
      {{}, 48, 9, 3},
      {{}, 0, 9, 9},
      {{}, 49, 9, 9},
  };
  for (const Case& c : cases) {
    setFlagsAtZero(c.atZero);
    EXPECT_EQ(ItemDisplayer::coinValue(engine.prefs(), c.level, c.quantity), c.value)
        << ::testing::PrintToString(c.atZero) << " level " << c.level;
  }
}

TEST_F(CoinDisplayTest, LandingCoinsReachTheCounterThePanelsAndTheStoredLevelScore) {
  struct Case {
    int level;
    std::vector<std::string> atZero;
    int coins, total;
  };
  // Each total is coins times value: 3 x 1 = 3 at level 5, 3 x 2 = 6 at level 20, and 10 x 70 =
  // 700 where the flag overrides the tier of level 40.
  const Case cases[] = {{5, {}, 3, 3}, {20, {}, 3, 6}, {40, {"isDarcshowDead"}, 10, 700}};
  for (const Case& c : cases) {
    setFlagsAtZero(c.atZero);
    startCoins(c.level);
    EXPECT_EQ(engine.prefs().getInt("LevelScore"), 0) << "level " << c.level;
    // Drops whatever loading the level traced, so the counts below belong to the burst.
    trace.clear();
    // One coin is asked for, yet 3 or 10 pop, because the burst rule replaces the quantity.
    effect->CollectItemAtPosition(1, {2, -3});
    EXPECT_EQ(effect->popPosition, (Vec3{2, -3, 0}));
    runFor(3);
    EXPECT_EQ(events("create").size(), static_cast<size_t>(c.coins)) << "level " << c.level;
    // An empty flight list shows that the totals below are final.
    EXPECT_EQ(effect->coinsInFlight(), 0u);
    EXPECT_EQ(counter->_itemQuantity, c.total) << "level " << c.level;
    EXPECT_EQ(engine.prefs().getInt("LevelScore"), c.total);
    const std::string shown = std::to_string(c.total);
    EXPECT_EQ(counterText->text(), shown);
    EXPECT_EQ(panelText(victoryPanel), shown);
    EXPECT_EQ(panelText(defeatPanel), shown);
    EXPECT_EQ(soundNames(), std::vector<std::string>(static_cast<size_t>(c.coins), "coinCollect"));
  }
}

TEST_F(CoinDisplayTest, CoinTextsUseTheNumberFormat) {
  setFlagsAtZero({});
  startCoins(5);
  // At level 5 with no flag at 0 a coin is worth 1, so the next AddItem gives 1234. The stored
  // score keeps the full number while the texts shorten it.
  counter->_itemQuantity = 1233;
  counter->AddItem(1);
  EXPECT_EQ(engine.prefs().getInt("LevelScore"), 1234);
  EXPECT_EQ(counterText->text(), "1.23K");
  EXPECT_EQ(panelText(victoryPanel), "1.23K");
  EXPECT_EQ(panelText(defeatPanel), "1.23K");
}

TEST_F(CoinDisplayTest, CoinsCountOnlyWhenTheyLand) {
  setFlagsAtZero({});
  startCoins(5);
  effect->flySpeed = 1;  // 5 units away: five seconds of flight
  effect->CollectItemAtPosition(1, {0, 0});
  // Two of the five units are covered by now, so the coins exist but have not been credited.
  runFor(2);
  EXPECT_EQ(effect->coinsInFlight(), 3u);
  EXPECT_EQ(counter->_itemQuantity, 0);
}

}  // namespace
}  // namespace trevalon
