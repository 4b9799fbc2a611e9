// The home manager's part of the roster on the real home scene: the one-time unlock pop-up, the
// roster texts and prices, upgrade purchases and the sliding numbers.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "home/HomeSceneFixture.h"

namespace trevalon {
namespace {

using testing::HomeSceneFixture;

// Adds lookups for the unlock pop-up and the button images to the shared home scene, and a save
// whose selected hero is still locked.
struct HomeRosterTest : HomeSceneFixture {
  // Heroes are numbered 1 to 4 as Flame, Mariner, Electrode, Icer; entry 0 is a filler so that the
  // number can index directly. The flags are read from the current manager on each call.
  bool unlockFlag(int hero) {
    const bool flags[] = {false, home().flameUnlock, home().marinerUnlock, home().electrodeUnlock,
                          home().icerUnlock};
    return flags[hero];
  }
  // Pictures count from 0, one below the hero number. activeSelf looks at the picture's own
  // switch, whatever its parents' state.
  bool unlockPicture(int picture) { return named("HeroPictures")->child(picture)->activeSelf(); }
  Color coinImage(std::string_view button) {
    return named(button)->getComponentInChildren<ui::Image>(true)->color;
  }
  // Level 12, the Mariner (unlocked at 25) on the roster's page, coins for anything.
  static Save lockedMarinerPage() {
    // With 1000 coins the price of 70 is no obstacle, so a refused purchase on this save can only
    // come from the lock.
    return laterStart({{"HomeScore", 1000},
                       {"gamelevel", 12},
                       {"SelectedPlayerName", std::string("Mariner")},
                       {"SelectedPlayerIndex", 2},
                       {"MarinerAttackText", 15},
                       {"MarinerUpgradeText", 70}});
  }
};

TEST_F(HomeRosterTest, ReachingAnUnlockLevelShowsItsHeroOnce) {
  const struct { int level, hero, picture; } cases[] = {{13, 1, 0}, {25, 2, 1}, {31, 3, 2}, {43, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // isPlayerUnlock 1 means a check is pending; showing the pop-up must set it to 0 in the store,
    // which is what keeps the reopened scene quiet.
    open(laterStart({{"gamelevel", c.level}, {"isPlayerUnlock", 1}}));
    EXPECT_TRUE(shown("newHeroUnlockPanel"));
    EXPECT_TRUE(unlockPicture(c.picture));
    EXPECT_TRUE(unlockFlag(c.hero));
    EXPECT_EQ(prefs().getInt("isPlayerUnlock"), 0);

    reopen();
    frames(2);
    EXPECT_FALSE(shown("newHeroUnlockPanel")) << "the next visit does not show it again";
  }
}

TEST_F(HomeRosterTest, OtherLevelsKeepTheCheckPending) {
  open(laterStart({{"gamelevel", 12}, {"isPlayerUnlock", 1}}));
  frames(2);
  EXPECT_FALSE(shown("newHeroUnlockPanel"));
  // The check must survive level 12, or reaching level 13 afterwards would show no pop-up.
  EXPECT_EQ(prefs().getInt("isPlayerUnlock"), 1);
}

TEST_F(HomeRosterTest, TheUnlockButtonsOpenTheRosterOrPutItOff) {
  open(laterStart({{"gamelevel", 13}, {"isPlayerUnlock", 1}}));
  click("UnlockCheckButton");
  EXPECT_FALSE(shown("newHeroUnlockPanel"));
  EXPECT_TRUE(shown("playerSelectionpanel"));

  open(laterStart({{"gamelevel", 25}, {"isPlayerUnlock", 1}}));
  click("UnlockLaterButton");
  EXPECT_FALSE(shown("newHeroUnlockPanel"));
  EXPECT_FALSE(shown("playerSelectionpanel"));
  // Putting it off must also take back the flag that showing the pop-up raised, since the carousel
  // would otherwise jump to the Mariner later.
  EXPECT_FALSE(home().marinerUnlock);
}

TEST_F(HomeRosterTest, TheRosterShowsTheSelectedHerosValuesAndPrices) {
  HomeUIManager& h = open(laterStart({{"SelectedPlayerName", std::string("Mariner")},
                                      {"SelectedPlayerIndex", 2},
                                      {"MarinerAttackText", 1500},
                                      {"MarinerUpgradeText", 70},
                                      {"MarinerOuterKnifesAttackText", 18},
                                      {"MarinerOuterKnifesUpgradeText", 100}}));
  click("HeroesButton");
  // Only the text is shortened; the stored attack stays 1500.
  EXPECT_EQ(text("AttackRowValue"), "1.5K");
  EXPECT_EQ(text("UpgradeAttackButton"), "70");
  EXPECT_EQ(text("OuterKnifeRowValue"), "18");
  EXPECT_EQ(text("UpgradeOuterKnifesButton"), "100");
  // These are copies of the selected hero's prices, written for the buttons. They must match the
  // hero's own stored prices.
  EXPECT_EQ(prefs().getInt("currentUpgradeTextPlayer"), 70);
  EXPECT_EQ(prefs().getInt("currentUpgradeTextOuterKnifes"), 100);
  EXPECT_EQ(h.UpgradeTextOfPlayer, 70);
  EXPECT_EQ(h.UpgradeTextOuterKnifesOfPlayer, 100);
}

TEST_F(HomeRosterTest, AFirstNinjaAttackPurchase) {
  HomeUIManager& h = open(laterStart({{"HomeScore", 100}}));
  click("HeroesButton");
  ASSERT_TRUE(usable("UpgradeAttackButton"));
  click("UpgradeAttackButton");
  // The first purchase costs 30 of the 100 coins, raises the next price from 30 to 100 and the
  // attack from 1 to 4. The sliding number is separate and moves by 1, not by the attack gain of
  // 3.
  EXPECT_EQ(prefs().getInt("HomeScore"), 70);
  EXPECT_EQ(text("HomeCoinText"), "70");
  EXPECT_EQ(prefs().getInt("NinjaUpgradeText"), 100);
  EXPECT_EQ(text("UpgradeAttackButton"), "100");
  EXPECT_EQ(prefs().getInt("NinjaAttackText"), 4);
  EXPECT_EQ(h.desiredTextOfPlayer, 1);
  // Speed 0.7: the number travels its distance in about 1.43 s.
  runSeconds(0.7);
  // After 0.7 s at speed 0.7 the number is near 0.49; the wide bounds leave room for frame
  // rounding.
  EXPECT_GT(h.currentTextOfPlayer, 0.3f);
  EXPECT_LT(h.currentTextOfPlayer, 0.7f);
  runSeconds(1);
  // By 1.7 s the slide would have passed 1, so an exact match shows that it stops on its target.
  EXPECT_EQ(h.currentTextOfPlayer, 1);
  EXPECT_EQ(text("AttackRowSliding"), "1");
  EXPECT_FALSE(usable("UpgradeAttackButton")) << "70 coins do not buy the 100-coin upgrade";
}

TEST_F(HomeRosterTest, AnOuterKnifePurchase) {
  HomeUIManager& h = open(laterStart({{"HomeScore", 100}}));
  click("HeroesButton");
  click("UpgradeOuterKnifesButton");
  // 100 less the price of 45 leaves 55. The attack grows by 5, from 3 to 8, while the sliding
  // number below moves by 3.
  EXPECT_EQ(prefs().getInt("HomeScore"), 55);
  EXPECT_EQ(prefs().getInt("NinjaOuterKnifesUpgradeText"), 175);
  EXPECT_EQ(prefs().getInt("NinjaOuterKnifesAttackText"), 8);
  runSeconds(1.2);
  EXPECT_EQ(h.currentTextOfOuterKnifes, 3);
  EXPECT_EQ(text("OuterKnifeRowSliding"), "3");
}

TEST_F(HomeRosterTest, ButtonsAreUsableExactlyWhenTheCoinsSuffice) {
  // With prices of 30 and 45, 29 is one coin short of the first, 30 meets it exactly and 45 meets
  // both. One affordable upgrade is enough for the hint.
  const struct {
    int coins;
    bool attack, outer, hint;
  } cases[] = {{29, false, false, false}, {30, true, false, true}, {45, true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    open(laterStart({{"HomeScore", c.coins}}));
    click("HeroesButton");
    EXPECT_EQ(usable("UpgradeAttackButton"), c.attack);
    EXPECT_EQ(usable("UpgradeOuterKnifesButton"), c.outer);
    // The coin image fades to alpha 84 along with the button, so the two must change together.
    EXPECT_EQ(coinImage("UpgradeAttackButton").a, c.attack ? 255 : 84);
    EXPECT_EQ(coinImage("UpgradeOuterKnifesButton").a, c.outer ? 255 : 84);
    EXPECT_EQ(shown("UpgradeAnimObject"), c.hint);
  }
  // Exactly the price: the purchase leaves nothing, and the button is not usable afterwards.
  open(laterStart({{"HomeScore", 30}}));
  click("HeroesButton");
  click("UpgradeAttackButton");
  frames(1);
  EXPECT_EQ(prefs().getInt("HomeScore"), 0);
  EXPECT_FALSE(usable("UpgradeAttackButton"));
}

// The carousel greys a locked hero's buttons only after the screen has taken the frame's presses, so
// a real tap on them must not buy anything either.
TEST_F(HomeRosterTest, ALockedHerosUpgradesCannotBeBoughtByATap) {
  // The button's position is taken from an unlocked hero's page, where it is usable, since the
  // lookup is for usable buttons. The point is a plain value and outlives the engine it came from.
  open(laterStart({{"HomeScore", 1000}}));
  click("HeroesButton");
  const std::optional<Vec2> at = buttonCentre(*engine, "UpgradeAttackButton");
  ASSERT_TRUE(at);

  open(lockedMarinerPage());
  click("HeroesButton");
  // The finger is driven by hand because click() insists on a usable button. Held for one frame
  // and then released, it makes the same tap.
  finger.raw.pointer = *at;
  finger.raw.pointerHeld = true;
  frames(1);
  finger.raw.pointerHeld = false;
  frames(2);
  EXPECT_EQ(prefs().getInt("HomeScore"), 1000);
  EXPECT_EQ(prefs().getInt("MarinerAttackText"), 15);
  EXPECT_FALSE(usable("UpgradeAttackButton"));
}

// A purchase checks for itself what the buttons show once a frame: two in one frame with the coins
// for one buy one, the price comes from the stored price (not the copy written for the buttons), and
// a locked hero's upgrade is refused.
TEST_F(HomeRosterTest, APurchaseChecksTheStoredBalanceAndPriceItself) {
  HomeUIManager& h = open(laterStart({{"HomeScore", 30}}));
  click("HeroesButton");
  h.AddToSlidingTextOfPlayer();
  // The first call spends all 30 coins and raises the price to 100; the second, in the same frame,
  // must find 0 coins and change nothing.
  h.AddToSlidingTextOfPlayer();
  EXPECT_EQ(prefs().getInt("HomeScore"), 0);
  EXPECT_EQ(prefs().getInt("NinjaUpgradeText"), 100);
  EXPECT_EQ(prefs().getInt("NinjaAttackText"), 4);

  prefs().setInt("HomeScore", 1000);
  prefs().setInt("currentUpgradeTextPlayer", 5);  // a stale copy
  h.AddToSlidingTextOfPlayer();
  // The stored price of 100 is charged, leaving 900; the stale copy would have left 995.
  EXPECT_EQ(prefs().getInt("HomeScore"), 900);
  EXPECT_EQ(prefs().getInt("NinjaUpgradeText"), 170);

  open(lockedMarinerPage());
  // open() has replaced the manager, so h must not be used from here on and home() fetches the new
  // one. Calling the methods directly bypasses the buttons, so the refusal has to come from the
  // purchase itself.
  home().AddToSlidingTextOfPlayer();
  home().AddToSlidingTextOfOuterKnifes();
  EXPECT_EQ(prefs().getInt("HomeScore"), 1000);
  EXPECT_EQ(prefs().getInt("MarinerAttackText"), 15);
}

TEST_F(HomeRosterTest, AnUnknownSelectedHeroChangesNothing) {
  HomeUIManager& h = open(laterStart({{"HomeScore", 500}}));
  click("HeroesButton");
  // The name changes while the roster is open, so the frame after it has to cope with a hero that
  // has no values. 500 coins would pay for either upgrade.
  prefs().setString("SelectedPlayerName", "Nobody");
  frames(1);
  h.AddToSlidingTextOfPlayer();
  h.AddToSlidingTextOfOuterKnifes();
  frames(1);
  EXPECT_EQ(prefs().getInt("HomeScore"), 500);
  EXPECT_EQ(h.desiredTextOfPlayer, 0);
  EXPECT_EQ(text("AttackRowValue"), "1") << "the last hero's texts stay";
}

TEST_F(HomeRosterTest, HeroPagesUnlockWithTheLevel) {
  const struct {
    int level;
    std::vector<bool> locked;  // Flame, Mariner, Electrode, Icer
  } cases[] = {{12, {true, true, true, true}},
               {13, {false, true, true, true}},
               {31, {false, false, false, true}},
               {43, {false, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    open(laterStart({{"gamelevel", c.level}, {"isPlayerUnlock", 0}}));
    click("HeroesButton");
    // The pages are reached by child position, so reordering the panel's children in the content
    // breaks this path. Heroes start at child 1.
    GameObject* pages = named("playerSelectionpanel")->child(1)->child(2)->child(0);
    for (int hero = 1; hero <= 4; ++hero) {
      GameObject* page = pages->child(hero);
      // Child 2 of a page is active exactly while its hero is locked. The list starts with Flame
      // at 0, hence the minus one.
      EXPECT_EQ(page->child(2)->activeSelf(), c.locked[static_cast<size_t>(hero - 1)]) << hero;
      if (!c.locked[static_cast<size_t>(hero - 1)]) {
        EXPECT_EQ(page->getComponent<ui::Image>()->color, (Color{255, 255, 255, 255})) << hero;
      }
    }
  }
}

TEST_F(HomeRosterTest, TheCheckButtonOpensTheRosterOnTheNewHero) {
  open(laterStart({{"gamelevel", 13}, {"isPlayerUnlock", 1}, {"FlameAttackText", 8}}));
  click("UnlockCheckButton");
  // The frames give the carousel time to see the Flame flag, move to that page, store the
  // selection and clear the flag; only then can the roster texts follow.
  frames(3);
  EXPECT_EQ(prefs().getString("SelectedPlayerName"), "Flame");
  EXPECT_EQ(prefs().getInt("IndexOfPlayer"), 1);
  EXPECT_FALSE(home().flameUnlock) << "the carousel took the jump";
  EXPECT_EQ(text("AttackRowValue"), "8") << "the roster shows Flame's values";
}

}  // namespace
}  // namespace trevalon
