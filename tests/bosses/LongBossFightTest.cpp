// A boss fight left running: with a hero that nothing can touch waiting in a corner, the boss keeps
// up its attack cycle for half an hour, and the level then holds no more objects than at its second
// minute.

#include <gtest/gtest.h>

#include "content/RealLevelFixture.h"
#include "engine/Collider2D.h"

namespace trevalon {
namespace {

class LongBossFight : public testing::RealLevel, public ::testing::WithParamInterface<int> {
 protected:
  void runUntilTime(double t) {
    while (engine.clock().time < t) {
      engine.frame();
      // The boss info panel comes up on the boss's own timer; a player closes it.
      if (engine.clock().timeScale < 1 && engine.find("BossContinueButton")) click("BossContinueButton");
    }
  }
};

TEST_P(LongBossFight, HoldsNoMoreObjectsAfterHalfAnHourThanAtItsSecondMinute) {
  start(GetParam());
  runFor(0.5);
  hero->gameObject()->setPosition({-2.6f, -4.3f, 0});
  hero->gameObject()->getComponent<CircleCollider2D>()->setEnabled(false);

  runUntilTime(120);
  const size_t atTwoMinutes = engine.objectCount();
  const uint64_t framesBefore = engine.clock().frameCount;
  runUntilTime(1800);
  EXPECT_GT(engine.clock().frameCount - framesBefore, 55000u) << "the clock ran at full speed";
  EXPECT_LE(engine.objectCount(), atTwoMinutes);
  EXPECT_FALSE(hero->isPlayerDead);
  // Still fighting: the next attack is marked on the field before it comes.
  EXPECT_TRUE(runUntil([&] { return engine.findWithTag("AttackWarning") != nullptr; }, 15));
}

INSTANTIATE_TEST_SUITE_P(Bosses, LongBossFight, ::testing::Values(24, 42),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace trevalon
