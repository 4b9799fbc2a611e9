/*
 * Runs the energy manager in a small hand-built home scene and checks how stored energy and due
 * times turn into a balance, a countdown text and new stored values. A test seeds the saved map,
 * opens the scene at a chosen wall-clock moment, then spends energy or runs frames. Opening builds
 * a fresh engine from that map, so a second open() plays the part of a later start. Without
 * close() in between, what the last run stored is not carried over.
 */
#include "home/energyManageer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/LocalDateTime.h"
#include "engine/Engine.h"
#include "home/DateText.h"

namespace trevalon {
namespace {

constexpr LocalDateTime kNoon{2024, 3, 7, 12, 0, 0};
const LocalTicks kNoonTicks = toTicks(kNoon);
constexpr int kFramesPerSecond = 35;  // the headless frame is exactly 1/35 s

LocalTicks seconds(double s) {
  // The cast drops any part of a tick. A negative argument is allowed and, subtracted from a
  // moment, gives a later one.
  return static_cast<LocalTicks>(s * kWallTicksPerSecond);
}
std::string dateText(LocalTicks ticks) {
  return formatDateText(fromTicks(ticks));
}

// The home screen's energy manager (cap 50, one energy every 10 s), opened at a wall-clock moment
// with what the last session stored; close() keeps the store for the next open().
class EnergyTest : public ::testing::Test {
 protected:
  // Runs one frame before returning, so the catch-up for the closed time is already done when a
  // test looks. The returned manager and the text pointers belong to this engine and are invalid
  // after the next open().
  energyManageer& open(LocalTicks now, int increase = 1) {
    EngineConfig config;
    config.wallClockStart = now;
    engine = std::make_unique<Engine>(std::move(config));
    for (const auto& [key, value] : saved) {
      if (const int* n = std::get_if<int>(&value))
        engine->prefs().setInt(key, *n);
      else
        engine->prefs().setString(key, std::get<std::string>(value));
    }
    // The texts, cap and step are set after addComponent, so the manager may rely on them only
    // once the scene is built.
    engine->scenes().add({-1, "HomeScene", [this, increase](Engine& e) {
                            GameObject* home = e.createObject("HomeUIManager");
                            energy = e.createObject("AddEnergyText", home)->addComponent<ui::Text>();
                            timer = e.createObject("EnergyTimerText", home)->addComponent<ui::Text>();
                            manager = home->addComponent<energyManageer>();
                            manager->textEnergy = energy;
                            manager->textTimer = timer;
                            manager->maxEnergy = 50;
                            manager->increaseNumberEnergy = increase;
                          }});
    engine->loadScene("HomeScene");
    engine->frame();
    return *manager;
  }
  void close() { saved = engine->prefs().sortedEntries(); }
  void runSeconds(double s) {
    // The frame count is rounded down: 4.9 s is 171 frames (171.5 cut), a little less than the
    // time asked for.
    for (int i = 0; i < static_cast<int>(s * kFramesPerSecond); ++i) engine->frame();
  }
  LocalTicks now() const { return engine->wallClock().now(); }
  int stored() const { return engine->prefs().getInt("PlayerEnergy"); }
  // Changes only the map, so it takes effect at the next open(), not in a running engine.
  void store(int energyValue, std::string next, std::string last) {
    saved["PlayerEnergy"] = energyValue;
    saved["nextEnergyTime"] = std::move(next);
    saved["LastAddedTime"] = std::move(last);
  }

