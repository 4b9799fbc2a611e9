/*
 * Checks how the home manager works out enemy totals and how its shared instance outlives the home
 * scene. A small engine with one home scene and one bare level stands in for the game, and each
 * test moves between them by loading a scene and running a frame. The static instance pointer is
 * the state that links scenes and tests, so the fixture clears it before and after each test.
 * Values written at home must still be readable and changeable in the level, until the next home
 * scene brings a new manager.
 */
#include "home/HomeUIManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace trevalon {
namespace {

// A home scene with one manager and its main panel, and a level scene with no manager at all.
class HomeUIManagerTest : public ::testing::Test {
 protected:
  // The instance is static and would otherwise carry a manager over from an earlier test in the
  // same process. The home scene has index -1 and is loaded by name here, while the level is
  // loaded by index 1.
  HomeUIManagerTest() {
    HomeUIManager::instance.reset();
    engine.scenes().add({-1, "HomeScene", [](Engine& e) {
                           GameObject* root = e.createObject("HomeUIManager");
                           GameObject* panel = e.createObject("mainBackgroundpanel", root);
                           root->addComponent<HomeUIManager>()->mainBackgroundpanel = panel;
                         }});
    engine.scenes().add({1, "Level", [](Engine& e) { e.createObject("Player"); }});
  }
  // The retained manager must go before the engine that made it.
  ~HomeUIManagerTest() override { HomeUIManager::instance.reset(); }

  void show(std::string_view scene) {
    ASSERT_TRUE(engine.loadScene(scene));
    // A frame follows each load so that the new scene's objects have started before a test looks
    // at them.
    engine.frame();
  }
  void show(int buildIndex) {
    ASSERT_TRUE(engine.loadScene(buildIndex));
    engine.frame();
  }

  Engine engine;
};

TEST_F(HomeUIManagerTest, TotalsFollowTheLevel) {
  show("HomeScene");
  HomeUIManager& home = *HomeUIManager::instance;
  const struct {
    int level, total, follow, random;
  } cases[] = {{1, 18, 9, 9}, {10, 45, 27, 18}, {48, 159, 103, 56}};
  for (const auto& c : cases) {
    // The call returns the total and also writes the split into the two fields checked next. For
    // level 10 that is 27 + 18 = 45.
    EXPECT_EQ(home.getTotalEnemyInLevel(c.level), c.total);
    EXPECT_EQ(home.numOfPlayerFollowEnemy, c.follow);
    EXPECT_EQ(home.numOFRandomMoveEnemy, c.random);

    // Cleared so that the checks below cannot pass on what the previous call left behind; the same
    // numbers must now come from the stored level.
    home.totalEnemy = home.numOfPlayerFollowEnemy = home.numOFRandomMoveEnemy = 0;
    engine.prefs().setInt("gamelevel", c.level);
    home.computeTotalsFromStoredLevel();
    EXPECT_EQ(home.totalEnemy, c.total) << c.level;
    EXPECT_EQ(home.numOfPlayerFollowEnemy, c.follow) << c.level;
    EXPECT_EQ(home.numOFRandomMoveEnemy, c.random) << c.level;
  }
}

TEST_F(HomeUIManagerTest, CarriedValuesOutliveTheHomeScene) {
  engine.prefs().setInt("isgameloadedfirst", 1);  // a later start keeps the stored level
  engine.prefs().setInt("gamelevel", 10);
  show("HomeScene");
  std::shared_ptr<HomeUIManager> home = HomeUIManager::instance;
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->mainBackgroundpanel.present());
  EXPECT_EQ(home->level, 0);  // the start button has not been pressed
  home->computeTotalsFromStoredLevel();
  home->level = 10;

  show(1);
  EXPECT_EQ(HomeUIManager::instance, home);
  // The manager object lives on through the shared pointer, but its game object and panel went
  // with the home scene. Code that runs in a level may use the numbers and has to expect these
  // references to be empty.
  EXPECT_EQ(home->gameObject(), nullptr);
  EXPECT_FALSE(home->mainBackgroundpanel.present());
  EXPECT_EQ(home->level, 10);
  EXPECT_EQ(home->totalEnemy, 45);
  EXPECT_EQ(home->numOfPlayerFollowEnemy, 27);
  EXPECT_EQ(home->numOFRandomMoveEnemy, 18);

  // Spawners count the totals down in place, and health texts go through the same manager.
  --home->totalEnemy;
  --HomeUIManager::instance->numOfPlayerFollowEnemy;
  engine.frame();
  EXPECT_EQ(HomeUIManager::instance->totalEnemy, 44);
  EXPECT_EQ(HomeUIManager::instance->numOfPlayerFollowEnemy, 26);
  EXPECT_EQ(HomeUIManager::instance->FormatNumber(12'345), "12.3K");
  // Formatting loses digits, so the way back gives 12,300 and not 12,345. The result is also left
  // in inum, which an unsupported text such as "1.23B" sets to 0.
  EXPECT_EQ(HomeUIManager::instance->reverseFormatNumber("12.3K"), 12'300);
  EXPECT_EQ(HomeUIManager::instance->inum, 12'300);
  EXPECT_EQ(HomeUIManager::instance->reverseFormatNumber("1.23B"), 0);
  EXPECT_EQ(HomeUIManager::instance->inum, 0);
}

TEST_F(HomeUIManagerTest, NextHomeStartTakesThePointer) {
  show("HomeScene");
  // Holding the first manager keeps its memory in use, so the new one cannot get the same address
  // and the inequality below is meaningful.
  std::shared_ptr<HomeUIManager> first = HomeUIManager::instance;
  first->level = 3;
  show(1);
  show("HomeScene");

  ASSERT_NE(HomeUIManager::instance, nullptr);
  EXPECT_NE(HomeUIManager::instance, first);
  EXPECT_NE(HomeUIManager::instance->gameObject(), nullptr);
  EXPECT_TRUE(HomeUIManager::instance->mainBackgroundpanel.present());

  // A level reached without this manager's start button carries no level.
  show(1);
  // The 3 set on the first manager must not leak into a level entered from the second home scene.
  EXPECT_EQ(HomeUIManager::instance->level, 0);
}

TEST_F(HomeUIManagerTest, LiveManagerKeepsThePointer) {
  show("HomeScene");
  std::shared_ptr<HomeUIManager> live = HomeUIManager::instance;
  // A second manager added while the first still has its scene must leave the pointer alone;
  // replacement is for a manager whose scene has gone.
  engine.createObject("SecondManager")->addComponent<HomeUIManager>();
  engine.frame();
  EXPECT_EQ(HomeUIManager::instance, live);
}

}  // namespace
}  // namespace trevalon
