// The game played whole from outside, through the built binary, as a player goes round it: a new save
// from the splash through the tutorial and the home screen into level 1 and back with its coins
// banked; a level lost on the defeat panel, with the revive declined or taken and the hero killed
// again; upgrades bought in the roster with the game closed right after. Each run is read off its
// trace, and the save is opened again with `trevalon prefs` afterwards. docs/whole-loop.md tells
// the three runs.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isShown;
using testing::LevelRun;
using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

using Match = std::function<bool(const json&)>;

constexpr double kFrame = 1.0 / 35;
const char* const kNow = "2026-01-05T10:00:00";

// The sixteen kill-kind flags that ending a level puts back to 1 ("isEnemyDead" is the home's).
const char* const kLevelEndFlags[] = {
    "isSandMonsterDead", "isSandArmyDead",     "isSooterBossDead",   "isSooterArmyDead",
    "isDarcshowDead",    "isDarcshowArmyDead", "isElectrocBossDead", "isKataDead",
    "isNightBossDead",   "isNightArmyDead",    "isGoledeBossDead",   "isGoledArmyDead",
    "isVolkaBossDead",   "isVolkaArmyDead",    "isMeltorDead",       "isMeltorArmyDead"};

std::string sourceFile(const std::string& path) {
  return std::string(TREVALON_SOURCE_DIR) + "/" + path;
}
std::string shellQuoted(const std::filesystem::path& p) {
  return fmt::format("'{}'", p.string());
}

// One `trevalon sim` run on the save folder `save` (seed 7, the clock fixed), its trace read back.
LevelRun sim(const ScratchFolder& scratch, const std::filesystem::path& save, const std::string& name,
             const std::string& args) {
  const auto trace = scratch / (name + ".jsonl");
  LevelRun run;
  run.result = runTrevalon("sim --save " + shellQuoted(save) + " --seed 7 --now " + kNow + " --trace " +
                               shellQuoted(trace) + " " + args,
                           scratch);
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) run.events.push_back(json::parse(line));
  return run;
}

