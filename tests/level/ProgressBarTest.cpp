// The level progress bar on the camera (its fill, the full-bar warning, the slower drag, the music
// switch) and the path walkers, through the real frame loop: the bar in a small level with its hero
// and sound player, the walkers on a bare path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/ui/Slider.h"
#include "level/LevelFixture.h"
#include "level/PlayerMoveToGate.h"
#include "level/ShowFinalGate.h"
#include "level/pathFollower.h"

namespace trevalon {
namespace {

// Steps a level or a bare path frame by frame and checks what the gate component did to the bar,
// the sign, the hero's speed, the music and its own position. startBar wires a ShowFinalGate onto
// the music player's object while the level is being built; the tests then let time pass and read
// the results. The gate both fills the bar and walks its path, so the bar tests give it a path
// that keeps it in place. The walker tests need no level: they run three path components over the
// same corners. kFrame is one step of the 35-per-second loop, used in the expected amounts.
constexpr float kFrame = 1.0f / 35;

// Path points under one parent, in order.
GameObject* buildPath(Engine& e, const std::vector<Vec3>& points) {
  GameObject* path = e.createObject("Path");
  for (size_t i = 0; i < points.size(); ++i) {
    // The order of creation is the route: walkers head for child 0 first, then child 1.
    e.createObject("Point" + std::to_string(i), path)->setPosition(points[i]);
  }
  return path;
}

class ProgressBarTest : public testing::LevelFixture {
 protected:
  // The level with the bar on its camera: the bar starting at `from`, filled at `perSecond`.
  void startBar(float from, float perSecond) {
    testing::LevelOptions options;
    // Runs inside startLevel while the scene is being built, so the gate has its fields before the
    // level's first frame.
    options.extra = [=, this](Engine& e) {
      GameObject* camera = music->gameObject();  // built before this, not yet findable
      bar = e.createObject("LevelProgress")->addComponent<ui::Slider>();
      bar->setValue(from);
      sign = e.createObject("MonsterComing");
      // Starts hidden, so a visible sign in a test means that the gate has switched it on.
      sign->setActive(false);
      gate = camera->addComponent<ShowFinalGate>();
      gate->pathParent = buildPath(e, {{0, 0, 0}, {0, 0, 0}});  // the camera stands still
      gate->slider = bar;
      gate->value = perSecond;
      gate->MonsterComing = sign;
    };
    startLevel(options);
  }

  // Counts by the exact name that the sound record holds; the spelling here has to match it, or
  // the count is 0.
  int warningsPlayed() const {
    const std::vector<std::string> names = soundNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "monsterComimg"));
  }

  // Non-owning pointers into the engine's scene, null until startLevel has run the building
  // lambda.
  ui::Slider* bar = nullptr;
  GameObject* sign = nullptr;
  ShowFinalGate* gate = nullptr;
};

TEST_F(ProgressBarTest, FillsAtItsRateOfGameTimeAndStaysFull) {
  startBar(0, 2);
  EXPECT_EQ(ShowFinalGate::instance.get(), gate);
  // 49.9 s at 2 a second is 99.8, and the first frame adds about 0.06, still short of 100. The
  // next 0.2 s would pass 100, so the bar has to stop there.
  runFor(49.9);
  EXPECT_LT(bar->value(), 100);
  EXPECT_GT(bar->value(), 99.5f);
  runFor(0.2);
  EXPECT_EQ(bar->value(), 100);
  runFor(5);
  EXPECT_EQ(bar->value(), 100);
}

TEST_F(ProgressBarTest, FillsFiftyTimesSlowerWithTheFingerLifted) {
  startBar(0, 2);
  press();
  runFor(1);
  const float heldSecond = bar->value();
  // 2 for the held second plus 2/35 for the frame that startBar ran, about 2.057.
  EXPECT_NEAR(heldSecond, 2 + 2 * kFrame, 1e-3f);  // the first frame filled too
  release();
  runFrames(2);
  ASSERT_FLOAT_EQ(engine.clock().timeScale, 0.02f);
  const float lifted = bar->value();
  // runFor counts real seconds, not slowed ones: at a time scale of 0.02 this second adds 2 * 0.02
  // = 0.04 to the bar.
  runFor(1);
  EXPECT_NEAR(bar->value() - lifted, 2 * 0.02f, 1e-4f);
}

TEST_F(ProgressBarTest, DragSlowsOnlyAbove95) {
  // With rate 0 the bar stays at exactly 95 through the start, which shows that the limit itself
  // still gives the normal speed. One frame at rate 2 then takes it to about 95.06, just over the
  // limit.
  startBar(95, 0);
  EXPECT_FLOAT_EQ(hero->playerSpeed, 0.008f);
  gate->value = 2;
  runFrames(1);
  EXPECT_GT(bar->value(), 95);
  EXPECT_LT(bar->value(), 95.5f);
  EXPECT_FLOAT_EQ(hero->playerSpeed, 0.003f);
}

TEST_F(ProgressBarTest, FullBarShowsTheWarningOnceWithOneSoundForTwoSeconds) {
  engine.prefs().setString("SoundEffects", "ON");
  startBar(98, 35);  // one unit a frame
  EXPECT_FALSE(sign->activeSelf());
  runFrames(1);  // 99 + 1 more; the first frame already filled one
  EXPECT_EQ(bar->value(), 100);
  EXPECT_TRUE(sign->activeSelf());
  EXPECT_EQ(warningsPlayed(), 1);

  // The sign's two seconds are bracketed: still there after 1.9 s, gone after 2.1 s. The 3 s that
  // follow would reveal a repeat, since the bar stays full.
  runFor(1.9);
  EXPECT_TRUE(sign->activeSelf());
  runFor(0.2);
  EXPECT_FALSE(sign->activeSelf());
  runFor(3);
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_EQ(warningsPlayed(), 1);
}

