// The Volca fight as its trace tells it, played through the binary with the level's winning script:
// the boss made at 1.5 s and set up at 2.5 s, introduced at 4 s, patrolling from 5 s, a volley every
// 12 s from 8 s (its marks for 1.5 s, then the beams out for 6 s), and after the killing blow the
// army's end and the victory steps, the panel coming from the walk through the gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::isEvent;
using testing::isHidden;
using testing::isShown;
using testing::timesOf;
using Json = nlohmann::json;

constexpr double kFrame = 1.0 / 35;
// A timer's work shows in the trace in the frame it falls due or the next one.
constexpr double kSlack = 2.5 * kFrame;
constexpr double kStep = 1.5 * kFrame;
// The volleys' timer is the last of a chain (the boss's making, its set-up, its patrol's start, the
// patrol's own start in the frame after), each link up to a frame late.
constexpr double kChain = 4.5 * kFrame;

TEST(VolcaFight, TheTraceOfAWonFightFollowsTheBossTimers) {
  testing::ScratchFolder scratch;
  const auto run = testing::playLevel(42, 7, scratch, testing::scriptSave(42, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const Json* made = run.first(isEvent("create", "VolcaBoss"));
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR((*made)["t"].get<double>(), 1.5, kSlack) << "the boss is made";
  const Json* setUp = run.first([](const Json& e) { return e["ev"] == "text" && e["text"] == "15K"; });
  ASSERT_NE(setUp, nullptr);
  EXPECT_NEAR((*setUp)["t"].get<double>(), 2.5, kSlack) << "its health written at its set-up";
  const Json* panel = run.first(isShown("BossInfoPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR((*panel)["t"].get<double>(), 4, kSlack) << "the boss info panel";

  const Json* death = run.first(isEvent("destroy", "VolcaBoss"));
  ASSERT_NE(death, nullptr) << "the boss was not cut down";
  const double killed = (*death)["t"];
  ASSERT_GT(killed, 28) << "the fight should show two volleys before the boss falls";

  // Every volley that started before the death: marked at its start, the beams out 1.5 s later
  // (the boss's core glows while they are out), both gone 6 s after that. The first starts 8 s in,
  // at the end of the chain of timers; each later one 12 s after the one before.
  const auto marked = timesOf(run, isShown("VolcaWarning")),
             unmarked = timesOf(run, isHidden("VolcaWarning"));
  const auto glowing = timesOf(run, isShown("VolcaGlow")), cooled = timesOf(run, isHidden("VolcaGlow"));
  ASSERT_FALSE(marked.empty());
  EXPECT_NEAR(marked[0], 8, kChain);
  int volleys = 0;
  for (double start = marked[0]; start < killed; start += 12, ++volleys) {
    SCOPED_TRACE("volley at " + std::to_string(start));
    const size_t k = static_cast<size_t>(volleys);
    ASSERT_GT(marked.size(), k);
    EXPECT_NEAR(marked[k], start, kFrame);
    if (start + 1.5 > killed) break;
    ASSERT_GT(glowing.size(), k);
    EXPECT_NEAR(glowing[k], start + 1.5, kStep);
    if (start + 7.5 > killed) break;
    ASSERT_GT(cooled.size(), k);
    ASSERT_GT(unmarked.size(), k);
    EXPECT_NEAR(cooled[k], start + 7.5, kStep);
    EXPECT_NEAR(unmarked[k], start + 7.5, kStep);
  }
  EXPECT_GE(volleys, 2);

  // The killing blow: the kill is stored, the army goes with the boss, and the victory follows.
  const Json* stored = run.first(
      [](const Json& e) { return e["ev"] == "store" && e["key"] == "isVolkaBossDead" && e["value"] == 0; });
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ((*stored)["f"], (*death)["f"]);
  const Json* lastSoldier =
      run.last([](const Json& e) { return e["ev"] == "destroy" && e["tag"] == "VolcaArmy"; });
  ASSERT_NE(lastSoldier, nullptr);
  EXPECT_LE((*lastSoldier)["f"], (*death)["f"]);
  // The spawner is switched off at the death, so the steps are heard once, from the knife.
  for (const auto& [sound, after] : {std::pair{"victory", 1.0}, {"gatebroke", 2.0}, {"playerFly", 3.0}}) {
    EXPECT_EQ(run.count(isEvent("sound", sound)), 1u) << sound;
    const Json* first = run.first(isEvent("sound", sound));
    ASSERT_NE(first, nullptr) << sound;
    EXPECT_NEAR((*first)["t"].get<double>() - killed, after, kSlack) << sound;
  }
  const Json* victoryPanel = run.first(isShown("VictoryPanel"));
  ASSERT_NE(victoryPanel, nullptr);
  EXPECT_NEAR((*victoryPanel)["t"].get<double>() - killed, 7, kSlack) << "the walk's panel step: 3 s + 4 s";
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u);
}

}  // namespace
}  // namespace trevalon
