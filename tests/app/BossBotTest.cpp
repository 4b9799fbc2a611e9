// The autoplay player against the bosses: it sees the warning lines a throw will take and loses sight
// of a boss faded into smoke, and it wins the Darcsho, Electroc, Night Mastor and Volca fights from a
// save with the upgrades of docs/balance.md.
#include <gtest/gtest.h>

#include <string>

#include "app/BotSight.h"
#include "app/LevelTrace.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

TEST(BossBotSight, AWarningLineIsSeenAsTheBoxItCoversAndAFadedBossIsNotSeen) {
  Engine engine;
  HeadlessHost host;
  engine.setHost(&host);
  GameObject* camera = engine.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->addComponent<Camera>();
  GameObject* boss = engine.createObject("Boss");
  boss->setTag("DarcshoBoss");
  boss->setPosition(Vec3{-2, 0, 0});
  auto* look = boss->addComponent<SpriteRenderer>("Circle");
  // A line in its object's own space: from 1 to 5 along the object's x, which is turned to point up.
  GameObject* line = engine.createObject("KnifeLine");
  line->setTag("AttackWarning");
  line->setPosition(Vec3{2, 0, 0});
  line->setRotation(90);
  auto* drawn = line->addComponent<LineRenderer>();
  drawn->useWorldSpace = false;
  drawn->positions = {{1, 0, 0}, {5, 0, 0}};
  drawn->width = 0.1f;
  engine.frame();

  const BotSight nothingBefore;
  BotSight sight = lookAtLevel(engine, &nothingBefore, 1.0f / 35);
  ASSERT_EQ(sight.threats.size(), 2u);
  const SeenObject& warning = sight.threats[1];
  EXPECT_NEAR(warning.position.x, 2, 1e-4);
  EXPECT_NEAR(warning.position.y, 3, 1e-4);
  EXPECT_NEAR(clearance(warning, {2.5f, 3}), 0.45f, 1e-3) << "beside the line";
  EXPECT_NEAR(clearance(warning, {2, 6}), 1, 1e-3) << "past its end";
  EXPECT_EQ(sight.newcomers.size(), 1u) << "a warning comes out of a boss: no enemy walks in after it";

  look->color.a = 20;  // faded into its smoke
  sight = lookAtLevel(engine, nullptr, 1.0f / 35);
  ASSERT_EQ(sight.threats.size(), 1u);
  EXPECT_TRUE(sight.prey.empty());
}

// From a save with the upgrades of docs/balance.md, those the level's winning script is played with.
class BossBot : public ::testing::TestWithParam<int> {};

TEST_P(BossBot, WinsTheFightWithoutGoingDown) {
  const int level = GetParam();
  testing::ScratchFolder scratch;
  const auto trace = scratch / "trace.jsonl";
  const auto r = testing::runTrevalon(
      "sim --bot --level " + std::to_string(level) + " " + testing::scriptSave(level, scratch) +
          " --seconds 200 --until active=VictoryPanel --trace '" + trace.string() + "'",
      scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lines = testing::readFile(trace);
  EXPECT_NE(lines.find(R"("ev":"active","name":"VictoryPanel","active":true)"), std::string::npos);
  EXPECT_EQ(lines.find(R"("name":"playerdead")"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Fights, BossBot, ::testing::Values(18, 24, 30, 42),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace trevalon
