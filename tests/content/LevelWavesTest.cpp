// The enemy waves of the shipped levels: every level without a boss fight builds its spawners and
// sends its enemies; the sand and Sooter levels bring their boss once the progress bar is full.
#include <gtest/gtest.h>

#include "app/LevelShortcut.h"
#include "content/Content.h"
#include "content/LevelTable.h"
#include "content/LevelWaves.h"
#include "content/Sprites.h"
#include "engine/Engine.h"
#include "engine/TextMesh.h"
#include "engine/ui/Slider.h"
#include "level/ShowFinalGate.h"
#include "platform/HeadlessHost.h"
#include "waves/BonusEnemy.h"
#include "waves/Enamy.h"
#include "waves/SpawnBossArmy.h"
#include "waves/enemyMovement.h"

namespace trevalon {
namespace {

// Levels that the sweep over the waves leaves out. The list is kept by hand: a level missing here
// whose row has none of the waves known to leadingTag fails on its empty tag.
constexpr int kBossFights[] = {18, 24, 30, 36, 42, 48};

bool isBossFight(int level) {
  return std::find(std::begin(kBossFights), std::end(kBossFights), level) != std::end(kBossFights);
}

// Each test gets its own engine with the game's content registered and a headless host, so no
// window is needed. A test calls start first, since the other helpers work on a running level.
struct LevelWavesFixture : ::testing::Test {
  Engine engine;
  HeadlessHost host;
  void SetUp() override {
    registerContent(engine);
    engine.setHost(&host);
  }
  void start(int level) {
    engine.prefs().setInt("PlayerEnergy", 50);  // many levels in a row
    // The answer is an error text, empty when the level started, so a refusal prints its reason.
    ASSERT_EQ(startLevelFromHome(engine, level), "");
    engine.frame();
  }
  // Counts 35 frames to a second and drops any fraction: 7 seconds are 245 frames.
  void runFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 35); ++i) engine.frame();
  }
  // The table the engine itself holds, so expected values follow the shipped file. The level must
  // exist, as the pointer is not checked.
  const LevelRow& row(int level) { return *engine.services().get<LevelTable>()->row(level); }
  std::string healthOf(GameObject& enemy) {
    auto* text = enemy.child(0) ? enemy.child(0)->getComponent<TextMesh>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // Needs a started level, where the gate and its slider exist. The frame afterwards lets the
  // scene react to the full bar before the test looks.
  void fillTheBar() {
    ShowFinalGate::instance.get()->slider.get()->setValue(100);
    engine.frame();
  }
};

// The tag the first enemies of a level's leading wave carry.
std::string leadingTag(const LevelRow& row) {
  // The order matters: a level with several of these waves is judged by the first match. Random,
  // knife and power waves are not looked at, so a level with only those gives "".
  if (row.followWave) return "Enamy";
  if (row.speedoWave) return "SpeedoEnemy";
  if (row.bonusWave) return "BonusEnemy";
  if (row.sandWave) return "SandArmy";
  if (row.sooterWave) return "SooterArmy";
  return "";
}

// Runs all these levels one after another in the same engine, so it also covers going from one
// level to the next.
TEST_F(LevelWavesFixture, EveryLevelWithoutABossFightBuildsItsSpawnersAndSendsItsEnemies) {
  for (int level = 1; level <= kLevelCount; ++level) {
    if (isBossFight(level)) continue;
    SCOPED_TRACE(level);
    start(level);
    const LevelRow& r = row(level);
    const std::string tag = leadingTag(r);
    ASSERT_NE(tag, "") << "a level without a wave that can end it";
    // Compared both ways: the spawner must exist when the row has the wave and must be absent when
    // it has not.
    EXPECT_EQ(engine.find("RandomSpawnPoint") != nullptr, r.randomWave.has_value());
    EXPECT_EQ(engine.find("KnifeSpawnPoint") != nullptr, r.knifeWave.has_value());
    EXPECT_EQ(engine.find("PowerSpawnPoint") != nullptr, r.powerEnemy.has_value());
    runFor(7);
    GameObject* first = engine.findWithTag(tag);
    ASSERT_NE(first, nullptr) << tag;
    EXPECT_NE(healthOf(*first), "") << "the health text is the first child";
    EXPECT_EQ(first->layer(), 9);
    if (r.randomWave) {
      // The walk's pace is the row's: a template's own would leave the wanderers standing still.
      GameObject* wanderer = engine.findWithTag("RandomMoveEnemy");
      ASSERT_NE(wanderer, nullptr);
      EXPECT_FLOAT_EQ(wanderer->getComponent<enemyMovement>()->speed, r.randomWave->speed);
    }
    if (r.followWave) {
      // leadingTag tries followWave first, so in such a level the first enemy found is one of that
      // wave and carries this component.
      EXPECT_FLOAT_EQ(first->getComponent<Enamy>()->moveSpeed, r.followWave->moveSpeed);
    }
    // The second path may be empty, and then no runner with the second tag is expected.
    if (r.speedoWave && !r.speedoWave->speedoWayPoints2.empty()) {
      EXPECT_GT(engine.countWithTag("SpeedoEnemy2"), 0u) << "every other runner takes path 2";
    }
  }
}

