// What dying enemies leave, played through `trevalon sim`: a knife enemy drops the hero's child knife,
// which a knife of the rings collects into the outer ring (a new glowing knife for 1.3 s), and the
// ones still lying about are drawn to the hero once the field is clear; a power enemy leaves a power
// ball whose pickup turns both rings 500 degrees a second faster for 5 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isShown;
using testing::LevelRun;
using testing::SceneDump;
using testing::ScratchFolder;

constexpr double kFrame = 1.0 / 35;

bool destroyed(const json& e, const std::string& name) {
  return e["ev"] == "destroy" && e["name"] == name;
}
bool created(const json& e, const std::string& name) {
  return e["ev"] == "create" && e["name"] == name;
}

std::vector<const json*> all(const LevelRun& run, const std::function<bool(const json&)>& match) {
  std::vector<const json*> found;
  for (const auto& e : run.events)
    if (match(e)) found.push_back(&e);
  return found;
}
bool inFrame(const LevelRun& run, const json* at, const std::function<bool(const json&)>& match) {
  for (const auto& e : run.events)
    if (e["f"] == (*at)["f"] && match(e)) return true;
  return false;
}

// Level 17's winning script kills its six knife enemies among the chasers.
TEST(KnifeDrops, AKnifeEnemysChildKnifeGrowsTheOuterRingAndTheLastOnesAreRecalled) {
  ScratchFolder scratch;
  const LevelRun run = testing::playLevel(17, 7, scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  ASSERT_NE(run.first(isShown("VictoryPanel")), nullptr);

  const auto kills = all(run, [](const json& e) { return destroyed(e, "KnifeEnemy"); });
  const auto drops = all(run, [](const json& e) { return created(e, "NinjaChildKnife"); });
  const auto collects = all(run, [](const json& e) { return destroyed(e, "NinjaChildKnife"); });
  ASSERT_GE(kills.size(), 2u);
  EXPECT_EQ(drops.size(), kills.size()) << "one child knife a knife enemy";
  for (const json* kill : kills)
    EXPECT_TRUE(inFrame(run, kill, [](const json& e) { return created(e, "NinjaChildKnife"); }))
        << "frame " << (*kill)["f"];
  for (const json* drop : drops) EXPECT_EQ((*drop)["tag"], "ChildKnife");

  // Every child knife is collected, and each collect adds a knife to the ring.
  ASSERT_EQ(collects.size(), drops.size());
  ASSERT_FALSE(collects.empty());
  for (const json* collect : collects)
    EXPECT_TRUE(inFrame(run, collect, [](const json& e) { return created(e, "Knife"); }))
        << "frame " << (*collect)["f"];
  const size_t ringKnives = all(run, [](const json& e) { return created(e, "Knife"); }).size();
  EXPECT_EQ(ringKnives, 12 + collects.size()) << "six a ring at the start, one more a child knife";

  // The new knife glows for 1.3 s.
  const json* firstCollect = collects.front();
  ASSERT_TRUE(inFrame(run, firstCollect, isShown("Glow")));
  const json* glowEnds = nullptr;
  for (const auto& e : run.events)
    if (e["f"] > (*firstCollect)["f"] && e["ev"] == "active" && e["name"] == "Glow" && e["active"] == false) {
      glowEnds = &e;
      break;
    }
  ASSERT_NE(glowEnds, nullptr);
  EXPECT_NEAR((*glowEnds)["t"].get<double>() - (*firstCollect)["t"].get<double>(), 1.3, 2 * kFrame);

  // The last one lay where it fell until the field was clear; then the hero drew it in to the rings.
  const json* fieldClear = run.last([](const json& e) {
    return e["ev"] == "destroy" &&
           (e["tag"] == "Enamy" || e["tag"] == "RandomMoveEnemy" || e["tag"] == "PowerEnemy");
  });
  ASSERT_NE(fieldClear, nullptr);
  const json* lastCollect = collects.back();
  EXPECT_GT((*lastCollect)["f"], (*fieldClear)["f"]);
  EXPECT_LT((*drops.back())["f"], (*fieldClear)["f"]);
  EXPECT_LT((*lastCollect)["f"], (*run.first(isShown("VictoryPanel")))["f"]);
}

// The turn of a ring between two dumps one frame apart, in degrees (-180, 180].
double turnBetween(const SceneDump& a, const SceneDump& b, const std::string& ring) {
  const json* before = a.shownNamed(ring);
  const json* after = b.shownNamed(ring);
  if (!before || !after) return NAN;
  double d = std::fmod((*after)["rotation"].get<double>() - (*before)["rotation"].get<double>(), 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Level 5's winning script up to the power enemy's death (16.6 s, seed 7), then the finger carries
// the hero onto the ball it left, 1.1 units right of and 0.8 above the hero.
TEST(KnifeDrops, APowerEnemysBallSpeedsBothRingsUpFor5Seconds) {
  ScratchFolder scratch;
  const auto script =
      testing::inputScript(scratch, "power-ball", "17.2 move 555 1101\n", testing::levelScript(5), 16.7);
  // Dumps one frame apart, once just after the pickup and once just after its 5 s.
  const char* dumps[] = {"17.5", "17.53", "23.5", "23.53"};
  std::string args = "--level 5 --seed 7 --seconds 24 --input '" + script.string() + "'";
  for (const char* at : dumps)
    args += std::string(" --dump ") + at + "='" + (scratch / at).string() + ".json'";
  const LevelRun run = testing::simWithTrace(args, scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const json* enemyDies = run.first([](const json& e) { return destroyed(e, "PowerEnemy"); });
  ASSERT_NE(enemyDies, nullptr);
  ASSERT_TRUE(inFrame(run, enemyDies,
                      [](const json& e) { return created(e, "PowerBall") && e["tag"] == "PowerBall"; }));
  const json* pickup = run.first([](const json& e) { return destroyed(e, "PowerBall"); });
  ASSERT_NE(pickup, nullptr);
  EXPECT_TRUE(inFrame(run, pickup, isEvent("sound", "afterRevive")));
  EXPECT_TRUE(inFrame(run, pickup, isShown("PowerRing")));
  const json* ringGoes = run.first(
      [](const json& e) { return e["ev"] == "active" && e["name"] == "PowerRing" && e["active"] == false; });
  ASSERT_NE(ringGoes, nullptr);
  EXPECT_NEAR((*ringGoes)["t"].get<double>() - (*pickup)["t"].get<double>(), 5, 2 * kFrame);
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u);

  ASSERT_LT((*pickup)["u"].get<double>(), 17.5);
  ASSERT_GT((*ringGoes)["u"].get<double>(), 17.55);
  ASSERT_LT((*ringGoes)["u"].get<double>(), 23.5);
  const SceneDump fast1(scratch / "17.5.json"), fast2(scratch / "17.53.json");
  const SceneDump slow1(scratch / "23.5.json"), slow2(scratch / "23.53.json");
  // The finger is down: the clock runs at full speed, one frame is 1/35 s.
  EXPECT_NEAR(turnBetween(fast1, fast2, "Knifes"), 800 * kFrame, 0.01);
  EXPECT_NEAR(turnBetween(fast1, fast2, "InnerKnifeGroup"), -800 * kFrame, 0.01);
  EXPECT_NEAR(turnBetween(slow1, slow2, "Knifes"), 300 * kFrame, 0.01);
  EXPECT_NEAR(turnBetween(slow1, slow2, "InnerKnifeGroup"), -300 * kFrame, 0.01);
}

}  // namespace
}  // namespace trevalon