// What `trevalon prefs get` reads from the save: the game opened again after the run.
std::string storedValue(const ScratchFolder& scratch, const std::filesystem::path& save,
                        const std::string& key) {
  auto r = runTrevalon("prefs --save " + shellQuoted(save) + " get " + key, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  if (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
  return r.out;
}

// A save that has been played before: one home visit writes the first-start values, then `prefs
// set` puts in the values given.
void prepareSave(const ScratchFolder& scratch, const std::filesystem::path& save,
                 const std::vector<std::pair<std::string, std::string>>& values) {
  const auto first = runTrevalon(
      "sim --save " + shellQuoted(save) + " --now " + kNow + " --scene HomeScene --seconds 0.1", scratch);
  ASSERT_EQ(first.status, 0) << first.err;
  for (const auto& [key, value] : values) {
    const auto r = runTrevalon("prefs --save " + shellQuoted(save) + " set " + key + " " + value, scratch);
    ASSERT_EQ(r.status, 0) << r.err;
  }
}

Match isStore(const std::string& key) {
  return [key](const json& e) { return e["ev"] == "store" && e["key"] == key; };
}
Match isScene(const std::string& name) {
  return [name](const json& e) { return e["ev"] == "scene" && e["name"] == name; };
}
Match isText(const std::string& name) {
  return isEvent("text", name);
}
Match inFrame(const json* of, const Match& match) {
  const auto frame = of ? (*of)["f"].get<int>() : -1;
  return [frame, match](const json& e) { return e["f"] == frame && match(e); };
}
Match before(const json* of, const Match& match) {
  const auto frame = of ? (*of)["f"].get<int>() : -1;
  return [frame, match](const json& e) { return e["f"].get<int>() < frame && match(e); };
}
Match from(const json* of, const Match& match) {
  const auto frame = of ? (*of)["f"].get<int>() : std::numeric_limits<int>::max();
  return [frame, match](const json& e) { return e["f"].get<int>() >= frame && match(e); };
}
Match after(const json* of, const Match& match) {
  const auto frame = of ? (*of)["f"].get<int>() : std::numeric_limits<int>::max();
  return [frame, match](const json& e) { return e["f"].get<int>() > frame && match(e); };
}

double unscaled(const json* e) {
  return e ? (*e)["u"].get<double>() : -1;
}
int intValue(const json* e) {
  return e ? (*e)["value"].get<int>() : -1;
}
std::string textOf(const json* e) {
  return e ? (*e)["text"].get<std::string>() : "(none)";
}
// A number shown as a text (plain digits below 1,000), or -1.
int numberShown(const json* e) {
  const std::string text = textOf(e);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? std::stoi(text) : -1;
}

std::vector<std::string> sceneNames(const LevelRun& run) {
  std::vector<std::string> names;
  for (const auto& e : run.events)
    if (e["ev"] == "scene") names.push_back(e["name"]);
  return names;
}

// The collect button's frame on an outcome panel: the coins the panel showed are banked, "LevelScore"
// goes back to 0, the sixteen kill-kind flags to 1, and "HomeScene" is asked for.
void expectCoinsBanked(const LevelRun& run, const json* collect, int homeBefore,
                       const std::string& panelCoins) {
  ASSERT_NE(collect, nullptr);
  const int coins = intValue(run.last(before(collect, isStore("LevelScore"))));
  EXPECT_GT(coins, 0) << "the knives cut nothing before the level ended";
  EXPECT_EQ(textOf(run.last(before(collect, isText(panelCoins)))), std::to_string(coins))
      << "the panel did not show the coins it banks";
  EXPECT_EQ(intValue(run.first(inFrame(collect, isStore("HomeScore")))), homeBefore + coins);
  EXPECT_EQ(intValue(run.first(inFrame(collect, isStore("LevelScore")))), 0);
  for (const char* flag : kLevelEndFlags)
    EXPECT_EQ(intValue(run.first(inFrame(collect, isStore(flag)))), 1) << flag;
  EXPECT_NE(
      run.first(inFrame(collect,
                        [](const json& e) { return e["ev"] == "load_request" && e["name"] == "HomeScene"; })),
      nullptr);
}

// An input script put together from others, each moved in time.
class Script {
 public:
  // The events of `file`, `by` seconds later; those that would come at `until` or later are left out.
  void add(const std::string& file, double by = 0, double until = std::numeric_limits<double>::infinity()) {
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line.substr(0, line.find('#')));
      double at = 0;
      std::string rest;
      if (!(words >> at)) continue;
      std::getline(words, rest);
      if (at + by < until) add(at + by, rest);
    }
  }
  void add(double at, const std::string& event) {
    // Cut, not rounded, to microseconds: an event on a frame's start stays in that frame.
    char time[32];
    std::snprintf(time, sizeof time, "%.6f", std::floor(at * 1e6) / 1e6);
    text_ += std::string(time) + " " + event + "\n";
  }
  std::filesystem::path write(const std::filesystem::path& file) const {
    std::ofstream(file) << text_;
    return file;
  }

 private:
  std::string text_;
};

// 1. A new save: the splash at build index 0, twice as on a new install, then the tutorial; skipped,
// the home screen's first start; its start button, and level 1 won with the moves of its winning
// script, moved to the moment the level starts here; the victory panel's collect, and home again.
// The moments the script needs are read off two shorter runs of the same beginning (a run is
// repeatable), so that the whole run follows the splash and the home screen however long they take.
class NewSaveLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder;
    const std::string start = sourceFile("tests/loop/new-save-start.input");
    const std::string level1 = sourceFile("tests/levels/level1-win.input");

    const auto toLevel = sim(*scratch_, *scratch_ / "probe1", "probe1",
                             "--input " + shellQuoted(start) + " --until scene=Level1 --seconds 60");
    const json* level = toLevel.first(isScene("Level1"));
    if (!level) {
      failure_ = new std::string("level 1 never loaded: " + toLevel.result.err);
      return;
    }
    const double levelStart = std::round(unscaled(level) / kFrame) * kFrame;  // a frame's start

    Script toVictory;
    toVictory.add(start);
    toVictory.add(level1, levelStart);
    const auto won = sim(*scratch_, *scratch_ / "probe2", "probe2",
                         "--input " + shellQuoted(toVictory.write(*scratch_ / "probe2.input")) +
                             " --until active=VictoryPanel --seconds 300");
    const json* panel = won.first(isShown("VictoryPanel"));
    if (!panel) {
      failure_ = new std::string("level 1 was not won");
      return;
    }
    const double victory = unscaled(panel);

    // The same run, its finger lifted once the panel is up and the coins collected.
    Script whole;
    whole.add(start);
    whole.add(level1, levelStart, victory);
    whole.add(victory + 0.3, "up");
    whole.add(victory + 0.6, "click VictoryCollectButton");
    run_ = new LevelRun(sim(*scratch_, save(), "whole",
                            "--input " + shellQuoted(whole.write(*scratch_ / "whole.input")) + " --seconds " +
                                std::to_string(victory + 3)));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete failure_;
    delete scratch_;
    run_ = nullptr;
    failure_ = nullptr;
  }
  void SetUp() override {
    if (failure_) FAIL() << *failure_;
    ASSERT_EQ(run_->result.status, 0) << run_->result.err;
  }

  static std::filesystem::path save() { return *scratch_ / "save"; }
  static const json* button(const std::string& name) { return run_->first(isEvent("button", name)); }

  static ScratchFolder* scratch_;
  static LevelRun* run_;
  static std::string* failure_;
};
ScratchFolder* NewSaveLoop::scratch_ = nullptr;
LevelRun* NewSaveLoop::run_ = nullptr;
std::string* NewSaveLoop::failure_ = nullptr;

