// The home screen on the real home scene: start-up, the level strip, the settings switches, the back
// key, the level start and the play-again offer after the last level.
#include <gtest/gtest.h>

#include "core/SavedProgress.h"
#include "engine/AudioSource.h"
#include "engine/ui/InputField.h"
#include "home/HomeSceneFixture.h"
#include "home/energyManageer.h"

namespace trevalon {
namespace {

using testing::HomeSceneFixture;

// Expected image and text colours of a settings switch that reads ON, with the OFF pair below.
// They are compared for exact equality, so a change of either shade in the scene has to be
// repeated here.
constexpr Color kOnImage{70, 255, 0, 255}, kOnText{0, 98, 3, 255};
constexpr Color kOffImage{255, 112, 18, 255}, kOffText{115, 46, 0, 255};

// Helpers that look an object up by name on each call instead of keeping a pointer. Several tests
// here build the home scene more than once, and a kept pointer would then belong to the old scene.
// The name has to exist, because the result is dereferenced unchecked.
struct HomeScreenTest : HomeSceneFixture {
  Color imageColor(std::string_view name) { return named(name)->getComponent<ui::Image>()->color; }
  // The label is searched for among the button's children, while the image above is taken from the
  // button object itself.
  Color textColor(std::string_view name) {
    return named(name)->getComponentInChildren<ui::Text>(true)->color;
  }
  AudioSource* music() { return named("MainCamera")->getComponent<AudioSource>(); }
  AudioSource* effects() { return named("SoundManager")->getComponent<AudioSource>(); }
};

// Walks the shared key table first, so a key added there with a first-start value is covered
// without touching this test. The literal checks after it pin what the player sees.
TEST_F(HomeScreenTest, FirstStartWritesTheFirstStartValuesAndShowsThem) {
  HomeUIManager& h = open();
  EXPECT_EQ(prefs().getInt("isgameloadedfirst"), 1);
  for (const SavedKey& key : kSavedKeys) {
    // Keys of another first-start kind have no fixed value to compare with, so the loop passes
    // over them.
    if (key.firstStart != FirstStart::Value) continue;
    if (key.type == KeyType::Int)
      EXPECT_EQ(prefs().getInt(key.name), key.firstInt) << key.name;
    else
      EXPECT_EQ(prefs().getString(key.name), key.firstText) << key.name;
  }
  EXPECT_EQ(text("HomeCoinText"), "100");
  EXPECT_EQ(text("AddEnergyText"), "50");
  // Level 1 has nothing before it, so both slots for earlier levels are hidden and the strip
  // starts at the current level.
  EXPECT_FALSE(shown("previousLevel1"));
  EXPECT_FALSE(shown("previousLevel2"));
  EXPECT_EQ(text("currentLevel"), "1");
  EXPECT_EQ(text("nextLevel1"), "2");
  EXPECT_EQ(text("nextLevel2"), "3");
  for (const char* button : {"SoundButton", "MusicButton", "VibrateButton"}) EXPECT_EQ(text(button), "ON");
  for (const KillKindFlag& flag : kKillKindFlags) EXPECT_EQ(prefs().getInt(flag.key), 1) << flag.key;
  // The total is the sum of the two kinds below it: 9 followers and 9 random movers make 18. The
  // totals asserted in this test program fit 15 + 3 × level.
  EXPECT_EQ(h.totalEnemy, 18);
  EXPECT_EQ(h.numOfPlayerFollowEnemy, 9);
  EXPECT_EQ(h.numOFRandomMoveEnemy, 9);
  EXPECT_EQ(h.coinLimit, 200);
  EXPECT_EQ(h.rewardeCoinLimit, 100);
  EXPECT_EQ(text("RewardCoinsAmount"), "100");
  EXPECT_EQ(h.level, 0) << "nothing was started";
  EXPECT_EQ(text("MeterAmount"), "0") << "the meter was just emptied";
}

// The pairs handed to laterStart override single entries of a save that has been started before.
// Each override here differs from the first-start value, so a default shown by mistake would be
// noticed.
TEST_F(HomeScreenTest, LaterStartShowsTheStoredBalancesAndSwitches) {
  HomeUIManager& h = open(laterStart({{"HomeScore", 12345},
                                      {"PlayerEnergy", 30},
                                      {"gamelevel", 20},
                                      {"Music", std::string("OFF")},
                                      {"Vibrate", std::string("on")},
                                      {"isSooterBossDead", 0}}));
  EXPECT_EQ(text("HomeCoinText"), "12.3K");
  EXPECT_EQ(text("AddEnergyText"), "30");
  // The label repeats the stored text as it is, even the lower-case "on", while the colours depend
  // on an exact match with "ON".
  EXPECT_EQ(text("MusicButton"), "OFF");
  EXPECT_EQ(text("VibrateButton"), "on");
  EXPECT_EQ(imageColor("MusicButton"), kOffImage);
  EXPECT_EQ(textColor("MusicButton"), kOffText);
  EXPECT_EQ(imageColor("VibrateButton"), kOffImage) << "only the exact text ON is on";
  EXPECT_EQ(imageColor("SoundButton"), kOnImage);
  EXPECT_EQ(textColor("SoundButton"), kOnText);
  EXPECT_TRUE(music()->mute());
  // The save held 0 for this flag, so the 1 read here was written while the home screen opened.
  EXPECT_EQ(prefs().getInt("isSooterBossDead"), 1);
  // Level 20 gives 15 + 3 × 20 = 75 enemies, and it lies in the band from 16 to 25, which has a
  // coin limit of 400 and a reward limit of 150.
  EXPECT_EQ(h.totalEnemy, 75);
  EXPECT_EQ(h.coinLimit, 400);
  EXPECT_EQ(h.rewardeCoinLimit, 150);
  EXPECT_EQ(prefs().getInt("isgameloadedfirst"), 1);
  EXPECT_EQ(prefs().getInt("HomeScore"), 12345) << "a later start rewrites nothing";
}

// The rows cover both ends of the strip. Level 2 has one earlier level, level 3 is the first with
// two, and level 48 still shows 49 and 50 as the next numbers although it is the last playable
// level.
TEST_F(HomeScreenTest, TheStripShowsTheLevelsAroundTheNextOne) {
  const struct {
    int level;
    bool previous2Shown;
    const char* previous2;
    bool previous1Shown;
    const char* previous1;
    const char* current;
    const char* next1;
    const char* next2;
  } cases[] = {
      {1, false, "", false, "", "1", "2", "3"},
      {2, false, "", true, "1", "2", "3", "4"},
      {3, true, "1", true, "2", "3", "4", "5"},
      {48, true, "46", true, "47", "48", "49", "50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    open(laterStart({{"gamelevel", c.level}}));
    EXPECT_EQ(shown("previousLevel2"), c.previous2Shown);
    EXPECT_EQ(shown("previousLevel1"), c.previous1Shown);
    // A hidden slot's text is left unchecked; the empty strings in the table are just placeholders
    // for it.
    if (c.previous2Shown) {
      EXPECT_EQ(text("previousLevel2"), c.previous2);
    }
    if (c.previous1Shown) {
      EXPECT_EQ(text("previousLevel1"), c.previous1);
    }
    EXPECT_EQ(text("currentLevel"), c.current);
    EXPECT_EQ(text("nextLevel1"), c.next1);
    EXPECT_EQ(text("nextLevel2"), c.next2);
  }
}

TEST_F(HomeScreenTest, EachSwitchTogglesItsStoredTextAndColours) {
  // The stored key is listed apart from the button because the names differ: SoundButton writes
  // "SoundEffects".
  const struct {
    const char* button;
    const char* key;
  } switches[] = {{"MusicButton", "Music"}, {"SoundButton", "SoundEffects"}, {"VibrateButton", "Vibrate"}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.button);
    open(laterStart({}));
    click("SettingButton");
    // The switches sit in the settings panel, so a panel that failed to open ends the test here
    // instead of producing a row of misleading failures below.
    ASSERT_TRUE(shown("settingPanel"));
    // The save starts with the switch ON, so the first click has to turn it off and the second has
    // to bring back both the text and the colours.
    click(s.button);
    EXPECT_EQ(prefs().getString(s.key), "OFF");
    EXPECT_EQ(text(s.button), "OFF");
    EXPECT_EQ(imageColor(s.button), kOffImage);
    EXPECT_EQ(textColor(s.button), kOffText);
    click(s.button);
    EXPECT_EQ(prefs().getString(s.key), "ON");
    EXPECT_EQ(imageColor(s.button), kOnImage);
    EXPECT_EQ(textColor(s.button), kOnText);
  }
}

TEST_F(HomeScreenTest, SwitchesSilenceTheMusicAndTheEffects) {
  open(laterStart({}));
  EXPECT_FALSE(music()->mute());
  click("SettingButton");
  click("MusicButton");
  EXPECT_TRUE(music()->mute());
  click("SoundButton");
  // The music source is read straight after its click, but the effects source is read one frame
  // later, both here and when the effects are switched back on.
  frames(1);
  EXPECT_TRUE(effects()->mute());
  EXPECT_FALSE(effects()->enabled());
  // With effects off, a button press plays nothing.
  const int sounds = count("sound");
  // This switch touches neither audio source, so the sound count taken just before would rise only
  // through the press itself.
  click("VibrateButton");
  EXPECT_EQ(count("sound"), sounds);
  click("SoundButton");
  frames(1);
  EXPECT_TRUE(effects()->enabled());
  EXPECT_FALSE(effects()->mute());
}

// One key has two outcomes, chosen by whether a panel is open. The first press must close the
// roster without asking to quit, and the second, with nothing left open, must ask to quit.
TEST_F(HomeScreenTest, TheBackKeyClosesAnOpenPanelOrQuits) {
  open(laterStart({}));
  click("HeroesButton");
  ASSERT_TRUE(shown("playerSelectionpanel"));
  pressBack();
  frames(1);  // the home scene is built again
  EXPECT_FALSE(shown("playerSelectionpanel"));
  EXPECT_FALSE(engine->quitRequested());
  // One scene load came from opening the screen and the second from the back key, which closes the
  // panel by building the scene again.
  EXPECT_EQ(count("scene"), 2);

  pressBack();
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(HomeScreenTest, TheRosterBackButtonClosesTheRoster) {
  open(laterStart({}));
  click("HeroesButton");
  // The meter is checked a frame after the roster opens, so per-frame code has had its turn to
  // hide it.
  frames(1);
  EXPECT_FALSE(shown("ProgressBarBackgroundButton")) << "the roster covers the meter";
  click("RosterBackButton");
  EXPECT_FALSE(shown("playerSelectionpanel"));
  EXPECT_TRUE(shown("ProgressBarBackgroundButton"));
  EXPECT_FALSE(engine->quitRequested());
}

// Five power is exactly the price, so this is the lowest balance that can start a level: 5 - 5
// leaves 0. The test for four power covers the other side of the limit.
TEST_F(HomeScreenTest, StartingALevelCostsFivePowerAndLoadsItAfterTheAnimation) {
  HomeUIManager& h = open(laterStart({{"PlayerEnergy", 5}, {"gamelevel", 7}}));
  click("StartButton");
  // The power is taken by the click itself, before the animation has run or the level has loaded.
  EXPECT_EQ(prefs().getInt("PlayerEnergy"), 0);
  EXPECT_EQ(h.level, 7);
  EXPECT_FALSE(shown("topLayoutpanel"));
  EXPECT_FALSE(shown("ProgressBarBackgroundButton"));
  EXPECT_FALSE(shown("powerWarningPanel"));
  EXPECT_EQ(prefs().getInt("gamelevel"), 7) << "only the end of a level moves it";
  // The wait is split around the 0.87 s animation. At 0.6 s the figure is already hidden, and the
  // further 0.4 s brings the total to 1.0 s, past the end, so the level must be active.
  runSeconds(0.6);
  EXPECT_FALSE(named("Player")->child(0)->activeSelf()) << "the hero figure has flown off";
  runSeconds(0.4);
  ASSERT_NE(engine->activeScene(), nullptr);
  EXPECT_EQ(engine->activeScene()->buildIndex, 7);
  // The addresses are compared because the same manager has to survive the scene change. The
  // reference h stays usable for the next check for the same reason: the shared pointer still
  // holds the object.
  EXPECT_EQ(HomeUIManager::instance.get(), &h) << "the level reaches the home manager that started it";
  EXPECT_EQ(h.level, 7);
}

// A level can end in slow motion (the finger lifted on the victory panel); the home screen runs at
// full speed whatever the level left behind.
TEST_F(HomeScreenTest, TheHomeScreenRunsAtFullSpeedAfterASlowedLevel) {
  // This has to be set before open, which builds the engine it is applied to. At a scale of 0.02,
  // one second of running would advance scaled time by just 0.02 s, far short of the animation's
  // length.
  prepare = [](Engine& e) { e.setTimeScale(0.02f); };
  open(laterStart({{"PlayerEnergy", 10}, {"gamelevel", 3}}));
  EXPECT_EQ(engine->clock().timeScale, 1);
  click("StartButton");
  runSeconds(1);
  ASSERT_NE(engine->activeScene(), nullptr);
  EXPECT_EQ(engine->activeScene()->buildIndex, 3) << "the start animation took its 0.87 s";
}

TEST_F(HomeScreenTest, WithFourPowerTheWarningShowsAndNothingIsSpent) {
  HomeUIManager& h = open(laterStart({{"PlayerEnergy", 4}}));
  click("StartButton");
  EXPECT_TRUE(shown("powerWarningPanel"));
  EXPECT_EQ(prefs().getInt("PlayerEnergy"), 4);
  // Waiting well past the 0.87 s of the start animation shows that no level load was left pending
  // behind the warning.
  runSeconds(1.5);
  EXPECT_EQ(engine->activeScene()->name, "HomeScene");
  EXPECT_EQ(h.level, 0);
}

TEST_F(HomeScreenTest, ASecondTapDuringTheStartSpendsNothing) {
  open(laterStart({{"PlayerEnergy", 20}}));
  click("StartButton");
  click("StartButton");
  // One start takes 20 down to 15; a second charge would have left 10.
  EXPECT_EQ(prefs().getInt("PlayerEnergy"), 15);
}

TEST_F(HomeScreenTest, TheTestLoaderOpensTheTypedLevel) {
  HomeUIManager& h = open(laterStart({{"PlayerEnergy", 20}}));
  auto* field = named("levelText")->getComponent<ui::InputField>();
  // Not a number, or not a level (0 is the splash; past 48 there is no level, and the enemy totals
  // would overflow): nothing.
  for (const char* typed : {"abc", "0", "-3", "49", "99", "2147483647"}) {
    SCOPED_TRACE(typed);
    field->setText(typed);
    click("LoadLevelButton");
    // The frame gives a requested scene change the chance to happen, so finding the home scene
    // still active means the text was refused.
    frames(1);
    EXPECT_EQ(engine->activeScene()->name, "HomeScene");
    // An unchanged total shows that the input is rejected before the enemy counts are worked out,
    // not just before the load.
    EXPECT_EQ(h.totalEnemy, 18);  // level 1's, from the home start
  }
  field->setText("3");
  click("LoadLevelButton");
  // Read before the next frame, because the click sets the total while the level becomes active in
  // the frame that follows. Level 3 gives 15 + 3 × 3 = 24.
  EXPECT_EQ(h.totalEnemy, 24);  // the level counts it down as it runs
  frames(1);
  EXPECT_EQ(engine->activeScene()->buildIndex, 3);
  EXPECT_EQ(h.level, 0) << "the loader starts no level run";
  EXPECT_EQ(prefs().getInt("PlayerEnergy"), 20);
}

TEST_F(HomeScreenTest, AfterTheLastLevelThePlayAgainOfferResetsProgress) {
  // Level 49 is one past the last playable level and stands for every level won. The other entries
  // hold values that differ from a first start, except SplashScreen, which must still be 1 after
  // the reset.
  open(laterStart({{"gamelevel", 49}, {"HomeScore", 5000}, {"NinjaAttackText", 40}, {"SplashScreen", 1}}));
  EXPECT_FALSE(shown("StartControls"));
  EXPECT_TRUE(shown("comingSoonAnim"));
  EXPECT_FALSE(shown("playAgainPanel"));
  // The two waits bracket the moment the offer appears: it is still hidden at 3.2 s and has
  // replaced the animation by 3.4 s.
  runSeconds(3.2);
  EXPECT_FALSE(shown("playAgainPanel"));
  runSeconds(0.2);
  EXPECT_FALSE(shown("comingSoonAnim"));
  ASSERT_TRUE(shown("playAgainPanel"));
  click("PlayAgainYesButton");
  frames(1);  // the home scene again, as a first start
  EXPECT_EQ(prefs().getInt("isgameloadedfirst"), 1);
  EXPECT_EQ(prefs().getInt("HomeScore"), 100);
  EXPECT_EQ(prefs().getInt("gamelevel"), 1);
  EXPECT_EQ(prefs().getInt("PlayerEnergy"), 50);
  EXPECT_EQ(prefs().getInt("NinjaAttackText"), 1);
  EXPECT_EQ(prefs().getInt("SplashScreen"), 1);
  EXPECT_TRUE(shown("StartControls"));
  EXPECT_EQ(text("HomeCoinText"), "100");
}

// Each row opens the screen on a save with broken entries and then runs its own check. Numbers
// must be brought into range, in the stored entry as well as on screen for coins and energy, and
// unreadable texts must fall back without a large payout.
TEST_F(HomeScreenTest, ADamagedSaveOpensWithSensibleValues) {
  const struct {
    const char* what;
    Save save;
    // The fixture is passed in as an argument, so the lambdas in the table need no capture to
    // reach its helpers.
    std::function<void(HomeScreenTest&)> check;
  } cases[] = {
      {"negative coins", laterStart({{"HomeScore", -50}}),
       [](HomeScreenTest& t) {
         EXPECT_EQ(t.prefs().getInt("HomeScore"), 0);
         EXPECT_EQ(t.text("HomeCoinText"), "0");
       }},
      {"negative energy", laterStart({{"PlayerEnergy", -20}}),
       [](HomeScreenTest& t) {
         EXPECT_EQ(t.prefs().getInt("PlayerEnergy"), 0);
         EXPECT_EQ(t.text("AddEnergyText"), "0");
       }},
      {"level 0", laterStart({{"gamelevel", 0}, {"PlayerEnergy", 10}}),
       [](HomeScreenTest& t) {
         EXPECT_EQ(t.text("currentLevel"), "1");
         EXPECT_EQ(t.home().totalEnemy, 18);
         t.click("StartButton");
         t.runSeconds(1);
         EXPECT_EQ(t.engine->activeScene()->buildIndex, 1) << "not the splash at index 0";
       }},
      {"level 500", laterStart({{"gamelevel", 500}}),
       [](HomeScreenTest& t) {
         // 500 is cut to 49, the value that means all levels are won. That hides the start
         // controls and puts the coin limit in the top band, 1000.
         EXPECT_EQ(t.text("currentLevel"), "49");
         EXPECT_FALSE(t.shown("StartControls")) << "read as every level won";
         EXPECT_EQ(t.home().coinLimit, 1000);
       }},
      {"hero 9", laterStart({{"IndexOfPlayer", 9}}),
       [](HomeScreenTest& t) {
         // A failed ASSERT leaves just this lambda; it still keeps the next line from
         // dereferencing a null pointer.
         ASSERT_NE(t.engine->findWithTag("Player"), nullptr);
         EXPECT_EQ(t.engine->findWithTag("Player")->name(), "Player") << "the first hero stands in";
       }},
      {"garbled date-times",
       laterStart({{"lastSavedDate1", std::string("yesterday")},
                   {"nextEnergyTime", std::string("32/13/2024 99:99")},
                   {"LastAddedTime", std::string("\x01\xff")},
                   {"PlayerEnergy", 20}}),
       [](HomeScreenTest& t) {
         EXPECT_EQ(t.text("MeterAmount"), "200") << "an unreadable meter start is a full meter, no more";
         // Starting from 20, at most one point may be added. Reading the broken time as a distant
         // past could pay out a long backlog of energy instead.
         EXPECT_LE(t.prefs().getInt("PlayerEnergy"), 21) << "an unreadable energy time is now";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.save);
    frames(2);
    c.check(*this);
  }
}

}  // namespace
}  // namespace trevalon
