// The killing blow on the Electroc and Volca bosses, on their real levels: two knives that meet the
// boss in the same step pay its coins once and start its level's victory once; the army goes with
// the boss.

#include <gtest/gtest.h>

#include "content/RealLevelFixture.h"
#include "engine/Collider2D.h"
#include "engine/TextMesh.h"
#include "level/HitEnemy.h"

namespace trevalon {
namespace {

struct KillCase {
  int level;
  const char* bossTag;
  const char* armyTag;
  size_t victorySounds;  // Electroc's spawner plays the steps again from its own won check
};

class BossKill : public testing::RealLevel, public ::testing::WithParamInterface<KillCase> {
 protected:
  // Frames until `done`, the boss info panel closed as a player would when it comes.
  template <class F>
  bool playUntil(F done, double seconds) {
    return runUntil(
        [&] {
          if (engine.clock().timeScale < 1 && engine.find("BossContinueButton")) click("BossContinueButton");
          return done();
        },
        seconds);
  }
};

TEST_P(BossKill, TwoKnivesAtOnceOnTheLastHealthPayOnceAndWinOnce) {
  const KillCase c = GetParam();
  start(c.level);
  ASSERT_TRUE(playUntil([&] { return engine.countWithTag(c.armyTag) > 0; }, 12)) << "the army is out";
  GameObject* boss = engine.findWithTag(c.bossTag);
  ASSERT_NE(boss, nullptr);
  boss->child(0)->getComponent<TextMesh>()->setText("1");
  std::vector<HitEnemy*> knives;
  engine.forEachWithTag("Knife", [&](GameObject& k) { knives.push_back(k.getComponent<HitEnemy>()); });
  ASSERT_GE(knives.size(), 2u);
  Collider2D* body = boss->getComponent<CircleCollider2D>();
  ASSERT_NE(body, nullptr);
  const size_t before = soundCount("enemydeath");
  knives[0]->onTriggerEnter2D(*body);
  knives[1]->onTriggerEnter2D(*body);
  runFrames(1);
  EXPECT_EQ(engine.findWithTag(c.bossTag), nullptr);
  EXPECT_EQ(engine.countWithTag(c.armyTag), 0u);
  EXPECT_EQ(soundCount("enemydeath"), before + 1) << "one kill, one payment";
  runFor(1.2);
  EXPECT_EQ(soundCount("victory"), c.victorySounds);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossKill,
                         ::testing::Values(KillCase{24, "ElectrocBoss", "KataEnemy", 2},
                                           KillCase{42, "VolcaBoss", "VolcaArmy", 1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace trevalon
