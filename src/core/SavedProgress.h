#pragma once
// The saved progress: every stored key with its type and first-start value, the hero table, the
// kill-kind flags, and the stored form of "lastSavedDate1".
//
// The key table below is the one place that declares the stored keys. It lists the keys that have a
// first-start value first, in the order the first home start writes them, then the others.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/LocalDateTime.h"

namespace trevalon {

class KeyValueStore;

enum class KeyType { Int, String };

enum class FirstStart {
  None,   // keeps whatever it holds (0 or the empty text on a new install)
  Value,  // the value in the table
  Now,    // the current local date-time, in the stored date-time form
};

struct SavedKey {
  std::string_view name;
  KeyType type;
  FirstStart firstStart = FirstStart::None;
  int firstInt = 0;                     // FirstStart::Value of an int key
  std::string_view firstText = {};      // FirstStart::Value of a string key
  std::string_view absentDefault = {};  // what readers take for a text key that was never written
};

// --- Heroes: four int keys each, the hero's name followed by a column name ---

inline constexpr std::array<std::string_view, 4> kHeroKeyColumns = {
    "AttackText", "UpgradeText", "OuterKnifesAttackText", "OuterKnifesUpgradeText"};

enum HeroColumn : std::size_t { kAttack, kUpgrade, kOuterKnifesAttack, kOuterKnifesUpgrade };

struct Hero {
  std::string_view name;
  std::array<std::string_view, 4> keys;  // by HeroColumn
  std::array<int, 4> firstStart;         // by HeroColumn: attack values and upgrade prices
};

// By hero index: 0 Ninja, 1 Flame, 2 Mariner, 3 Electrode, 4 Icer ("IndexOfPlayer").
inline constexpr std::array<Hero, 5> kHeroes = {{
    {"Ninja",
     {"NinjaAttackText", "NinjaUpgradeText", "NinjaOuterKnifesAttackText", "NinjaOuterKnifesUpgradeText"},
     {1, 30, 3, 45}},
    {"Flame",
     {"FlameAttackText", "FlameUpgradeText", "FlameOuterKnifesAttackText", "FlameOuterKnifesUpgradeText"},
     {8, 50, 10, 85}},
    {"Mariner",
     {"MarinerAttackText", "MarinerUpgradeText", "MarinerOuterKnifesAttackText",
      "MarinerOuterKnifesUpgradeText"},
     {15, 70, 18, 100}},
    {"Electrode",
     {"ElectrodeAttackText", "ElectrodeUpgradeText", "ElectrodeOuterKnifesAttackText",
      "ElectrodeOuterKnifesUpgradeText"},
     {23, 110, 25, 145}},
    {"Icer",
     {"IcerAttackText", "IcerUpgradeText", "IcerOuterKnifesAttackText", "IcerOuterKnifesUpgradeText"},
     {35, 155, 38, 170}},
}};

// --- Kill-kind flags: 1 while no kill of the kind waits to be rewarded, 0 after one in this level ---

struct KillKindFlag {
  std::string_view key;
  std::string_view tag;          // the tag whose death sets the flag to 0; empty for "isEnemyDead"
  std::optional<int> coinValue;  // what a coin is worth while the flag is 0; "isEnemyDead" is not read
};

// In the order the coin value is looked up: the first flag at 0 decides.
inline constexpr std::array<KillKindFlag, 17> kKillKindFlags = {{
    {"isSandMonsterDead", "SandMonster", 12},
    {"isSandArmyDead", "SandArmy", 3},
    {"isSooterBossDead", "SooterBoss", 40},
    {"isSooterArmyDead", "SooterArmy", 3},
    {"isDarcshowDead", "DarcshoBoss", 70},
    {"isDarcshowArmyDead", "DarcshoArmy", 3},
    {"isElectrocBossDead", "ElectrocBoss", 100},
    {"isKataDead", "KataEnemy", 3},
    {"isNightBossDead", "NightMastor", 150},
    {"isNightArmyDead", "NightMastorArmy", 3},
    {"isGoledeBossDead", "GoledBoss", 200},
    {"isGoledArmyDead", "GoledArmy", 3},
    {"isVolkaBossDead", "VolcaBoss", 250},
    {"isVolkaArmyDead", "VolcaArmy", 3},
    {"isMeltorDead", "MeltorBoss", 300},
    {"isMeltorArmyDead", "MeltorArmy", 3},
    {"isEnemyDead", {}, std::nullopt},  // ordinary enemies and the power enemy
}};

// --- The key table ---

namespace saved_key_detail {

constexpr SavedKey intKey(std::string_view name) {
  return {name, KeyType::Int};
}
constexpr SavedKey intKey(std::string_view name, int first) {
  return {name, KeyType::Int, FirstStart::Value, first};
}
constexpr SavedKey textKey(std::string_view name) {
  return {name, KeyType::String};
}
constexpr SavedKey textKey(std::string_view name, std::string_view first) {
  return {name, KeyType::String, FirstStart::Value, 0, first};
}

// First-start values written before the hero keys, and after them.
inline constexpr std::array kBeforeHeroes = {
    SavedKey{"lastSavedDate1", KeyType::String, FirstStart::Now, 0, {}, "1"},
    intKey("HomeScore", 100),
    intKey("isgameloadedfirst", 1),
    intKey("gamelevel", 1),
    intKey("PlayerEnergy", 50),
};
inline constexpr std::array kAfterHeroes = {
    intKey("IndexOfPlayer", 0),       textKey("SelectedPlayerName", "Ninja"),
    intKey("SelectedPlayerIndex", 0), intKey("isPlayerUnlock", 1),
    intKey("isRateUsOpen", 0),        intKey("ShowAppUpdate", 0),
    textKey("SoundEffects", "ON"),    textKey("Music", "ON"),
    textKey("Vibrate", "ON"),
};
// Keys without a first-start value (the kill-kind flags follow them).
inline constexpr std::array kWithoutFirstStart = {
    textKey("nextEnergyTime"),
    textKey("LastAddedTime"),
    intKey("coinAmtText"),
    intKey("currentProgressAmt"),
    intKey("LevelScore"),
    intKey("currentUpgradeTextPlayer"),
    intKey("currentUpgradeTextOuterKnifes"),
    intKey("SplashScreen"),
};

inline constexpr std::size_t kKeyCount = kBeforeHeroes.size() + kHeroes.size() * kHeroKeyColumns.size() +
                                         kAfterHeroes.size() + kWithoutFirstStart.size() +
                                         kKillKindFlags.size();

consteval std::array<SavedKey, kKeyCount> buildKeyTable() {
  std::array<SavedKey, kKeyCount> table{};
  std::size_t n = 0;
  for (const SavedKey& key : kBeforeHeroes) table[n++] = key;
  for (const Hero& hero : kHeroes)
    for (std::size_t column = 0; column < kHeroKeyColumns.size(); ++column)
      table[n++] = intKey(hero.keys[column], hero.firstStart[column]);
  for (const SavedKey& key : kAfterHeroes) table[n++] = key;
  for (const SavedKey& key : kWithoutFirstStart) table[n++] = key;
  for (const KillKindFlag& flag : kKillKindFlags) table[n++] = intKey(flag.key);
  return table;
}

consteval bool heroKeysFollowTheirNames() {
  for (const Hero& hero : kHeroes)
    for (std::size_t column = 0; column < kHeroKeyColumns.size(); ++column) {
      const std::string_view key = hero.keys[column];
      if (!key.starts_with(hero.name) || key.substr(hero.name.size()) != kHeroKeyColumns[column])
        return false;
    }
  return true;
}

template <std::size_t N>
consteval bool namesAreUnique(const std::array<SavedKey, N>& table) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (table[i].name == table[j].name) return false;
  return true;
}

}  // namespace saved_key_detail

