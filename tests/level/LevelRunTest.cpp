// A level coming alive and ending: the hero's start sequence, the level-kind child, the game clock
// that follows the finger, the boss info panel's slow motion, quitting with the back key, and the
// hero's scripted walks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelFixture.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

class LevelRunTest : public LevelFixture {
 protected:
  float scale() const { return engine.clock().timeScale; }
  bool continueShown() const { return hero->continuePanel.get()->activeSelf(); }
};

TEST_F(LevelRunTest, RunStartsAfterThreeTenthsOfASecond) {
  startLevel();
  EXPECT_FALSE(hero->isTouch);
  EXPECT_FALSE(heroObject->child(1)->activeSelf());
  EXPECT_FALSE(heroObject->child(2)->activeSelf());
  EXPECT_TRUE(heroObject->child(5)->activeSelf());

  // A drag while arriving does not move the hero.
  const Vec3 from = heroObject->position();
  press();
  drag({200, 100}, 8);
  EXPECT_EQ(heroObject->position(), from);
  EXPECT_FALSE(heroObject->child(1)->activeSelf());

  runFor(0.1);  // past 0.3 s
  EXPECT_TRUE(hero->isTouch);
  EXPECT_TRUE(heroObject->child(1)->activeSelf());
  EXPECT_TRUE(heroObject->child(2)->activeSelf());
  EXPECT_FALSE(heroObject->child(5)->activeSelf());
  EXPECT_FLOAT_EQ(hero->playerSpeed, 0.008f);
  EXPECT_EQ(player::instance.get(), hero);
}

TEST_F(LevelRunTest, NoRunWithoutALevelStartedFromHome) {
  startLevel({.level = 0});
  press();
  drag({200, 0}, 35);
  EXPECT_FALSE(hero->isTouch);
  EXPECT_FALSE(heroObject->child(1)->activeSelf());
  EXPECT_TRUE(heroObject->child(5)->activeSelf());
  EXPECT_EQ(heroObject->position().x, 0);
}

TEST_F(LevelRunTest, LevelKindChildOnEverySixthLevelFromFour) {
  const struct {
    int level;
    bool shown;
  } cases[] = {{4, true}, {10, true}, {16, true}, {46, true}, {12, false}, {11, false}, {0, false}};
  for (const auto& c : cases) {
    startLevel({.level = c.level});
    EXPECT_EQ(heroObject->child(3)->activeSelf(), c.shown) << "level " << c.level;
  }
}

TEST_F(LevelRunTest, ClockFollowsTheFinger) {
  startLevel();
  runFor(0.5);
  // Before the first touch: full speed, no continue panel.
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FALSE(continueShown());

  const struct {
    bool held;
    float scale;
    bool continueShown;
  } steps[] = {{true, 1, false}, {false, 0.02f, true}, {true, 1, false}, {false, 0.02f, true}};
  for (const auto& s : steps) {
    s.held ? press() : release();
    runFrames(3);
    EXPECT_FLOAT_EQ(scale(), s.scale) << "held " << s.held;
    EXPECT_EQ(continueShown(), s.continueShown) << "held " << s.held;
  }
}

TEST_F(LevelRunTest, BossInfoPanelKeepsTheClockSlowUntilContinue) {
  startLevel();
  runFor(0.5);
  press();
  runFrames(2);

  // The panel is up and has taken the hero's steering: slow even with the finger down.
  GameObject* panel = hero->bossInfoPanel.get();
  panel->setActive(true);
  hero->isTouch = false;
  runFrames(3);
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_EQ(hero->Touchcount, 0);

  // Its continue button, pressed with the finger lifted: full speed until the next lift after a touch.
  release();
  runFrames(1);
  hero->isTouch = true;
  hero->Touchcount = 0;
  panel->setActive(false);
  engine.setTimeScale(1);
  runFrames(5);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FALSE(continueShown());
  press();
  runFrames(2);
  release();
  runFrames(2);
  EXPECT_FLOAT_EQ(scale(), 0.02f);
  EXPECT_TRUE(continueShown());
}

