/*
 * Checks how the time away from the game is measured and turned into limits and a starting coin
 * amount. Sessions are simulated by building a new engine at a chosen wall-clock time and copying
 * the stored entries of the previous one into it. A test that spans two sessions therefore saves
 * the date, calls close and opens again at another time. The last two tests call plain functions
 * and need no engine.
 */
#include "home/TimeMaster.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/Engine.h"

namespace trevalon {
namespace {

constexpr LocalTicks kMorning = 638'480'000'000'000'000;  // a moment in 2024

// The home screen opened at a wall-clock moment, with what the last session stored.
class OfflineTimeTest : public ::testing::Test {
 protected:
  // Replaces the engine, so a TimeMaster returned by an earlier call is gone afterwards. The
  // stored entries go in before the component is added, so that it finds them from its start.
  TimeMaster& open(LocalTicks now) {
    EngineConfig config;
    config.wallClockStart = now;
    engine = std::make_unique<Engine>(std::move(config));
    for (const auto& [key, value] : saved) {
      if (const int* n = std::get_if<int>(&value))
        engine->prefs().setInt(key, *n);
      else
        engine->prefs().setString(key, std::get<std::string>(value));
    }
    GameObject* home = engine->createObject("HomeUIManager");
    return *home->addComponent<TimeMaster>();
  }
  // Copies the entries for the next open; the engine itself stays until that call replaces it.
  void close() { saved = engine->prefs().sortedEntries(); }

  std::map<std::string, StoredValue> saved;
  std::unique_ptr<Engine> engine;
};

TEST_F(OfflineTimeTest, CountsTheSecondsSinceTheMeterWasEmptied) {
  TimeMaster& first = open(kMorning);
  EXPECT_EQ(TimeMaster::instance.get(), &first);
  EXPECT_EQ(first.savelocation, "lastSavedDate1");
  first.SaveDate();
  EXPECT_FLOAT_EQ(first.CheckDate(), 0);
  close();

  TimeMaster& later = open(kMorning + 3'600 * kWallTicksPerSecond);
  EXPECT_EQ(TimeMaster::instance.get(), &later);
  EXPECT_FLOAT_EQ(later.CheckDate(), 3'600);
  EXPECT_EQ(later.currentDate, fromTicks(kMorning + 3'600 * kWallTicksPerSecond));
}

TEST_F(OfflineTimeTest, MissingOrDamagedEntryCountsFromYearOne) {
  for (const char* stored : {"", "yesterday", "12 34", "99999999999999999999999"}) {
    // The empty row stands for a missing entry and has to come first, because the values written
    // by later rows stay in the map.
    if (*stored) saved["lastSavedDate1"] = std::string(stored);
    const float elapsed = open(kMorning).CheckDate();
    EXPECT_FLOAT_EQ(elapsed, static_cast<float>((kMorning - 1) / kWallTicksPerSecond)) << stored;
  }
}

TEST_F(OfflineTimeTest, MomentAheadOfTheClockCountsAsNothingYet) {
  // The date is saved one day ahead of the later clock, so a plain subtraction would give -86,400
  // seconds; the result must stop at 0.
  open(kMorning + 86'400 * kWallTicksPerSecond).SaveDate();
  close();
  EXPECT_FLOAT_EQ(open(kMorning).CheckDate(), 0);
}

TEST(OfflineTimeLimits, FollowTheLevelReached) {
  const struct {
    int level, coinLimit, reward;
  } cases[] = {{0, 200, 100},   {1, 200, 100},   {15, 200, 100},  {16, 400, 150}, {25, 400, 150},
               {26, 1000, 200}, {35, 1000, 200}, {36, 1000, 250}, {49, 1000, 250}};
  for (const auto& c : cases) {
    const OfflineCoinLimits limits = offlineCoinLimits(c.level);
    EXPECT_EQ(limits.coinLimit, c.coinLimit) << c.level;
    EXPECT_EQ(limits.rewardeCoinLimit, c.reward) << c.level;
  }
}

TEST(OfflineTimeLimits, StartAmountIsWholeSecondsInFives) {
  const struct {
    float timer;
    int coins;
  } cases[] = {{0, 0}, {4.99f, 0}, {7.2f, 5}, {10, 10}, {-3, 0}, {6.4e10f, 2'147'483'645}};
  for (const auto& c : cases) EXPECT_EQ(offlineCoinsAtStart(c.timer), c.coins) << c.timer;
}

}  // namespace
}  // namespace trevalon