inline constexpr std::array<SavedKey, saved_key_detail::kKeyCount> kSavedKeys =
    saved_key_detail::buildKeyTable();

static_assert(saved_key_detail::heroKeysFollowTheirNames(),
              "a hero key is not the hero's name and its column");
static_assert(saved_key_detail::namesAreUnique(kSavedKeys), "a key is declared twice");

// The entry of the key table, or nullptr for a key the game does not use.
const SavedKey* findSavedKey(std::string_view name);
std::optional<KeyType> keyType(std::string_view name);

// Writes every first-start value, in table order. nowTicksText is the current local date-time in
// the stored form (decimal text of encodeLocalDateTime).
void writeFirstStartValues(KeyValueStore& store, std::string_view nowTicksText);

// --- Switches: only the exact texts count ---

inline constexpr std::string_view kSwitchOn = "ON";
inline constexpr std::string_view kSwitchOff = "OFF";
constexpr bool switchIsOn(std::string_view text) {
  return text == kSwitchOn;
}
constexpr bool switchIsOff(std::string_view text) {
  return text == kSwitchOff;
}

// --- The stored date-time of "lastSavedDate1" ---
//
// A signed 64-bit integer: the top two bits carry the kind of time (0 unspecified, 1 universal,
// 2 local, 3 local in the repeated hour of a daylight-saving change), the other 62 bits a tick count
// since 0001-01-01. A local time is stored as its universal time (local minus the offset from
// universal time) and decoding adds the offset back, so the same local time comes out. Other kinds
// hold their ticks as they are: "1" is tick 1 of year 1.

// utcOffsetSeconds: local time minus universal time, e.g. +3600 for a zone one hour east.
int64_t encodeLocalDateTime(const LocalDateTime& dateTime, int64_t utcOffsetSeconds);
// Any 64-bit value decodes to some date; results outside the calendar are clamped into it.
LocalDateTime decodeLocalDateTime(int64_t stored, int64_t utcOffsetSeconds);
// The stored value in a text (decimal, optional '-', nothing else), or nothing.
std::optional<int64_t> parseStoredDateTime(std::string_view text);

}  // namespace trevalon
