// The boss fights as the trace of a scripted fight through the built game shows them: the arrival,
// the first two attack cycles at their times (game time), the boss's death and the victory steps.
#include <gtest/gtest.h>

#include <vector>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isHidden;
using testing::isShown;
using testing::LevelRun;
using testing::playLevel;
using testing::ScratchFolder;
using testing::timesOf;

constexpr double kFrame = 1.0 / 35;

// The victory steps after the frame whose won check first holds (or the killing blow, `fromWalk`:
// the walk to the gate then opens the panel, 7 s after it).
void expectVictorySteps(const LevelRun& run, double from, bool fromWalk) {
  const auto at = [&](const char* sound) {
    const json* e = run.first(isEvent("sound", sound));
    return e ? (*e)["t"].get<double>() : -1.0;
  };
  EXPECT_NEAR(at("victory"), from + 1, 2 * kFrame);
  EXPECT_NEAR(at("gatebroke"), from + 2, 2 * kFrame);
  EXPECT_NEAR(at("playerFly"), from + 3, 2 * kFrame);
  const json* panel = run.first(isShown("VictoryPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR((*panel)["t"].get<double>(), from + (fromWalk ? 7 : 4), 3 * kFrame);
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u);
}

TEST(BossTimeline, DarcshoDropsVanishesAndReappearsEveryFifteenAndAHalfSeconds) {
  ScratchFolder scratch;
  const LevelRun run = playLevel(18, 7, scratch, testing::scriptSave(18, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  // Four shades from the spawner, one every 4 s from the start.
  const auto shades = timesOf(run, isEvent("create", "DarcshoArmy"));
  ASSERT_GE(shades.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(shades[i], 4.0 * i, 2 * kFrame);

  const auto boss = timesOf(run, isEvent("create", "DarcshoBoss"));
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_NEAR(boss[0], 5, 2 * kFrame);
  const json* panel = run.first(isShown("BossInfoPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR((*panel)["t"].get<double>(), 6.5, 2 * kFrame);

  // The cycle counts from the level's start: a group just after 8 s, smoke as it vanishes just after
  // 10.5 s and again where it comes back at 15.5 s, which starts the count over.
  const auto groups = timesOf(run, isEvent("create", "DarcshoArmyGroup"));
  const auto smoke = timesOf(run, isEvent("create", "DarkSmoke"));
  ASSERT_GE(groups.size(), 2u);
  ASSERT_GE(smoke.size(), 4u);
  EXPECT_NEAR(groups[0], 8, 2 * kFrame);
  EXPECT_NEAR(smoke[0], 10.5, 2 * kFrame);
  EXPECT_NEAR(smoke[1], 15.5, 2 * kFrame);
  const double second = smoke[1];
  EXPECT_NEAR(groups[1], second + 8, 2 * kFrame);
  EXPECT_NEAR(smoke[2], second + 10.5, 2 * kFrame);
  EXPECT_NEAR(smoke[3], second + 15.5, 2 * kFrame);
  for (double puff : smoke) {
    const auto gone = timesOf(run, [&](const json& e) {
      return e["ev"] == "destroy" && e["name"] == "DarkSmoke" && e["t"].get<double>() > puff;
    });
    ASSERT_FALSE(gone.empty());
    EXPECT_NEAR(gone.front(), puff + 2, 2 * kFrame) << "each puff goes";
  }

  // Its death clears its army; the spawner's won check holds the next frame and ends the level.
  const json* death = run.first(isEvent("destroy", "DarcshoBoss"));
  ASSERT_NE(death, nullptr);
  const double dies = (*death)["t"].get<double>();
  const json* flag = run.first(
      [](const json& e) { return e["ev"] == "store" && e["key"] == "isDarcshowDead" && e["value"] == 0; });
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ((*flag)["f"], (*death)["f"]);
  EXPECT_TRUE(timesOf(run, [&](const json& e) {
                return e["ev"] == "create" && e["tag"] == "DarcshoArmy" && e["t"].get<double>() > dies;
              }).empty());
  expectVictorySteps(run, dies + kFrame, false);
}

TEST(BossTimeline, NightMastorLoadsForThreeSecondsAndThrowsEveryTwelve) {
  ScratchFolder scratch;
  const LevelRun run = playLevel(30, 7, scratch, testing::scriptSave(30, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const json* shown = run.first(isShown("NightMastor"));
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR((*shown)["t"].get<double>(), 2, 2 * kFrame);
  const json* panel = run.first(isShown("BossInfoPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR((*panel)["t"].get<double>(), 4, 2 * kFrame);
  // The army 2 s after the boss and every 4 s.
  const auto army = timesOf(run, isEvent("create", "NightMastorArmy"));
  ASSERT_GE(army.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(army[i], 4.0 + 4 * i, 2 * kFrame);

  // Patrol from 5 s; the first throw's loading (the lines and the knives out) 4 s later, its knives
  // thrown at 12 s and put away at 14 s; then every 12 s. Each step of the chain from the spawner to
  // the knives takes its frame (the patrol's start, the repeating call, the animator's change of
  // state), so the knives follow the timeline three frames late, to within a frame (the finger's lifts to
  // grip again slow a frame now and then).
  const auto aimShown = timesOf(run, isShown("KnifeAim"));
  const auto aimHidden = timesOf(run, isHidden("KnifeAim"));
  const auto knivesShown = timesOf(run, isShown("Knives"));
  const auto knivesHidden = timesOf(run, isHidden("Knives"));
  ASSERT_GE(aimShown.size(), 2u);
  ASSERT_GE(aimHidden.size(), 2u);
  ASSERT_GE(knivesHidden.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double loading = 9 + 12 * i;
    EXPECT_NEAR(aimShown[i], loading + 3 * kFrame, kFrame);
    EXPECT_NEAR(knivesShown[i], loading + 3 * kFrame, kFrame);
    EXPECT_NEAR(aimHidden[i], loading + 3 + 3 * kFrame, kFrame);
    EXPECT_NEAR(knivesHidden[i], loading + 5 + kFrame, 2 * kFrame);
  }

  const json* death = run.first(isEvent("destroy", "NightMastor"));
  ASSERT_NE(death, nullptr);
  const double dies = (*death)["t"].get<double>();
  EXPECT_EQ(run.count(isEvent("sound", "victory")), 1u) << "one death, one victory";
  expectVictorySteps(run, dies, true);
}

}  // namespace
}  // namespace trevalon
