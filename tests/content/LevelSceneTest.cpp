// The shared level scene, built from the real content and started as the home screen would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "app/LevelShortcut.h"
#include "app/RunTrevalon.h"
#include "content/Content.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "level/HitEnemy.h"
#include "level/Knifes.h"
#include "level/player.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

// Most tests drive the game in-process: the fixture gives each test a fresh engine with the real
// content, `start` asks for a level by the home screen's route, `runFor` steps frames, and the
// test then reads scene objects and stored preferences. Preferences live in the engine, so within
// one test they carry over from one start to the next. The last two tests instead run the whole
// program in a scratch folder and judge it by exit status, error text and the JSON trace it
// prints.
struct LevelSceneFixture : ::testing::Test {
  Engine engine;
  HeadlessHost host;
  void SetUp() override {
    registerContent(engine);
    engine.setHost(&host);
  }
  // An empty string means the start was accepted; the frame after it lets the requested scene load
  // before a test looks anything up. A failed assertion here leaves only this helper, so the
  // calling test carries on.
  void start(int level) {
    ASSERT_EQ(startLevelFromHome(engine, level), "");
    engine.frame();
  }
  // Counts 35 frames to a second and drops the fraction: 0.4 gives 14 frames.
  void runFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 35); ++i) engine.frame();
  }
  // Gives "<hidden>" both when the slot cannot be found and when no text sits under it.
  std::string slotText(const char* slot) {
    GameObject* o = engine.find(slot);
    auto* t = o ? o->getComponentInChildren<ui::Text>(true) : nullptr;
    return t ? t->text() : "<hidden>";
  }
};

TEST_F(LevelSceneFixture, TheStripShowsTheLevelsAroundThisOne) {
  struct Case {
    int level;
    std::vector<std::string> slots;  // previous 1, current, next 1, next 2, next 3
  };
  // The ends matter here: level 1 has no previous slot, while level 47 still shows 49 and 50
  // although the levels stop at 48.
  const Case cases[] = {
      {1, {"<hidden>", "1", "2", "3", "4"}},
      {7, {"6", "7", "8", "9", "10"}},
      {47, {"46", "47", "48", "49", "50"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    start(c.level);
    EXPECT_EQ(
        (std::vector<std::string>{slotText("previousLevel1"), slotText("currentLevel"),
                                  slotText("nextLevel1"), slotText("nextLevel2"), slotText("nextLevel3")}),
        c.slots);
    EXPECT_EQ(engine.find("previousLevel2"), nullptr) << "the second previous slot stays as the scene has it";
  }
  // Level 48 is the exception, with neither the strip nor the level text to be found.
  start(48);
  EXPECT_EQ(engine.find("LevelLayout"), nullptr);
  EXPECT_EQ(engine.find("LevelText"), nullptr);
}

TEST_F(LevelSceneFixture, OnlyTheStoredHeroPlaysAndABadIndexPlaysTheFirst) {
  // 9 and -1 lie past either end of the hero list and must both fall back to index 0's hero.
  const std::pair<int, const char*> cases[] = {
      {0, "Player"}, {2, "Mariner"}, {4, "Icer"}, {9, "Player"}, {-1, "Player"}};
  for (const auto& [index, name] : cases) {
    SCOPED_TRACE(index);
    // Written again before each start, because a start spends energy and the save must count as
    // already begun for the chosen index to stand.
    engine.prefs().setInt("isgameloadedfirst", 1);
    engine.prefs().setInt("PlayerEnergy", 50);
    engine.prefs().setInt("IndexOfPlayer", index);
    start(3);
    const auto heroes = engine.findAllWithTag("Player");
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->name(), name);
  }
}

TEST_F(LevelSceneFixture, TheRingsAppearAtThreeTenthsOfASecondWithTheRowsKnives) {
  start(1);
  GameObject* hero = engine.findWithTag("Player");
  ASSERT_NE(hero, nullptr);
  // Before the rings start, child 5 shows and child 1 is off; 14 frames later, past the 0.3 s
  // mark, they have swapped.
  EXPECT_FALSE(hero->child(1)->activeSelf());
  EXPECT_TRUE(hero->child(5)->activeSelf());
  runFor(0.4);
  EXPECT_TRUE(hero->child(1)->activeSelf());
  EXPECT_TRUE(hero->child(2)->activeSelf());
  EXPECT_FALSE(hero->child(5)->activeSelf());
  ASSERT_TRUE(Knifes::instance.present());
  EXPECT_EQ(Knifes::instance.get()->knifes.size(), 6u);
  EXPECT_TRUE(player::instance.get()->isTouch);
}

TEST_F(LevelSceneFixture, AFirstStartFromANewSaveWritesTheFirstStartValuesAndSpendsEnergy) {
  start(5);
  EXPECT_EQ(engine.prefs().getInt("isgameloadedfirst"), 1);
  EXPECT_EQ(engine.prefs().getInt("PlayerEnergy"), 45);
  EXPECT_EQ(engine.prefs().getInt("gamelevel"), 5);
  // These flags read backwards: a kill leaves 0, so 1 means nothing is pending.
  EXPECT_EQ(engine.prefs().getInt("isSooterBossDead"), 1) << "no kill is waiting to be rewarded";
  EXPECT_EQ(engine.prefs().getInt("isEnemyDead"), 1);
  // Too little energy for another start, so the returned message must mention it.
  engine.prefs().setInt("PlayerEnergy", 4);
  EXPECT_NE(startLevelFromHome(engine, 6).find("energy"), std::string::npos);
  EXPECT_NE(startLevelFromHome(engine, 49), "");
}

TEST_F(LevelSceneFixture, EveryKnifeHoldsEachHerosOwnChildKnifeAndThePowerBall) {
  start(4);
  runFor(0.4);
  const auto knives = engine.findAllWithTag("Knife");
  ASSERT_EQ(knives.size(), 12u);
  for (GameObject* knife : knives) {
    const HitEnemy* hits = knife->getComponent<HitEnemy>();
    ASSERT_NE(hits, nullptr);
    // A set drops repeats, so five entries at the end prove that no two heroes share a sprite.
    std::set<std::string> looks;
    for (const Template* prefab :
         {&hits->ninjaknifePrefab, &hits->flameknifePrefab, &hits->marinerknifePrefab,
          &hits->electrodeKnifePrefab, &hits->icerKnifePrefab}) {
      GameObject* child = engine.instantiate(*prefab, {});
      ASSERT_NE(child, nullptr);
      EXPECT_EQ(child->tag(), "ChildKnife");
      EXPECT_NE(child->getComponent<RigidBody2D>(), nullptr);
      ASSERT_NE(child->getComponent<SpriteRenderer>(), nullptr);
      looks.insert(child->getComponent<SpriteRenderer>()->sprite());
      engine.destroy(child);
    }
    EXPECT_EQ(looks.size(), 5u) << "a look of its own for each hero";
    GameObject* ball = engine.instantiate(hits->powerPrefab, {});
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name(), "PowerBall");
    EXPECT_EQ(ball->tag(), "PowerBall");
    ASSERT_NE(ball->getComponent<Collider2D>(), nullptr);
    EXPECT_FALSE(ball->getComponent<Collider2D>()->isTrigger()) << "the hero picks it up by a collision";
    engine.destroy(ball);
  }
}