TEST_F(NewSaveLoop, GoesSplashTwiceHomeLevelOneHome) {
  EXPECT_EQ(sceneNames(*run_),
            (std::vector<std::string>{"Splash", "Splash", "HomeScene", "Level1", "HomeScene"}));
  const json* splash = run_->first(isScene("Splash"));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ((*splash)["index"], 0);
  EXPECT_EQ((*splash)["f"], 1) << "the sim starts at build index 0";
  const json* level = run_->first(isScene("Level1"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ((*level)["index"], 1);
}

TEST_F(NewSaveLoop, NewInstallShowsTheTutorialOnceTheBarIsFullAndSkipOpensAFirstStart) {
  const json* stamp = run_->first(isStore("SplashScreen"));
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(intValue(stamp), 1);
  EXPECT_LT((*stamp)["f"], (*run_->last(isScene("Splash")))["f"])
      << "stored before the splash loads itself again";

  const json* secondSplash = run_->last(isScene("Splash"));
  const json* tutorial = run_->first(isShown("TutorialPanel"));
  ASSERT_NE(tutorial, nullptr) << "a new install shows the tutorial";
  EXPECT_NEAR(unscaled(tutorial) - unscaled(secondSplash), 3.0, 2 * kFrame) << "the bar fills in 3 s";
  EXPECT_EQ(run_->first(before(tutorial, isScene("HomeScene"))), nullptr) << "no home screen before the skip";

  const json* skip = button("SkipButton");
  ASSERT_NE(skip, nullptr);
  const json* home = run_->first(isScene("HomeScene"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ((*home)["f"], (*skip)["f"].get<int>() + 1);
  // The home screen's first start writes the first-start values.
  const std::pair<const char*, int> firstStart[] = {
      {"isgameloadedfirst", 1}, {"HomeScore", 100}, {"gamelevel", 1}, {"PlayerEnergy", 50}};
  for (const auto& [key, value] : firstStart)
    EXPECT_EQ(intValue(run_->first(inFrame(home, isStore(key)))), value) << key;
  EXPECT_EQ(textOf(run_->first(after(skip, isText("HomeCoinText")))), "100");
}

TEST_F(NewSaveLoop, StartButtonSpendsFiveEnergyAndLoadsLevelOneAfterItsAnimation) {
  const json* start = button("StartButton");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(intValue(run_->first(inFrame(start, isStore("PlayerEnergy")))), 45);
  const json* load =
      run_->first([](const json& e) { return e["ev"] == "load_request" && e["name"] == "Level1"; });
  ASSERT_NE(load, nullptr);
  EXPECT_NEAR(unscaled(load) - unscaled(start), 0.87, 2 * kFrame);
  EXPECT_EQ(run_->first(before(start, isScene("Level1"))), nullptr);
  // Nothing is stored for the level by the start itself; the energy stays spent through the level.
  const json* collect = button("VictoryCollectButton");
  EXPECT_EQ(run_->first(after(start, before(collect,
                                            [](const json& e) {
                                              return e["ev"] == "store" &&
                                                     (e["key"] == "gamelevel" || e["key"] == "HomeScore" ||
                                                      (e["key"] == "PlayerEnergy" && e["value"] != 45));
                                            }))),
            nullptr);
}

TEST_F(NewSaveLoop, TheLevelIsWonWithoutADeath) {
  const json* level = run_->first(isScene("Level1"));
  const json* panel = run_->first(isShown("VictoryPanel"));
  ASSERT_TRUE(level && panel);
  EXPECT_GT((*panel)["f"], (*level)["f"]);
  EXPECT_EQ(run_->count(isEvent("sound", "playerdead")), 0u);
  EXPECT_EQ(run_->first(isShown("RevivePanel")), nullptr);
  EXPECT_EQ(run_->count(testing::isKill), 18u) << "level 1 brings 1 x 3 + 15 enemies";
}

TEST_F(NewSaveLoop, CollectBanksTheLevelsCoinsAdvancesTheLevelAndGoesHome) {
  const json* collect = button("VictoryCollectButton");
  expectCoinsBanked(*run_, collect, 100, "VictoryPanelCoinsAmount");
  EXPECT_EQ(intValue(run_->first(inFrame(collect, isStore("gamelevel")))), 2);
  EXPECT_EQ(intValue(run_->first(inFrame(collect, isStore("isPlayerUnlock")))), 1);

  const json* home = run_->last(isScene("HomeScene"));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ((*home)["f"], (*collect)["f"].get<int>() + 1);
  const int banked = intValue(run_->first(inFrame(collect, isStore("HomeScore"))));
  EXPECT_EQ(textOf(run_->first(after(collect, isText("HomeCoinText")))), std::to_string(banked));
  EXPECT_EQ(run_->first(after(collect, isStore("isgameloadedfirst"))), nullptr)
      << "a later start, not a first";
  // Back home at level 2 for the first time: the first of the three rating prompts.
  EXPECT_EQ(intValue(run_->first(inFrame(home, isStore("isRateUsOpen")))), 1);
  EXPECT_NE(run_->first(inFrame(home, isShown("rateUsPanel"))), nullptr);
}

TEST_F(NewSaveLoop, EnergyTakenInTheLevelIsCaughtUpAtHome) {
  // One power every 10 s below 50, also while the level ran: the home start catches it all up in its
  // first frame. The stored due time is kept to whole seconds, so it may fall due up to a second early.
  const double spent = unscaled(button("StartButton"));
  const json* home = run_->last(isScene("HomeScene"));
  ASSERT_NE(home, nullptr);
  const double away = unscaled(home) - spent;
  const int caughtUp = intValue(run_->last(inFrame(home, isStore("PlayerEnergy"))));
  EXPECT_GT(caughtUp, 45) << "more than 10 s went by in the level";
  EXPECT_GE(caughtUp, std::min(50, 45 + static_cast<int>(std::floor(away / 10))));
  EXPECT_LE(caughtUp, std::min(50, 45 + static_cast<int>(std::floor((away + 1) / 10))));
  EXPECT_EQ(numberShown(run_->last(inFrame(home, isText("AddEnergyText")))), caughtUp);
}

TEST_F(NewSaveLoop, TheSaveOpenedAgainHoldsWhatTheGameBanked) {
  const json* collect = button("VictoryCollectButton");
  ASSERT_NE(collect, nullptr);
  EXPECT_EQ(storedValue(*scratch_, save(), "HomeScore"),
            std::to_string(intValue(run_->first(inFrame(collect, isStore("HomeScore"))))));
  EXPECT_EQ(storedValue(*scratch_, save(), "gamelevel"), "2");
  EXPECT_EQ(storedValue(*scratch_, save(), "LevelScore"), "0");
  EXPECT_EQ(storedValue(*scratch_, save(), "PlayerEnergy"),
            std::to_string(intValue(run_->last(isStore("PlayerEnergy")))));
  EXPECT_EQ(storedValue(*scratch_, save(), "SplashScreen"), "1");
  EXPECT_EQ(storedValue(*scratch_, save(), "isgameloadedfirst"), "1");
}

// 2. Level 15 lost by a new Ninja whose knives cannot keep up with its chasers, on a save that has
// come that far (250 coins, 30 energy): the first death brings the revive panel; the revive is left
// to run out, or taken (the advert paid) and the hero killed again. Either way the defeat panel's
// collect banks the level's coins and leaves "gamelevel" where it was.
struct DefeatCase {
  const char* name;
  const char* script;
  bool revived;
};

class LevelLost : public ::testing::TestWithParam<DefeatCase> {};

TEST_P(LevelLost, DefeatPanelCollectBanksTheCoinsWithoutAdvancing) {
  const DefeatCase c = GetParam();
  ScratchFolder scratch;
  const auto save = scratch / "save";
  prepareSave(scratch, save, {{"gamelevel", "15"}, {"HomeScore", "250"}, {"PlayerEnergy", "30"}});
  const auto run = sim(scratch, save, c.name,
                       "--level 15 --input " +
                           shellQuoted(sourceFile(std::string("tests/loop/") + c.script)) + " --seconds 24");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(sceneNames(run), (std::vector<std::string>{"Level15", "HomeScene"}));
  EXPECT_EQ(intValue(run.first(isStore("PlayerEnergy"))), 25) << "the level start spends 5";

  const json* firstDeath = run.first(isEvent("sound", "playerdead"));
  const json* revivePanel = run.first(isShown("RevivePanel"));
  const json* defeatPanel = run.first(isShown("DefectPanel"));
  ASSERT_TRUE(firstDeath && revivePanel && defeatPanel);
  EXPECT_NEAR(unscaled(revivePanel) - unscaled(firstDeath), 0.3, 2 * kFrame);
  EXPECT_EQ(run.count(isShown("RevivePanel")), 1u) << "one revive panel a level";
  EXPECT_EQ(run.count(isEvent("sound", "defeat")), 1u);
  const json* popUp = run.first(after(defeatPanel, isEvent("sound", "popUpWindow")));
  EXPECT_NEAR(unscaled(popUp) - unscaled(defeatPanel), 0.2, 2 * kFrame);

  if (c.revived) {
    const json* paid = run.first([](const json& e) { return e["ev"] == "advert" && e["what"] == "reward"; });
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ((*paid)["unit"], "test-rewarded-revive");
    const json* revive = run.first(from(paid, isEvent("sound", "revive")));
    const json* back = run.first(after(revive, isEvent("sound", "afterRevive")));
    ASSERT_TRUE(revive && back);
    EXPECT_NEAR(unscaled(back) - unscaled(revive), 0.7, 2 * kFrame);
    EXPECT_NE(run.first(inFrame(back, isShown("Knifes"))), nullptr) << "the rings come back with the hero";
    const json* secondDeath = run.first(after(back, isEvent("sound", "playerdead")));
    ASSERT_NE(secondDeath, nullptr) << "the hero died only once";
    EXPECT_EQ((*defeatPanel)["f"], (*secondDeath)["f"]) << "a second death goes straight to the defeat panel";
    EXPECT_EQ(run.first(from(paid, before(run.first(isScene("HomeScene")), isStore("PlayerEnergy")))),
              nullptr)
        << "the revive pays a revive, not energy";
  } else {
    EXPECT_EQ(run.first([](const json& e) {
      return e["ev"] == "advert" && e["what"] == "show" && e["kind"] == "rewarded";
    }),
              nullptr);
    // The countdown reads 3 (as the panel comes up), 2, 1, 0; the defeat follows about 3.5 s after the panel.
    std::vector<std::string> countdown;
    for (const auto& e : run.events)
      if (isText("TimerText")(e)) countdown.push_back(e["text"]);
    EXPECT_EQ(countdown, (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_NEAR(unscaled(defeatPanel) - unscaled(revivePanel), 3.5, 0.15);
    EXPECT_NE(run.first(inFrame(defeatPanel,
                                [](const json& e) { return e["ev"] == "destroy" && e["tag"] == "Player"; })),
              nullptr)
        << "the hero is removed when the countdown ends";
    EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 1u);
  }

  const json* collect = run.first(isEvent("button", "DefeatCollectButton"));
  expectCoinsBanked(run, collect, 250, "DefectPanelCoinsAmount");
  EXPECT_EQ(intValue(run.first(inFrame(collect, isStore("gamelevel")))), 15) << "written back unchanged";
  EXPECT_EQ(run.first(inFrame(collect, isStore("isPlayerUnlock"))), nullptr);
  const int banked = intValue(run.first(inFrame(collect, isStore("HomeScore"))));
  EXPECT_EQ(textOf(run.first(after(collect, isText("HomeCoinText")))), std::to_string(banked));

  EXPECT_EQ(storedValue(scratch, save, "HomeScore"), std::to_string(banked));
  EXPECT_EQ(storedValue(scratch, save, "gamelevel"), "15");
  EXPECT_EQ(storedValue(scratch, save, "LevelScore"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Level15, LevelLost,
    ::testing::Values(DefeatCase{"ReviveDeclined", "level15-revive-declined.input", false},
                      DefeatCase{"RevivedAndKilledAgain", "level15-revived-dies-again.input", true}),
    [](const auto& info) { return std::string(info.param.name); });

// 3. Upgrades bought in the roster with 500 coins, and the game closed in the frame of the last
// purchase: each purchase takes off the price the button showed, the new price and value are
// stored and shown, a purchase the coins do not cover is refused, and the save holds what the home
// screen showed when it closed.
TEST(RosterUpgrades, PurchasesTakeTheShownPriceAndSurviveClosingTheGame) {
  ScratchFolder scratch;
  const auto save = scratch / "save";
  prepareSave(scratch, save, {{"HomeScore", "500"}});
  const auto run =
      sim(scratch, save, "roster",
          "--scene HomeScene --input " + shellQuoted(sourceFile("tests/loop/roster-upgrades.input")) +
              " --until button=UpgradeOuterKnifesButton --seconds 10");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_NE(run.first(isShown("playerSelectionpanel")), nullptr) << "the roster did not open";

  struct Row {
    const char* button;
    const char* priceLabel;
    const char* valueText;
    const char* priceKey;
    const char* valueKey;
  };
  const Row attack{"UpgradeAttackButton", "UpgradeAttackButtonLabel", "AttackRowValue", "NinjaUpgradeText",
                   "NinjaAttackText"};
  const Row outer{"UpgradeOuterKnifesButton", "UpgradeOuterKnifesButtonLabel", "OuterKnifeRowValue",
                  "NinjaOuterKnifesUpgradeText", "NinjaOuterKnifesAttackText"};
  struct Purchase {
    const Row& row;
    int coins, price, value;  // after the purchase: Ninja's attack +3 at 70 more, outer knives +5 at 130 more
  };
  const Purchase purchases[] = {
      {attack, 470, 100, 4}, {attack, 370, 170, 7}, {attack, 200, 240, 10}, {outer, 155, 175, 8}};

  std::vector<const json*> presses;
  for (const auto& e : run.events)
    if (e["ev"] == "button" && std::string(e["name"]).rfind("Upgrade", 0) == 0) presses.push_back(&e);
  ASSERT_EQ(presses.size(), std::size(purchases))
      << "the fourth attack upgrade (240 of 200 coins) must be refused";

  for (size_t i = 0; i < presses.size(); ++i) {
    const Purchase& p = purchases[i];
    const Row& row = p.row;
    const json* press = presses[i];
    SCOPED_TRACE(std::string(row.button) + " #" + std::to_string(i + 1));
    EXPECT_EQ((*press)["name"], row.button);
    const int coinsShown = numberShown(run.last(before(press, isText("HomeCoinText"))));
    const int priceShown = numberShown(run.last(before(press, isText(row.priceLabel))));
    EXPECT_EQ(intValue(run.first(inFrame(press, isStore("HomeScore")))), coinsShown - priceShown);
    EXPECT_EQ(intValue(run.first(inFrame(press, isStore("HomeScore")))), p.coins);
    EXPECT_EQ(textOf(run.first(inFrame(press, isText("HomeCoinText")))), std::to_string(p.coins));
    EXPECT_EQ(intValue(run.first(inFrame(press, isStore(row.priceKey)))), p.price);
    EXPECT_EQ(textOf(run.first(inFrame(press, isText(row.priceLabel)))), std::to_string(p.price));
    EXPECT_EQ(intValue(run.first(inFrame(press, isStore(row.valueKey)))), p.value);
    if (press !=
        presses.back()) {  // the row's value is rewritten in the next frame; the last one closes first
      EXPECT_EQ(textOf(run.first(after(press, isText(row.valueText)))), std::to_string(p.value));
    }
  }
  const json* refused = run.first([](const json& e) { return e["ev"] == "click" && e["button"] == false; });
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->value("name", ""), "UpgradeAttackButton");
  EXPECT_EQ(run.count(isStore("HomeScore")), presses.size()) << "no coins change hands but by a purchase";

  // Opened again: what the screen showed last is what was kept.
  EXPECT_EQ(storedValue(scratch, save, "HomeScore"), textOf(run.last(isText("HomeCoinText"))));
  EXPECT_EQ(storedValue(scratch, save, "NinjaUpgradeText"),
            textOf(run.last(isText("UpgradeAttackButtonLabel"))));
  EXPECT_EQ(storedValue(scratch, save, "NinjaOuterKnifesUpgradeText"),
            textOf(run.last(isText("UpgradeOuterKnifesButtonLabel"))));
  EXPECT_EQ(storedValue(scratch, save, "NinjaAttackText"), textOf(run.last(isText("AttackRowValue"))));
  EXPECT_EQ(storedValue(scratch, save, "NinjaOuterKnifesAttackText"), "8");
}

}  // namespace
}  // namespace trevalon