TEST_F(LevelRunTest, ClockStaysAtFullSpeedWhileDownOrOnTheHomeScreen) {
  startLevel();
  runFor(0.5);
  press();
  runFrames(2);
  release();
  runFrames(2);
  ASSERT_FLOAT_EQ(scale(), 0.02f);

  // Down: the idle rule holds the clock at 1 with the finger lifted.
  hero->isTouch = false;
  runFrames(2);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FALSE(continueShown());

  // The home screen's hero never slows the clock.
  hero->isTouch = true;
  home->mainBackgroundpanel = engine.createObject("MainBackground");
  runFrames(2);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FALSE(continueShown());
}

TEST_F(LevelRunTest, BackKeyGoesHomeAtFullSpeedStoringNothing) {
  startLevel();
  runFor(0.5);
  press();
  runFrames(1);
  release();
  runFrames(1);
  ASSERT_FLOAT_EQ(scale(), 0.02f);
  trace.clear();

  finger.raw.held[static_cast<size_t>(Key::Escape)] = true;
  runFrames(1);
  EXPECT_FLOAT_EQ(scale(), 1);
  ASSERT_FALSE(events("load_request").empty());
  EXPECT_EQ(events("load_request")[0]["name"], "HomeScene");
  runFrames(1);
  ASSERT_EQ(events("scene").size(), 1u);
  EXPECT_EQ(events("scene")[0]["name"], "HomeScene");
  EXPECT_TRUE(events("store").empty());
}

// The hero's scripted walks on a level that never starts its run, so no drag interferes.
class ScriptedWalkTest : public LevelFixture {
 protected:
  void startWalk(std::vector<Vec3> entry, std::vector<Vec3> gate, float speed) {
    startLevel({.level = 0, .dressHero = [=](Engine& e, GameObject& hero) {
                  auto* w = hero.getComponent<StartPlayerOnLevel>();
                  w->speed = speed;
                  for (Vec3 p : entry) w->points.push_back(point(e, p));
                  for (Vec3 p : gate) w->points1.push_back(point(e, p));
                }});
  }
  static GameObject* point(Engine& e, Vec3 at) {
    GameObject* o = e.createObject("Waypoint");
    o->setPosition(at);
    return o;
  }
};

TEST_F(ScriptedWalkTest, WalksEachPointUntilWithinItsRadius) {
  startWalk({{0, 3}, {3, 3}}, {}, 3.5f);
  runFrames(10);  // 1 unit up towards point 0 (the first frame ran at start)
  EXPECT_NEAR(heroObject->position().x, 0, 1e-5f);
  EXPECT_NEAR(heroObject->position().y, 1.1f, 1e-4f);
  EXPECT_EQ(walk->current, 0);

  // Within 1 of point 0 it turns for point 1 and stops once within 1 of it.
  runFor(3);
  EXPECT_EQ(walk->current, 2);
  const float left = distance(heroObject->position(), Vec3{3, 3});
  EXPECT_LT(left, 1);
  EXPECT_GT(left, 1 - 3.5f / 35);
  EXPECT_LT(heroObject->position().y, 3);
  const Vec3 stopped = heroObject->position();
  runFrames(10);
  EXPECT_EQ(heroObject->position(), stopped);
}

TEST_F(ScriptedWalkTest, MovePlayerWalksThePathToTheGate) {
  startWalk({{0, 2}}, {{-4, 0}, {-4, -4}}, 7);
  runFor(1);
  ASSERT_EQ(walk->current, 1);

  walk->movePlayer();
  EXPECT_EQ(walk->current, 0);
  EXPECT_EQ(walk->points.size(), 2u);
  runFor(3);
  EXPECT_EQ(walk->current, 2);
  EXPECT_LT(distance(heroObject->position(), Vec3{-4, -4}), 1);
}

TEST_F(ScriptedWalkTest, EmptyPathsLeaveTheHeroWhereItIs) {
  startWalk({}, {}, 5);
  heroObject->setPosition(Vec3{1, 2});
  runFor(0.5);
  walk->movePlayer();
  runFor(0.5);
  EXPECT_EQ(heroObject->position(), (Vec3{1, 2}));
}

}  // namespace
}  // namespace trevalon
