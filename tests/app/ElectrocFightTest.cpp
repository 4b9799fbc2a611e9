// The Electroc fight as its trace tells it, played through the binary with the level's winning
// script: the boss info panel at 3 s, the entry's end at 4.5 s, a volley every 8 s from 7.5 s (the
// mark of its pair for 2 s, then the pair for 3 s: straight, crossing, straight, ...), and after the
// killing blow the army's end and the victory steps, each heard twice a frame apart.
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
// Timers count from the boss's start, in the level's first frame; a timer's work shows in the trace
// in the frame it falls due, and what the boss's frame update does with it in the next one.
constexpr double kSlack = 3.5 * kFrame;

TEST(ElectrocFight, TheTraceOfAWonFightFollowsTheBossTimers) {
  testing::ScratchFolder scratch;
  const auto run = testing::playLevel(24, 7, scratch, testing::scriptSave(24, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const Json* panel = run.first(isShown("BossInfoPanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NEAR((*panel)["t"].get<double>(), 3, kSlack) << "the boss info panel";
  const Json* entryOver = run.first(isShown("LeftBeam"));
  ASSERT_NE(entryOver, nullptr);
  EXPECT_NEAR((*entryOver)["t"].get<double>(), 4.5, kSlack) << "the end of the entry";
  const Json* coil = run.first(isEvent("destroy", "LeftCoil"));
  ASSERT_NE(coil, nullptr);
  EXPECT_EQ((*coil)["f"], (*entryOver)["f"]) << "the entry's coils go as the beams come";

  const Json* death = run.first(isEvent("destroy", "Electroc"));
  ASSERT_NE(death, nullptr) << "the boss was not cut down";
  const double killed = (*death)["t"];
  ASSERT_GT(killed, 21) << "the fight should show two volleys before the boss falls";

  // Every volley that started before the death: its mark, then its pair; never the other pair.
  const struct {
    std::string mark, strike;
  } pairs[] = {{"StraightWarning", "LeftBeamStrike"}, {"CrossWarning", "CrossLeftBeamStrike"}};
  int volleys = 0;
  for (double start = 7.5; start + 2 < killed; start += 8, ++volleys) {
    SCOPED_TRACE("volley at " + std::to_string(start));
    const auto& pair = pairs[volleys % 2];
    const auto& other = pairs[(volleys + 1) % 2];
    const size_t k = static_cast<size_t>(volleys / 2);
    const auto marked = timesOf(run, isShown(pair.mark)), unmarked = timesOf(run, isHidden(pair.mark));
    ASSERT_GT(marked.size(), k);
    ASSERT_GT(unmarked.size(), k);
    EXPECT_NEAR(marked[k], start, kSlack);
    EXPECT_NEAR(unmarked[k], start + 2, kSlack);
    const auto fired = timesOf(run, isShown(pair.strike));
    ASSERT_GT(fired.size(), k);
    EXPECT_NEAR(fired[k], start + 2, kSlack);
    if (start + 5 < killed) {
      const auto stopped = timesOf(run, isHidden(pair.strike));
      ASSERT_GT(stopped.size(), k);
      EXPECT_NEAR(stopped[k], start + 5, kSlack);
    }
    for (double t : timesOf(run, isShown(other.strike)))
      EXPECT_FALSE(t > start && t < start + 5) << "the other pair fired at " << t;
  }
  EXPECT_GE(volleys, 2);

  // The killing blow: the kill is stored, the army goes with the boss, and the victory follows.
  const Json* stored = run.first([](const Json& e) {
    return e["ev"] == "store" && e["key"] == "isElectrocBossDead" && e["value"] == 0;
  });
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ((*stored)["f"], (*death)["f"]);
  const Json* lastKata =
      run.last([](const Json& e) { return e["ev"] == "destroy" && e["tag"] == "KataEnemy"; });
  ASSERT_NE(lastKata, nullptr);
  EXPECT_LE((*lastKata)["f"], (*death)["f"]);
  for (const auto& [sound, after] : {std::pair{"victory", 1.0}, {"gatebroke", 2.0}, {"playerFly", 3.0}}) {
    std::vector<int> frames;
    for (const auto& e : run.events)
      if (e["ev"] == "sound" && e["name"] == sound) frames.push_back(e["f"]);
    ASSERT_EQ(frames.size(), 2u) << sound << ": from the knife and from the spawner";
    EXPECT_EQ(frames[1], frames[0] + 1) << sound;
    const Json* first = run.first(isEvent("sound", sound));
    EXPECT_NEAR((*first)["t"].get<double>() - killed, after, kSlack) << sound;
  }
  const Json* victoryPanel = run.first(isShown("VictoryPanel"));
  ASSERT_NE(victoryPanel, nullptr);
  EXPECT_NEAR((*victoryPanel)["t"].get<double>() - killed, 4, kSlack);
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u);
}

}  // namespace
}  // namespace trevalon
