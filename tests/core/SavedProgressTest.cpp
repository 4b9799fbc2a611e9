/*
 * Checks what a fresh game stores, which type each saved key has, and how dates are kept as text.
 * First-start values go through a KeyValueStore, where a write listener or plain reads show the
 * result. The key table supplies types and the default of a missing key. That default meets the
 * date code in one test: the text is parsed to an int64_t and then decoded with the zone's offset
 * in seconds.
 */
#include "core/SavedProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/LocalDateTime.h"
#include "engine/Store.h"

namespace trevalon {
namespace {

using Write = std::pair<std::string, StoredValue>;

// Returns the writes in the order they were made, so a test can check the order and repeated keys,
// which reading the store afterwards would not show.
std::vector<Write> recordFirstStart(KeyValueStore& store) {
  std::vector<Write> writes;
  store.setWriteListener(
      [&](std::string_view key, const StoredValue& value) { writes.emplace_back(key, value); });
  writeFirstStartValues(store, "-8592549220854775808");
  // The listener refers to the local list, so it has to come off before the function returns; a
  // later write to the store could otherwise reach a list that is gone.
  store.setWriteListener(nullptr);
  return writes;
}

TEST(FirstStartTest, WritesEveryFirstStartValueInItsOrder) {
  KeyValueStore store;
  // Comparing whole vectors makes the order part of the rule: a moved, extra or repeated write
  // fails just like a wrong value. The first entry is the date text handed in by the caller.
  const std::vector<Write> expected = {
      {"lastSavedDate1", std::string("-8592549220854775808")},
      {"HomeScore", 100},
      {"isgameloadedfirst", 1},
      {"gamelevel", 1},
      {"PlayerEnergy", 50},
      {"NinjaAttackText", 1},
      {"NinjaUpgradeText", 30},
      {"NinjaOuterKnifesAttackText", 3},
      {"NinjaOuterKnifesUpgradeText", 45},
      {"FlameAttackText", 8},
      {"FlameUpgradeText", 50},
      {"FlameOuterKnifesAttackText", 10},
      {"FlameOuterKnifesUpgradeText", 85},
      {"MarinerAttackText", 15},
      {"MarinerUpgradeText", 70},
      {"MarinerOuterKnifesAttackText", 18},
      {"MarinerOuterKnifesUpgradeText", 100},
      {"ElectrodeAttackText", 23},
      {"ElectrodeUpgradeText", 110},
      {"ElectrodeOuterKnifesAttackText", 25},
      {"ElectrodeOuterKnifesUpgradeText", 145},
      {"IcerAttackText", 35},
      {"IcerUpgradeText", 155},
      {"IcerOuterKnifesAttackText", 38},
      {"IcerOuterKnifesUpgradeText", 170},
      {"IndexOfPlayer", 0},
      {"SelectedPlayerName", std::string("Ninja")},
      {"SelectedPlayerIndex", 0},
      {"isPlayerUnlock", 1},
      {"isRateUsOpen", 0},
      {"ShowAppUpdate", 0},
      {"SoundEffects", std::string("ON")},
      {"Music", std::string("ON")},
      {"Vibrate", std::string("ON")},
  };
  EXPECT_EQ(recordFirstStart(store), expected);
}

// A second call acts as a reset: keys on the first-start list get their starting values back,
// whatever they held. SplashScreen, LevelScore and nextEnergyTime are not on that list, so they
// keep what was stored.
TEST(FirstStartTest, PlayAgainRestoresFirstStartValuesAndKeepsTheOthers) {
  KeyValueStore store;
  writeFirstStartValues(store, "1");
  store.setInt("HomeScore", 4321);
  store.setInt("gamelevel", 49);
  store.setInt("FlameAttackText", 99);
  store.setString("Music", "OFF");
  store.setInt("SplashScreen", 1);
  store.setInt("LevelScore", 60);
  store.setString("nextEnergyTime", "12/22/2025 10:00:00");
  store.setInt("isgameloadedfirst", 0);

  writeFirstStartValues(store, "2");

  EXPECT_EQ(store.getInt("HomeScore"), 100);
  EXPECT_EQ(store.getInt("gamelevel"), 1);
  EXPECT_EQ(store.getInt("FlameAttackText"), 8);
  EXPECT_EQ(store.getString("Music"), "ON");
  EXPECT_EQ(store.getInt("isgameloadedfirst"), 1);
  EXPECT_EQ(store.getString("lastSavedDate1"), "2");
  EXPECT_EQ(store.getInt("SplashScreen"), 1);
  EXPECT_EQ(store.getInt("LevelScore"), 60);
  EXPECT_EQ(store.getString("nextEnergyTime"), "12/22/2025 10:00:00");
}

TEST(KeyTableTest, KnowsTheTypeOfEveryKeyTheGameUses) {
  const std::pair<const char*, KeyType> cases[] = {
      {"HomeScore", KeyType::Int},
      {"lastSavedDate1", KeyType::String},
      {"nextEnergyTime", KeyType::String},
      {"LastAddedTime", KeyType::String},
      {"coinAmtText", KeyType::Int},
      {"SelectedPlayerName", KeyType::String},
      {"IcerOuterKnifesUpgradeText", KeyType::Int},
      {"ElectrodeAttackText", KeyType::Int},
      {"isGoledeBossDead", KeyType::Int},
      {"isEnemyDead", KeyType::Int},
      {"Vibrate", KeyType::String},
      {"SplashScreen", KeyType::Int},
      {"currentUpgradeTextOuterKnifes", KeyType::Int},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(keyType(key), type) << key;
  // Names are case-sensitive, and keys of no one are not in the table.
  EXPECT_EQ(keyType("homescore"), std::nullopt);
  // The table's key is "isGoledeBossDead". Lookup goes letter by letter, so tidying the odd
  // spelling of a key would make it unknown.
  EXPECT_EQ(keyType("isGoledBossDead"), std::nullopt);
  EXPECT_EQ(keyType(""), std::nullopt);
  EXPECT_EQ(findSavedKey("lastSavedDate1")->absentDefault, "1");
}

TEST(KeyTableTest, EveryKillKindFlagIsAStoredIntWithoutFirstStartValue) {
  for (const KillKindFlag& flag : kKillKindFlags) {
    const SavedKey* key = findSavedKey(flag.key);
    // Stops here if a flag has no table entry, since the next lines read through the pointer.
    ASSERT_NE(key, nullptr) << flag.key;
    EXPECT_EQ(key->type, KeyType::Int) << flag.key;
    EXPECT_EQ(key->firstStart, FirstStart::None) << flag.key;
  }
}

// The two checks are not opposites: for "on" or an empty text both are false. Replacing
// switchIsOff(x) with !switchIsOn(x) would change the result for such texts.
TEST(SwitchTest, OnlyTheExactTextsCount) {
  struct Case {
    const char* text;
    bool on, off;
  };
  const Case cases[] = {{"ON", true, false},   {"OFF", false, true}, {"on", false, false},
                        {"Off", false, false}, {"", false, false},   {"ON ", false, false},
                        {"1", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(switchIsOn(c.text), c.on) << '"' << c.text << '"';
    EXPECT_EQ(switchIsOff(c.text), c.off) << '"' << c.text << '"';
  }
}

// --- The stored date-time ---

TEST(StoredDateTimeTest, IsTheUniversalTickCountMarkedLocal) {
  // 2000-01-01 00:00 universal time is tick 630822816000000000; the top bits 10 mark it local.
  constexpr int64_t kY2kLocal = -8592549220854775808;
  // The offset is in seconds east of universal time and is taken off before storing, so three
  // different wall clocks give one stored number. Setting the top bit of 630822816000000000
  // subtracts 2^63, which gives the negative value above.
  EXPECT_EQ(encodeLocalDateTime({2000, 1, 1, 0, 0, 0, 0}, 0), kY2kLocal);
  EXPECT_EQ(encodeLocalDateTime({2000, 1, 1, 1, 0, 0, 0}, 3600), kY2kLocal);          // one hour east
  EXPECT_EQ(encodeLocalDateTime({1999, 12, 31, 19, 0, 0, 0}, -5 * 3600), kY2kLocal);  // five hours west
  // The cast matters: shifting the negative signed value would copy the sign bit down and give -2,
  // not the bare top bits 10, which are 2.
  EXPECT_EQ(static_cast<uint64_t>(kY2kLocal) >> 62, 2u);
  // A second is 10'000'000 ticks, so the fraction 1234567 shows up unchanged as the last seven
  // digits.
  EXPECT_EQ(toTicks({2024, 2, 29, 13, 45, 30, 1234567}), 638448111301234567);
}

// Encoding and decoding with the same offset must cancel out, even where universal time leaves the
// calendar. Half past midnight on the first day of year 1 at +3600 is 30 minutes before tick 0,
// and the last moment of 9999 at -5 hours falls in year 10000.
TEST(StoredDateTimeTest, DecodingGivesBackTheSameLocalTime) {
  const LocalDateTime dates[] = {
      {2025, 12, 22, 23, 59, 59, 9999999},
      {2024, 2, 29, 13, 45, 30, 1234567},
      {1970, 1, 1, 0, 0, 0, 0},
      {1, 1, 1, 0, 30, 0, 0},  // before year 1 in universal time east of Greenwich
      {9999, 12, 31, 23, 59, 59, 9999999},
      {2100, 3, 1, 12, 0, 0, 0},
  };
  for (const LocalDateTime& date : dates)
    for (const int64_t offset : {int64_t{0}, int64_t{3600}, int64_t{-5 * 3600}, int64_t{14 * 3600}}) {
      const int64_t stored = encodeLocalDateTime(date, offset);
      EXPECT_EQ(decodeLocalDateTime(stored, offset), date)
          << date.year << "-" << date.month << " offset " << offset;
      // The value is kept as decimal text, so it must also survive the trip through a string.
      EXPECT_EQ(parseStoredDateTime(std::to_string(stored)), stored);
    }
}

// The default "1" has top bits 00, so it is not marked local and the offset is not applied: the
// three zones read the same date, one tick after midnight.
TEST(StoredDateTimeTest, TheMissingKeysDefaultIsTickOneOfYearOne) {
  const auto stored = parseStoredDateTime(findSavedKey("lastSavedDate1")->absentDefault);
  // Must pass before `stored` is dereferenced below.
  ASSERT_EQ(stored, 1);
  for (const int64_t offset : {int64_t{0}, int64_t{7200}, int64_t{-7200}})
    EXPECT_EQ(decodeLocalDateTime(*stored, offset), (LocalDateTime{1, 1, 1, 0, 0, 0, 1}));
}

// The stored values cover the four settings of the top two bits: 10 for the minimum, 01 for the
// maximum, 11 for -1, and 00 for 0 and the shifted one. The last also holds more ticks than year
// 9999 reaches. The largest offset would overflow if simply multiplied into ticks, yet a valid
// date must come out.
TEST(StoredDateTimeTest, AnyStoredValueDecodesToADateOfTheCalendar) {
  for (const int64_t stored : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                               int64_t{-1}, int64_t{0}, int64_t{0x7fffffffffffffff} >> 1})
    for (const int64_t offset :
         {int64_t{0}, int64_t{50'000}, int64_t{-50'000}, std::numeric_limits<int64_t>::max()})
      EXPECT_TRUE(isValid(decodeLocalDateTime(stored, offset))) << stored << " " << offset;
}

TEST(StoredDateTimeTest, OnlyAWholeDecimalIntegerIsAStoredValue) {
  for (const char* text : {"", "12x", " 1", "1 ", "+1", "1.5", "99999999999999999999", "0x10"})
    EXPECT_EQ(parseStoredDateTime(text), std::nullopt) << '"' << text << '"';
  // The smallest value needs its sign while parsing: its digits alone, 9223372036854775808, are
  // one too big for int64_t.
  EXPECT_EQ(parseStoredDateTime("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(LocalDateTimeTest, CountsDaysAcrossLeapYears) {
  auto days = [](const LocalDateTime& a, const LocalDateTime& b) {
    // Both dates of a pair leave out the time, so the difference is a whole number of days and the
    // division loses nothing.
    return (toTicks(b) - toTicks(a)) / kTicksPerDay;
  };
  EXPECT_EQ(days({2024, 2, 28}, {2024, 3, 1}), 2);
  EXPECT_EQ(days({2023, 2, 28}, {2023, 3, 1}), 1);
  // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has one.
  EXPECT_EQ(days({1900, 2, 28}, {1900, 3, 1}), 1);
  EXPECT_EQ(days({2000, 2, 28}, {2000, 3, 1}), 2);
  // 2000 years of 365 days are 730000, plus 485 leap days: 500 - 20 + 5.
  EXPECT_EQ(days({1, 1, 1}, {2001, 1, 1}), 730485);
  EXPECT_FALSE(isValid({2023, 2, 29}));
  EXPECT_FALSE(isValid({2024, 13, 1}));
  // Fields out of range are pulled back to their limit and do not carry over: day 31 becomes 28,
  // and hour 25 becomes 23 of the same day.
  EXPECT_EQ(fromTicks(toTicks({2023, 2, 31, 25, 0, 0, 0})), (LocalDateTime{2023, 2, 28, 23, 0, 0, 0}));
}

}  // namespace
}  // namespace trevalon
