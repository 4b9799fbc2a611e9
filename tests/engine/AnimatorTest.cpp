// The animator: controllers by path, states switched by bool parameters, motion only while enabled.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Animator.h"

namespace trevalon {
namespace {

// "Idle" slides the object right as time passes; "Hit" lifts it to y = 1 and holds it there.
std::shared_ptr<const AnimationController> hitController() {
  auto c = std::make_shared<AnimationController>();
  // The animator starts in "Idle" because it is added first, not because of its name. The two
  // transitions test the same bool for opposite values, so the state follows "trigger" both ways.
  c->state("Idle",
           [](GameObject& o, float t) {
             o.setLocalPosition({t, 0, 0});
           })
      .state("Hit",
             [](GameObject& o, float) {
               // Only y is set and x is read back, so the object stays where "Idle" left it
               // instead of jumping to x = 0.
               o.setLocalPosition({o.localPosition().x, 1, 0});
             })
      .transition("Idle", "Hit", "trigger", true)
      .transition("Hit", "Idle", "trigger", false);
  return c;
}

class AnimatorScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller has to be registered before the scene is built, because loadController()
    // looks the path up while the object is being created.
    engine.resources().add<AnimationController>("Animation/Test_Hit", hitController());
    testing::loadTestScene(engine, [this](Engine& e) {
      enemy = e.createObject("KataEnemy");
      animator = enemy->addComponent<Animator>();
      animator->loadController("Animation/Test_Hit");
    });
  }

  Engine engine;
  GameObject* enemy = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorScene, ABoolSwitchesTheStateAndTheStateMovesTheObject) {
  EXPECT_EQ(animator->currentState(), "Idle");
  const float idleX = enemy->localPosition().x;
  EXPECT_GT(idleX, 0.0f) << "the first state plays from the first frame";

  animator->setBool("trigger", true);
  // setBool() only stores the value; the transition is taken when a frame runs.
  testing::runFrames(engine, 1);
  EXPECT_EQ(animator->currentState(), "Hit");
  EXPECT_EQ(enemy->localPosition().y, 1.0f);
  EXPECT_TRUE(animator->getBool("trigger"));

  animator->setBool("trigger", false);
  testing::runFrames(engine, 1);
  EXPECT_EQ(animator->currentState(), "Idle");
  // The switch back to "Idle" and the first step of its time happen in the same frame, so the time
  // reads one frame (1/35 s, about 0.029) and not 0. Time carried over from "Hit" would read at
  // least two frames.
  EXPECT_FLOAT_EQ(animator->stateTime(), Clock::kHeadlessFrameTime) << "a new state starts its time at 0";
}

TEST_F(AnimatorScene, ADisabledAnimatorHoldsStillAndPlaysFromTheStartWhenSwitchedBackOn) {
  testing::runFrames(engine, 5);
  animator->setEnabled(false);
  const Vec3 held = enemy->localPosition();
  testing::runFrames(engine, 5);
  EXPECT_EQ(enemy->localPosition().x, held.x);

  animator->setBool("trigger", true);  // set while off: kept for when it comes back
  animator->setEnabled(true);
  // Switching back on does not evaluate the transitions by itself, so the state is still "Idle"
  // until the next frame sees the stored bool.
  EXPECT_EQ(animator->currentState(), "Idle");
  testing::runFrames(engine, 1);
  EXPECT_EQ(animator->currentState(), "Hit");
}

TEST_F(AnimatorScene, AnUnknownControllerPathLeavesTheAnimatorWithoutMotion) {
  testing::runFrames(engine, 2);
  // SetUp() loaded a valid controller, so the null below shows that a failed lookup replaces the
  // old one rather than keeping it.
  animator->loadController("Animation/NoSuchAnim");
  EXPECT_EQ(animator->controller(), nullptr);
  EXPECT_EQ(animator->currentState(), "");
  const Vec3 before = enemy->localPosition();
  // With the old controller still in place this bool would lead to "Hit" and y = 1, which the y
  // check below would catch. Bools live in the animator, so the value can be read back without a
  // controller.
  animator->setBool("trigger", true);
  testing::runFrames(engine, 3);
  EXPECT_EQ(enemy->localPosition().x, before.x);
  EXPECT_EQ(enemy->localPosition().y, before.y);
  EXPECT_TRUE(animator->getBool("trigger"));
  EXPECT_FALSE(animator->getBool("neverSet"));
}

TEST_F(AnimatorScene, SwappingTheControllerStartsTheNewOneAtItsFirstState) {
  auto colour = std::make_shared<AnimationController>();
  colour->state("Green",
                [](GameObject& o, float) {
                  o.setLocalScale({2, 2, 1});
                })
      .state("Spin", [](GameObject& o, float t) { o.setLocalRotation(90 * t); })
      .transition("", "Spin", "trigger", true);  // from any state
  engine.resources().add<AnimationController>("Animation/Test_Green", colour);
  // The bool stays true across the swap below and is not set again, so the new controller leaves
  // "Green" on its first frame because of a value set under the old one.
  animator->setBool("trigger", true);
  testing::runFrames(engine, 1);
  ASSERT_EQ(animator->currentState(), "Hit");

  animator->loadController("Animation/Test_Green");
  EXPECT_EQ(animator->currentState(), "Green");
  testing::runFrames(engine, 2);
  EXPECT_EQ(animator->currentState(), "Spin") << "an any-state transition, taken once";
  EXPECT_GT(enemy->localRotation(), 0.0f);
}

}  // namespace
}  // namespace trevalon