TEST_F(LevelWavesFixture, TheSandLevelBringsTheSandMonsterWhenTheBarIsFull) {
  start(6);
  // Checked before the bar is filled, so the monster found later must have come because of it.
  EXPECT_EQ(engine.findWithTag("SandMonster"), nullptr);
  fillTheBar();
  GameObject* monster = engine.findWithTag("SandMonster");
  ASSERT_NE(monster, nullptr);
  // Nothing has hit the monster yet, so its text still shows the full health from the row.
  EXPECT_EQ(healthOf(*monster), std::to_string(row(6).sandMonster->bossHardness));
  EXPECT_NE(engine.find("Monster"), nullptr) << "the hero's freeze pass looks for the spawner by name";
}

TEST_F(LevelWavesFixture, TheSooterLevelHidesSooterUntilTheBarIsFull) {
  start(12);
  SpawnBossArmy* spawner = SpawnBossArmy::instance.get();
  ASSERT_NE(spawner, nullptr);
  // Sooter exists from the start but inactive, so the test reaches him through his spawner and not
  // by tag.
  GameObject* sooter = spawner->sooterBossPrefeb.get();
  ASSERT_NE(sooter, nullptr);
  EXPECT_FALSE(sooter->activeSelf());
  EXPECT_TRUE(spawner->gameObject()->compareTag("EnemyCreatePoint"));
  fillTheBar();
  EXPECT_TRUE(sooter->activeSelf());
  EXPECT_TRUE(sooter->compareTag("SooterBoss"));
  EXPECT_EQ(healthOf(*sooter), std::to_string(row(12).sooterWave->bossHardness));
  EXPECT_NE(sooter->child(4), nullptr) << "his death burst comes from child 4";
}

TEST_F(LevelWavesFixture, ABonusLevelIsWonOnceEveryPatternHasFallenPast) {
  start(8);
  // The run below grows with the row: waitingTime 2 and 9 patterns would give 2 + 22.5 + 14 = 38.5
  // seconds, or 1347 frames.
  const BonusWave& wave = *row(8).bonusWave;
  // Nobody touches the screen: every pattern falls to the catcher below the view.
  runFor(wave.waitingTime + 2.5 * wave.numofPattent + 14);
  GameObject* point = engine.find("BonusSpawnPoint");
  ASSERT_NE(point, nullptr);
  const BonusEnemy* spawner = point->getComponent<BonusEnemy>();
  // All three must hold together: every pattern was sent, none is left in the scene, and the level
  // counts as won.
  EXPECT_EQ(spawner->noOfEnemy, wave.numofPattent);
  EXPECT_EQ(engine.countWithTag("BonusEnemy"), 0u);
  EXPECT_TRUE(spawner->isVictoryPanelOpen);
}

// Uses a bare engine instead of the fixture, whose SetUp would register the enemy templates.
TEST(LevelWavesWithoutTemplates, AWaveWhoseTemplateIsMissingIsLeftOut) {
  Engine engine;
  registerSprites(engine.resources());  // pictures only: no enemy templates
  LevelRow row;
  row.level = 3;
  // The health range, spawn point and two-point path are all filled in, so the missing template is
  // the reason nothing is built.
  row.randomWave = RandomWave{{2, 5}, {0, 3}, {{0, 0}, {1, 1}}};
  row.followWave = FollowWave{};
  buildLevelWaves(engine, row, {});
  EXPECT_EQ(engine.find("RandomSpawnPoint"), nullptr);
  EXPECT_EQ(engine.find("EnemySpawnPoint"), nullptr);
}

}  // namespace
}  // namespace trevalon
