// Level 12 played through the binary with its winning script: once the progress bar brings Sooter
// in, his fists fire a pair of shots every 5 s at the hero, each gone 3 s later, and his death takes
// the shots in flight with it.
#include <gtest/gtest.h>

#include <vector>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isShown;
using testing::playLevel;
using testing::ScratchFolder;

TEST(SooterShots, PairsEveryFiveSecondsFromThreeAndAHalfSecondsAfterHeComesAndNoneAfterHisDeath) {
  ScratchFolder scratch;
  const auto run = playLevel(12, 7, scratch, testing::scriptSave(12, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const json* arrives = run.first(isShown("SooterBoss"));
  const json* dies = run.first(
      [](const json& e) { return e["ev"] == "store" && e["key"] == "isSooterBossDead" && e["value"] == 0; });
  ASSERT_NE(arrives, nullptr);
  ASSERT_NE(dies, nullptr);
  const double from = (*arrives)["t"].get<double>(), until = (*dies)["t"].get<double>();

  std::vector<double> shots;
  for (const auto& e : run.events)
    if (isEvent("create", "SooterLaser")(e)) shots.push_back(e["t"].get<double>());
  // Both fists fire at once: two shots at each moment.
  ASSERT_GE(shots.size(), 8u);
  for (size_t i = 0; i + 1 < shots.size(); i += 2) EXPECT_DOUBLE_EQ(shots[i], shots[i + 1]);
  EXPECT_NEAR(shots[0] - from, 3.5, 0.1);
  EXPECT_NEAR(shots[2] - from, 4.0, 0.15);
  EXPECT_NEAR(shots[4] - shots[0], 5, 0.1) << "the next pair a cycle later";
  EXPECT_LT(shots.back(), until);

  // Each goes 3 s after it came, or with Sooter.
  size_t gone = 0;
  for (const auto& e : run.events) {
    if (!isEvent("destroy", "SooterLaser")(e)) continue;
    const double at = e["t"].get<double>();
    const bool expired =
        std::any_of(shots.begin(), shots.end(), [&](double s) { return std::abs(at - s - 3) < 0.05; });
    EXPECT_TRUE(expired || std::abs(at - until) < 0.05) << "a shot went at " << at;
    ++gone;
  }
  EXPECT_EQ(gone, shots.size());
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u) << "the script steps out of every shot's way";
}

}  // namespace
}  // namespace trevalon