  std::map<std::string, StoredValue> saved;
  std::unique_ptr<Engine> engine;
  energyManageer* manager = nullptr;
  ui::Text* energy = nullptr;
  ui::Text* timer = nullptr;
};

TEST_F(EnergyTest, AtTheCapTheRoutineEndsAtOnce) {
  store(50, "", "");
  energyManageer& m = open(kNoonTicks);
  EXPECT_EQ(energyManageer::instance.get(), &m);
  EXPECT_FALSE(m.Restoring);
  EXPECT_EQ(timer->text(), " ");
  EXPECT_EQ(energy->text(), "50");
}

TEST_F(EnergyTest, CatchesUpTheTimeTheGameWasClosed) {
  // Due times and the last addition relative to the moment the home screen opens.
  const struct {
    const char* name;
    int energy;
    // Seconds before the opening; a negative value lies ahead, so -8 means due in 8 s.
    double dueAgo, lastAddedAgo;
    int increase;
    int expected;
    const char* timerText;
  } cases[] = {
      {"five periods", 10, 45, 60, 1, 15, " 00 : 04"},
      {"not yet due", 10, -8, 60, 1, 10, " 00 : 07"},
      {"stops at the cap", 45, 3600, 3700, 1, 50, " "},
      {"last step may pass the cap", 48, 3600, 3700, 3, 51, " "},
      {"later addition moves the base", 10, 45, 20, 1, 13, " 00 : 09"},
  };
  // In the first row additions fall due 45, 35, 25, 15 and 5 s ago, giving 15 with the next 5 s
  // ahead. In the last row the first addition is due, but the next period counts from the later
  // stored addition 20 s ago: due again 10 s ago and now, so 13. With a step of 3, 48 is still
  // below the cap and becomes 51.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.energy, dateText(kNoonTicks - seconds(c.dueAgo)), dateText(kNoonTicks - seconds(c.lastAddedAgo)));
    energyManageer& m = open(kNoonTicks, c.increase);
    EXPECT_EQ(m.totalEnergy, c.expected);
    EXPECT_EQ(stored(), c.expected);
    EXPECT_EQ(energy->text(), std::to_string(c.expected));
    EXPECT_EQ(timer->text(), c.timerText);
  }
}

TEST_F(EnergyTest, SpendingAtTheCapStartsTheNextPeriod) {
  store(50, "", "");
  energyManageer& m = open(kNoonTicks);
  // One use costs 5, which takes the balance below the cap and so starts a 10 s period.
  m.UseEnergy();
  EXPECT_EQ(m.totalEnergy, 45);
  EXPECT_EQ(stored(), 45);
  EXPECT_EQ(energy->text(), "45");
  EXPECT_EQ(timer->text(), " 00 : 09");
  EXPECT_TRUE(m.Restoring);

  runSeconds(5);
  EXPECT_EQ(timer->text(), " 00 : 04");
  // Together with the 5 s above this is just short of the period, so nothing may be added yet; the
  // next 0.2 s crosses it.
  runSeconds(4.9);
  EXPECT_EQ(timer->text(), " 00 : 00");
  EXPECT_EQ(m.totalEnergy, 45);
  runSeconds(0.2);
  EXPECT_EQ(m.totalEnergy, 46);
  EXPECT_EQ(energy->text(), "46");
  // Compared as text because the stored form holds whole seconds only.
  EXPECT_EQ(engine->prefs().getString("nextEnergyTime"), dateText(m.nextEnergyTime));
}

TEST_F(EnergyTest, RegeneratesAcrossAClosedGame) {
  store(50, "", "");
  open(kNoonTicks).UseEnergy();
  engine->frame();
  close();
  // The level and the closed game take 35 s: three periods have passed.
  energyManageer& m = open(kNoonTicks + seconds(35));
  // Additions fall due about 10, 20 and 30 s after the spending, so 45 becomes 48, and the one at
  // 40 s is still 5 s away.
  EXPECT_EQ(m.totalEnergy, 48);
  EXPECT_EQ(timer->text(), " 00 : 04");
}

TEST_F(EnergyTest, SpendingWhileRestoringKeepsTheDueTime) {
  store(30, dateText(kNoonTicks + seconds(6)), dateText(kNoonTicks - seconds(4)));
  energyManageer& m = open(kNoonTicks);
  const LocalTicks due = m.nextEnergyTime;
  // Restarting the period here would cost the player the 4 s already waited, so the due time must
  // stay.
  m.UseEnergy();
  EXPECT_EQ(m.totalEnergy, 25);
  EXPECT_EQ(m.nextEnergyTime, due);
  EXPECT_EQ(timer->text(), " 00 : 05");
}

TEST_F(EnergyTest, SpendingIsStoredAboveTheCapAndRefusedBelowTheCost) {
  store(100, "", "");  // advert energy is not capped
  energyManageer& m = open(kNoonTicks);
  m.UseEnergy();
  EXPECT_EQ(stored(), 95);
  EXPECT_EQ(energy->text(), "95");
  EXPECT_EQ(timer->text(), " ");

  // Both balances are below the cost of 5, so the use must be refused and not push the energy
  // below zero.
  for (int balance : {0, 4}) {
    m.totalEnergy = balance;
    m.UseEnergy();
    EXPECT_EQ(m.totalEnergy, balance);
  }
}

TEST_F(EnergyTest, WritesTheDateTimesInOneFixedForm) {
  // The two texts use different forms, day first with dots and year first with slashes; opening
  // alone must rewrite both.
  store(10, "07.03.2024 12:00:05", "2024/03/07 11:59:50");
  energyManageer& m = open(kNoonTicks);
  EXPECT_EQ(m.nextEnergyTime, kNoonTicks + seconds(5));
  EXPECT_EQ(m.lastAddedTime, kNoonTicks - seconds(10));
  EXPECT_EQ(engine->prefs().getString("nextEnergyTime"), "2024-03-07 12:00:05");
  EXPECT_EQ(engine->prefs().getString("LastAddedTime"), "2024-03-07 11:59:50");
}

TEST_F(EnergyTest, UnreadableStoredTimesReadAsNow) {
  // The slashed date is a valid calendar date but could be 7 March or 3 July, so it counts as
  // unreadable too.
  for (const char* text : {"", "garbage", "03/07/2024 12:00:00", "0001-01-01 00:00:00x"}) {
    SCOPED_TRACE(text);
    store(10, text, text);
    energyManageer& m = open(kNoonTicks);
    EXPECT_EQ(m.nextEnergyTime, now());
    EXPECT_EQ(m.lastAddedTime, now());
    runSeconds(0.5);  // due at once: one energy, the next a full period later
    EXPECT_EQ(m.totalEnergy, 11);
    EXPECT_EQ(timer->text(), " 00 : 09");
  }
}

TEST_F(EnergyTest, TimesAheadOfTheClockNeitherFreezeNorFlood) {
  // Saved, then the device clock was turned back a year.
  store(10, dateText(kNoonTicks + seconds(365.0 * 86'400)), dateText(kNoonTicks + seconds(365.0 * 86'400)));
  energyManageer& m = open(kNoonTicks);
  // A due time a year ahead is replaced by one full period: no energy is given at once, and the
  // wait is 10 s, not a year.
  EXPECT_EQ(m.totalEnergy, 10);
  EXPECT_EQ(timer->text(), " 00 : 09");
  runSeconds(10.1);
  EXPECT_EQ(m.totalEnergy, 11);
  // A second period shows that the regular rhythm goes on after the correction.
  runSeconds(10);
  EXPECT_EQ(m.totalEnergy, 12);
}

TEST_F(EnergyTest, NegativeStoredEnergyReadsAsNone) {
  store(-40, "", "");
  energyManageer& m = open(kNoonTicks);
  EXPECT_EQ(m.totalEnergy, 0);
  // The corrected value is also written back, so the next start does not meet the negative one
  // again.
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(energy->text(), "0");
}

}  // namespace
}  // namespace trevalon