TEST_F(ProgressBarTest, WarningHidesAtOnceWhenTheHeroIsGone) {
  startBar(100, 0);
  EXPECT_TRUE(sign->activeSelf());
  // The sign would otherwise stay for two seconds; here it has to be gone within two frames of the
  // hero's removal.
  engine.destroy(heroObject);
  runFrames(2);
  EXPECT_FALSE(sign->activeSelf());
}

TEST_F(ProgressBarTest, SwitchedOffNeitherFillsNorMovesAndGoesOnFromThere) {
  testing::LevelOptions options;
  options.extra = [this](Engine& e) {
    bar = e.createObject("LevelProgress")->addComponent<ui::Slider>();
    gate = music->gameObject()->addComponent<ShowFinalGate>();
    // Both points lie straight above each other, so the camera's whole step shows in y.
    gate->pathParent = buildPath(e, {{0, 3, 0}, {0, 6, 0}});
    gate->slider = bar;
    gate->value = 2;
  };
  startLevel(options);
  GameObject* camera = gate->gameObject();
  runFor(0.5);
  gate->setEnabled(false);
  const float filled = bar->value();
  const Vec3 at = camera->position();
  runFor(2);
  EXPECT_EQ(bar->value(), filled);
  EXPECT_EQ(camera->position(), at);

  gate->setEnabled(true);
  runFrames(1);
  // One frame's worth, 2/35 or about 0.057. Had the 2 s spent switched off been caught up, the bar
  // would have gained about 4 more.
  EXPECT_NEAR(bar->value(), filled + 2 * kFrame, 1e-4f);
  EXPECT_NEAR(camera->position().y, at.y + 3 * kFrame, 1e-4f);
}

struct MusicCase {
  const char* stored;
  bool muted;
};

class ProgressBarMusicTest : public ProgressBarTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(ProgressBarMusicTest, MusicIsMutedOnlyWhenSwitchedExactlyOff) {
  engine.prefs().setString("Music", GetParam().stored);
  startBar(0, 0);
  // startBar never assigns this field, so the gate has to find the music player by itself.
  EXPECT_EQ(gate->mainGameplayMusic.get(), music);
  EXPECT_EQ(music->mute(), GetParam().muted);
}

// "OFF" against "off" shows that the comparison minds the case.
INSTANTIATE_TEST_SUITE_P(, ProgressBarMusicTest,
                         ::testing::Values(MusicCase{"OFF", true}, MusicCase{"ON", false},
                                           MusicCase{"off", false}, MusicCase{"", false}));

// A walker of each kind on a path; a third point must never be visited.
enum class Walker { Camera, PlayerMoveToGate, PathFollower };

class PathWalkerTest : public ::testing::TestWithParam<std::tuple<Walker, int>> {};

TEST_P(PathWalkerTest, GoesToPointZeroThenPointOneAndStays) {
  const auto [kind, points] = GetParam();
  const std::vector<Vec3> corners = {{0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
  Engine engine;
  GameObject* walker = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    // Copies the first 2 or 3 corners, so both path lengths share one list of expected places.
    GameObject* path = buildPath(e, {corners.begin(), corners.begin() + points});
    walker = e.createObject("Walker");
    // Generic because the three components are separate types that are used alike here through
    // their pathParent field.
    auto walkAlong = [&](auto* w) { w->pathParent = path; };
    switch (kind) {
      case Walker::Camera:
        walkAlong(walker->addComponent<ShowFinalGate>());
        break;
      case Walker::PlayerMoveToGate:
        walkAlong(walker->addComponent<PlayerMoveToGate>());
        break;
      case Walker::PathFollower:
        walkAlong(walker->addComponent<pathFollower>());
        break;
    }
  });

  // Straight up to point 0 first: it turns for point 1 only once within 0.1 of it.
  float closestToFirst = distance(walker->position(), corners[0]);
  // Corner 2 is 3 units from the start and from corner 1, so a walker that keeps to the first two
  // corners never comes much nearer than 3.
  float closestToThird = distance(walker->position(), corners[2]);
  // Five seconds of frames for about 6 units of path, with the rest of the time there to catch a
  // walker that goes on to a third point.
  for (int frame = 0; frame < 5 * 35; ++frame) {
    // x stays 0 on the way up, so a positive x means the walker has turned for point 1.
    if (walker->position().x > 0) {
      EXPECT_LT(closestToFirst, 0.1f) << "turned early, frame " << frame;
    }
    engine.frame();
    closestToFirst = std::min(closestToFirst, distance(walker->position(), corners[0]));
    closestToThird = std::min(closestToThird, distance(walker->position(), corners[2]));
  }
  EXPECT_LT(closestToFirst, 0.1f);
  // Exact equality: the walker has to land on the point, not stop near it.
  EXPECT_EQ(walker->position(), corners[1]);
  EXPECT_GT(closestToThird, 2.9f);
}

INSTANTIATE_TEST_SUITE_P(, PathWalkerTest,
                         ::testing::Combine(::testing::Values(Walker::Camera, Walker::PlayerMoveToGate,
                                                              Walker::PathFollower),
                                            ::testing::Values(2, 3)));

TEST(PathWalker, GateWalkerTakesTheSingletonOnlyWhenFree) {
  Engine engine;
  PlayerMoveToGate* first = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    first = e.createObject("Hero")->addComponent<PlayerMoveToGate>();
    // Finds the instance already taken and must leave it with the first walker.
    e.createObject("Other")->addComponent<PlayerMoveToGate>();
  });
  EXPECT_EQ(PlayerMoveToGate::instance.get(), first);
}

}  // namespace
}  // namespace trevalon
