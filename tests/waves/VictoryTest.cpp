// The end of a won level: the spawners' won checks and the four victory steps (image, gate, walk,
// panel) with each member's variations, in a small level scene with the gate, the level's display,
// the knife ring's victory panel and the hero's gate path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/TrailRenderer.h"
#include "level/Knifes.h"
#include "level/LevelFixture.h"
#include "waves/BonusEnemy.h"
#include "waves/MeltorArmySpawn.h"
#include "waves/NewEnamy.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/SpawnSandArmy.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/SwapnKnifeEnemy.h"
#include "waves/VolcaArmySpawn.h"
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {
namespace {

using testing::kLevelFrame;

// The gate effect's factory sets no position, so finding the effect here later shows that the gate
// step moved it to the GatePosition object.
constexpr Vec3 kGate{0, 8, 0};

// Runs the victory steps as its own routines, as the hit resolution does at a boss's death.
class StepStarter : public Component {};

// The object pointers are filled by startWith while the scene is built and belong to the engine. A
// later startWith replaces them, so read them after that call and don't keep copies from one case
// to the next.
class VictoryTest : public testing::LevelFixture {
 protected:
  VictoryTest() {
    // The times of the steps are read from the traced sound events, so sound is switched on before
    // a level starts.
    engine.prefs().setString("SoundEffects", "ON");
    // Despite the names of the keys, 1 means that the boss is alive. At 0 the army spawners remove
    // the objects with their army's tag, which would also take away the tagged blockers used
    // below.
    for (const char* key : {"isSooterBossDead", "isElectrocBossDead", "isNightBossDead", "isSandMonsterDead",
                            "isMeltorDead", "isVolkaBossDead", "isDarcshowDead"}) {
      engine.prefs().setInt(key, 1);
    }
  }

  // A level with the gate, the display, the victory panel and one spawner made by `add`.
  void startWith(std::function<Component*(GameObject& point)> add,
                 std::function<void(Engine&)> more = nullptr) {
    testing::LevelOptions options;
    options.dressHero = [](Engine&, GameObject& hero) {
      // Added switched off, so that finding it enabled later proves that the walk step turned it
      // on.
      hero.addComponent<TrailRenderer>()->setEnabled(false);
    };
    // The lambda captures this function's locals and arguments by reference, so it has to run
    // inside startLevel, before this function returns.
    options.extra = [&](Engine& e) {
      image = e.createObject("VictoryImage");
      image->setActive(false);
      light = e.createObject("FinalgateLight");
      light->setActive(false);
      GameObject* gatePosition = e.createObject("GatePosition");
      gatePosition->setTag("GatePosition");
      gatePosition->setPosition(kGate);
      e.createObject("FinalGate")->setTag("FinalGate");
      e.createObject("PowerBall");
      coins = e.createObject("CoinDisplayer");
      bar = e.createObject("Monster Slider");
      caption = e.createObject("LevelText");
      GameObject* ring = e.createObject("Ring");
      panel = e.createObject("VictoryPanel", ring);
      // Hidden at first, so that an active panel can be taken as proof of the last step.
      panel->setActive(false);
      auto* knifes = ring->addComponent<Knifes>();
      knifes->numberOfKnife = 0;
      knifes->victoryPanel = panel;
      gatePath = e.createObject("GatePath");
      // The gate path is put in points1, while the test looks for it in points: the walk step has
      // to bring it across.
      walk->points1 = {gatePath};

      GameObject* point = e.createObject("SpawnPoint");
      spawner = add(*point);
      // The component made by add must also be a VictorySequence. For any other type the cast
      // yields null and the assignments below would dereference it.
      steps = dynamic_cast<VictorySequence*>(spawner);
      steps->victoryImage = image;
      steps->finalgateLight = light;
      steps->gateDestroyEffect = [](Engine& e) { return e.createObject("GateEffect"); };
      // This runs after the spawner has been added and set up, so a case can add blockers or
      // override values that its add function set, such as home->totalEnemy.
      if (more) more(e);
    };
    startLevel(options);
  }

  // Runs until `seconds` of game time after `from`.
  void runUntil(double from, double seconds) {
    while (engine.clock().time < from + seconds - 1e-6) engine.frame();
  }

  // Game times of the sounds of that name.
  std::vector<double> soundTimes(std::string_view name) const {
    // The times are absolute engine times and come from the whole trace. Callers subtract the
    // moment of winning, and clear the trace when they run several levels in one test.
    std::vector<double> times;
    for (const auto& e : events("sound"))
      if (e.value("name", "") == name) times.push_back(e.value("t", 0.0));
    return times;
  }

  // spawner and steps point to the same component: the first serves to switch it off, the second
  // to reach its victory fields and routines.
  Component* spawner = nullptr;
  VictorySequence* steps = nullptr;
  GameObject *image = nullptr, *light = nullptr, *coins = nullptr, *bar = nullptr, *caption = nullptr,
             *panel = nullptr, *gatePath = nullptr;
};

// Returning the base pointer gives all spawner types one signature, so that add<T> fits directly
// into the case tables.
template <class T>
Component* add(GameObject& point) {
  return point.addComponent<T>();
}

// Volca and Darcsho wait for their count as well.
template <class T>
Component* noneLeft(GameObject& point) {
  auto* s = point.addComponent<T>();
  // The default count is above zero and would keep the level from being won, as the "volca: to
  // come" case shows.
  s->numOfenemy = 0;
  return s;
}

TEST_F(VictoryTest, TheStepsComeAtOneTwoThreeAndFourSecondsAfterTheLevelIsWon) {
  startWith(add<SpwanSpeedoEnemy>);
  // The scene holds no enemy, so the level counts as won from the start and this moment is the
  // zero point for all the step times.
  const double won = engine.clock().time;

  runUntil(won, 0.9);
  EXPECT_FALSE(hero->isTouch);  // cleared every won frame, after the start sequence set it
  EXPECT_FALSE(image->activeSelf());
  // A wait can end up to one frame late, so a step is checked one frame after it is due. The check
  // at 0.9 s shows that it did not come early.
  runUntil(won, 1 + kLevelFrame);
  EXPECT_TRUE(image->activeSelf());

  runUntil(won, 1.9);
  EXPECT_NE(engine.findWithTag("FinalGate"), nullptr);
  runUntil(won, 2 + kLevelFrame);
  GameObject* effect = engine.find("GateEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->position(), kGate);
  EXPECT_EQ(engine.findWithTag("FinalGate"), nullptr);
  EXPECT_EQ(engine.find("PowerBall"), nullptr);
  EXPECT_TRUE(light->activeSelf());
  EXPECT_FALSE(coins->activeSelf());
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(caption->activeSelf());

  runUntil(won, 3 + kLevelFrame);
  EXPECT_EQ(engine.find("GateEffect"), nullptr);  // gone 1 s after the gate broke
  // The hero's first three children are hidden for the flight, while the trail is switched on and
  // the collider off.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(heroObject->child(i)->activeSelf()) << i;
  EXPECT_TRUE(heroObject->getComponent<TrailRenderer>()->enabled());
  EXPECT_FALSE(collider->enabled());
  ASSERT_EQ(walk->points.size(), 1u);
  EXPECT_EQ(walk->points[0].get(), gatePath);

  runUntil(won, 3.9);
  EXPECT_FALSE(panel->activeSelf());
  // The panel's sound is expected one frame after 4 s, so the check leaves two frames instead of
  // one.
  runUntil(won, 4 + 2 * kLevelFrame);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(image->activeSelf());

  const std::vector<std::pair<const char*, double>> expected = {
      {"victory", 1}, {"gatebroke", 2}, {"playerFly", 3}, {"popUpWindow", 4 + kLevelFrame}};
  for (const auto& [name, at] : expected) {
    const std::vector<double> times = soundTimes(name);
    // The level stays won during the whole run, so a single sound shows that the repeated starts
    // of a step don't repeat its sound.
    ASSERT_EQ(times.size(), 1u) << name;
    // The tolerance is one frame either way plus rounding. For popUpWindow, due at 4 s plus one
    // frame, this accepts anything from 4 s to 4 s plus two frames.
    EXPECT_NEAR(times[0] - won, at, kLevelFrame + 1e-4) << name;
  }
}

TEST_F(VictoryTest, WhileTheLevelStaysWonThePanelComesBackEveryFrameWithOnePopUpSound) {
  startWith(add<SpwanSpeedoEnemy>);
  // Five seconds lie safely past the first opening of the panel at about 4 s.
  runFor(5);
  ASSERT_TRUE(panel->activeSelf());
  panel->setActive(false);
  runFor(4.2);  // the panel steps started since the hide fall due
  EXPECT_TRUE(panel->activeSelf());
  // The panel has opened twice by now, but the sound belongs to the first opening alone.
  EXPECT_EQ(soundTimes("popUpWindow").size(), 1u);
  EXPECT_EQ(soundTimes("victory").size(), 1u);
}

// Each blocker alone keeps the level from being won; without any, it is won.
TEST_F(VictoryTest, TheWonChecksWaitForEverythingTheirLevelStillHolds) {
  // A null block means that nothing is added to the scene. The name matters as well: the loop
  // expects a win exactly for the names that end in ": none".
  struct Case {
    const char* blocker;
    std::function<Component*(GameObject&)> add;
    std::function<void(Engine&)> block;
  };
  // The inner lambda keeps a copy of the pointer, not of the text. That is enough because string
  // literals live as long as the program.
  auto tagged = [](const char* tag) { return [tag](Engine& e) { e.createObject("Blocker")->setTag(tag); }; };
  auto speedo = [](GameObject& o) -> Component* {
    auto* s = o.addComponent<SpwanSpeedoEnemy>();
    s->noOfSpeedoEnemy = 5;  // its own count is not part of the check
    return s;
  };
  auto follow = [this](GameObject& o) -> Component* {
    // A total left above zero blocks the win on its own, so it is cleared here. The "total to
    // come" case sets it to 1 again in its block function, which runs later.
    home->totalEnemy = 0;
    return o.addComponent<NewEnamy>();
  };
  const std::vector<Case> cases = {
      {"speedo: none", speedo, nullptr},
      {"speedo: random mover", speedo, tagged("RandomMoveEnemy")},
      {"speedo: random movers to come", speedo, [this](Engine&) { home->numOFRandomMoveEnemy = 1; }},
      {"speedo: path 1", speedo, tagged("SpeedoEnemy")},
      {"speedo: path 2", speedo, tagged("SpeedoEnemy2")},
      {"follow: none", follow, nullptr},
      {"follow: enemy", follow, tagged("Enamy")},
      {"follow: random mover", follow, tagged("RandomMoveEnemy")},
      {"follow: total to come", follow, [this](Engine&) { home->totalEnemy = 1; }},
      {"follow: power enemy", follow, [](Engine& e) { e.createObject("PowerEnemy"); }},
      {"follow: knife enemies to come", follow,
       [](Engine& e) {
         auto* knives = e.createObject("KnifeSpawner")->addComponent<SwapnKnifeEnemy>();
         knives->numberOfEnemy = 1;
         // The long delay keeps the knife enemy from appearing within the 1.2 s run, so the
         // outstanding count alone has to block the win.
         knives->timeCounter = 100;
       }},
      {"follow: knife enemy", follow, tagged("KnifeEnemy")},
      {"follow: speedo enemy", follow, tagged("SpeedoEnemy")},
      {"kata: none", add<SpawnKataEnemy>, nullptr},
      {"kata: enemy", add<SpawnKataEnemy>, tagged("KataEnemy")},
      {"kata: boss", add<SpawnKataEnemy>, tagged("ElectrocBoss")},
      {"meltor: none", add<MeltorArmySpawn>, nullptr},
      {"meltor: army", add<MeltorArmySpawn>, tagged("MeltorArmy")},
      {"meltor: boss", add<MeltorArmySpawn>, tagged("MeltorBoss")},
      {"volca: none", noneLeft<VolcaArmySpawn>, nullptr},
      {"volca: army", noneLeft<VolcaArmySpawn>, tagged("VolcaArmy")},
      {"volca: boss", noneLeft<VolcaArmySpawn>, tagged("VolcaBoss")},
      {"volca: to come", add<VolcaArmySpawn>, nullptr},
      {"darcsho: none", noneLeft<spawnDarcshoArmy>, nullptr},
      {"darcsho: army", noneLeft<spawnDarcshoArmy>, tagged("DarcshoArmy")},
      {"darcsho: boss", noneLeft<spawnDarcshoArmy>, tagged("DarcshoBoss")},
      {"bonus: none", add<BonusEnemy>, nullptr},
      {"bonus: enemy", add<BonusEnemy>, tagged("BonusEnemy")},
      {"bonus: patterns to come",
       [](GameObject& o) {
         auto* s = o.addComponent<BonusEnemy>();
         s->numofPattent = 1;
         // With 100 s to wait no pattern appears during the run, and the win is held back by the
         // pending count alone.
         s->waitingTime = 100;
         return s;
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    // Without this, the victory sound of an earlier case would be counted again.
    trace.clear();
    startWith(c.add, c.block);
    // Long enough for the victory sound at 1 s, and still before the gate step at 2 s.
    runFor(1.2);
    const bool won = std::string_view(c.blocker).ends_with(": none");
    EXPECT_EQ(soundTimes("victory").size(), won ? 1u : 0u);
  }
}

// The members that the hit resolution ends start the first three steps from outside; the walk step
// then opens the panel on the spawner, 7 s after the start.
TEST_F(VictoryTest, EachMemberVariesTheStepsItsOwnWay) {
  // Times are counted from the start of the steps. A false in followsFinger means that
  // hero->isTouch has been cleared by then; for Meltor this happens between the two samples, so it
  // reads true and then false.
  struct Case {
    const char* member;
    std::function<Component*(GameObject&)> add;
    bool startedFromOutside;
    bool breaksPowerBall;
    std::array<bool, 2> followsFinger;  // at 1.5 and 2.5 s
    bool captionHiddenWithImage;
    std::array<bool, 3> hiddenAtGate;  // coin counter, progress bar, caption
    // The members started from outside need 7 s, which fits the walk at 3 s followed by the
    // panel's own 4 s.
    double panelAfter;
  };
  // Volca keeps its default count here, unlike Darcsho, so its own check cannot win the level in
  // the first half second and start the steps a second time.
  const std::vector<Case> cases = {
      {"SpwanSpeedoEnemy", add<SpwanSpeedoEnemy>, false, true, {false, false}, false, {true, true, true}, 4},
      {"NewEnamy", add<NewEnamy>, false, true, {false, false}, false, {true, true, true}, 4},
      {"SpawnKataEnemy", add<SpawnKataEnemy>, false, true, {false, false}, false, {true, true, true}, 4},
      {"BonusEnemy", add<BonusEnemy>, false, false, {false, false}, true, {true, true, false}, 4},
      {"MeltorArmySpawn", add<MeltorArmySpawn>, false, false, {true, false}, false, {true, false, true}, 4},
      {"VolcaArmySpawn", add<VolcaArmySpawn>, true, false, {true, true}, false, {true, true, true}, 7},
      {"spawnDarcshoArmy",
       noneLeft<spawnDarcshoArmy>,
       false,
       false,
       {false, false},
       false,
       {true, true, true},
       4},
      {"SpawnBossArmy", add<SpawnBossArmy>, true, false, {false, false}, true, {true, true, false}, 7},
      {"SpawnNightMastorArmy",
       add<SpawnNightMastorArmy>,
       true,
       false,
       {false, false},
       false,
       {true, true, true},
       7},
      {"SpawnSandArmy", add<SpawnSandArmy>, true, false, {false, false}, false, {true, true, true}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    StepStarter* starter = nullptr;
    // The routines run on a component of another object, so they go on although the spawner is
    // switched off.
    startWith(c.add, [&](Engine& e) { starter = e.createObject("Knife")->addComponent<StepStarter>(); });
    const double started = engine.clock().time;
    runFor(0.5);  // the start sequence lets the hero follow the finger
    if (c.startedFromOutside) {
      // As at the Volca boss's death, the spawner's own check is switched off first.
      spawner->setEnabled(false);
      // All three routines start in the same frame and wait out their own delays side by side. The
      // panel is not started here, because opening it is left to the walk step.
      starter->startRoutine(steps->openVictoryImage());
      starter->startRoutine(steps->brokeFinalGate());
      starter->startRoutine(steps->playerMoveToGate());
    }
    // Members that win by their own check begin at the level's start; the others begin half a
    // second later, when their routines were started by hand.
    const double from = c.startedFromOutside ? engine.clock().time : started;

    runUntil(from, 1.5);
    EXPECT_EQ(hero->isTouch, c.followsFinger[0]);
    EXPECT_EQ(caption->activeSelf(), !c.captionHiddenWithImage);
    runUntil(from, 2.5);
    EXPECT_EQ(hero->isTouch, c.followsFinger[1]);
    EXPECT_EQ(engine.find("PowerBall") == nullptr, c.breaksPowerBall);
    EXPECT_EQ(!coins->activeSelf(), c.hiddenAtGate[0]);
    EXPECT_EQ(!bar->activeSelf(), c.hiddenAtGate[1]);
    // A caption that went away with the image is still hidden at the gate. BonusEnemy therefore
    // has false in the table's third place and yet shows no caption here.
    EXPECT_EQ(!caption->activeSelf(), c.hiddenAtGate[2] || c.captionHiddenWithImage);
    // Checked just before and just after the due time, so that a panel opening too early fails as
    // well as one that is late or missing.
    runUntil(from, c.panelAfter - 0.1);
    EXPECT_FALSE(panel->activeSelf());
    runUntil(from, c.panelAfter + 2 * kLevelFrame);
    EXPECT_TRUE(panel->activeSelf());
  }
}

}  // namespace
}  // namespace trevalon