// From outside: the clock follows the finger, with the continue panel while it is lifted.
TEST(LevelFromOutside, TheClockSlowsAndTheContinuePanelShowsWhileTheFingerIsLifted) {
  testing::ScratchFolder scratch;
  {
    // The inner block closes the script file, so its text is on disk before the program reads it.
    std::ofstream script(scratch / "in.txt");
    script << "1.0 down 540 1400\n1.5 move 700 1100\n2.0 up\n3.0 down 540 1200\n3.5 up\n";
  }
  const auto r = testing::runTrevalon(
      "sim --level 1 --seconds 4 --input '" + (scratch / "in.txt").string() + "' --trace -", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> clock;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    // Both kinds of event go into one list, so their order relative to each other is checked too.
    if (j["ev"] == "timescale") clock.push_back("scale " + j["scale"].dump());
    if (j["ev"] == "active" && j["name"] == "ContinuePanel") clock.push_back("panel " + j["active"].dump());
  }
  // The touch at 1.0 s adds nothing, as time already runs at full speed. The lift at 2.0 s slows
  // it and shows the panel, the touch at 3.0 s undoes both, and the lift at 3.5 s repeats the
  // first pair.
  EXPECT_EQ(clock, (std::vector<std::string>{"scale 0.02", "panel true", "scale 1.0", "panel false",
                                             "scale 0.02", "panel true"}));
}

TEST(LevelFromOutside, AFaultyRowOfTheLevelTableRefusesThatLevelOnly) {
  testing::ScratchFolder scratch;
  auto table = nlohmann::json::parse(
      std::ifstream(std::filesystem::path(TREVALON_SOURCE_DIR) / "content/levels.json"));
  // The array counts from 0, so entry 6 is level 7.
  table["levels"][6].erase("barSpeed");
  std::filesystem::copy(std::filesystem::path(TREVALON_SOURCE_DIR) / "content", scratch / "content",
                        std::filesystem::copy_options::recursive);
  // Must follow the copy, which creates the folder this file is written into. The temporary stream
  // closes at the end of the statement, before the program runs.
  std::ofstream(scratch / "content" / "levels.json") << table.dump();
  const std::string dir = " --set content.dir='" + (scratch / "content").string() + "'";
  const auto bad = testing::runTrevalon("sim --level 7 --frames 2" + dir, scratch);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("level 7: field \"barSpeed\": missing"), std::string::npos) << bad.err;
  // Level 8 starts from the same altered table, which shows that one bad row does not block the
  // others.
  EXPECT_EQ(testing::runTrevalon("sim --level 8 --frames 2" + dir, scratch).status, 0);
  // Just below the range, just above it, and not a number: each is refused with the same status as
  // the faulty row.
  for (const char* level : {"0", "49", "x"})
    EXPECT_EQ(testing::runTrevalon(std::string("sim --level ") + level, scratch).status, 2);
}

}  // namespace
}  // namespace trevalon
