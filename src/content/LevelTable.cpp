/*
 * Turns the level table's JSON text into checked level rows and collects a readable message for
 * what it refuses. The field readers throw a FieldError at the first bad value, and
 * parseLevelTable catches it around each named path and each row, so one bad row leaves its slot
 * empty while the others still load. Named paths are read before the rows, because a row that
 * names a path gets its own copy of the points. readRow passes the optional waves object to
 * readWaves, which fills one optional member of the row per spawner block and then checks that
 * spawners which depend on each other are both there.
 */
#include "content/LevelTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/EnemyTemplates.h"

namespace trevalon {

namespace {

using Json = nlohmann::json;

// Reads one row, throwing the name of the first bad field.
struct FieldError {
  // The full path to the value from the top of the row, such as "waves.NewEnamy.spawnPoint", so
  // that the message can be matched to the JSON without searching.
  std::string field;
  // The second half of the message: parseLevelTable prints the field in quotes, a colon, then this
  // text.
  std::string fault;
};

// Returns a reference into the parsed document, not a copy, so it holds only while that document
// lives. A find by key on a JSON value that is not an object gives end(), so a number standing
// where an object belongs is reported as a missing field.
const Json& member(const Json& object, const std::string& name, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) throw FieldError{path + name, "missing"};
  return *it;
}

// Accepts whole and fractional JSON numbers. The range is tested on the double, before it is
// narrowed to float: with 0 to 600, the value 600 passes and 600.5 is refused.
float number(const Json& object, const std::string& name, const std::string& path, float min, float max) {
  const Json& v = member(object, name, path);
  if (!v.is_number()) throw FieldError{path + name, "not a number"};
  const double d = v.get<double>();
  // The finite test is needed on its own, since a NaN would answer false to both comparisons and
  // slip through.
  if (!std::isfinite(d) || d < min || d > max) {
    throw FieldError{path + name, fmt::format("{} is outside {} to {}", d, min, max)};
  }
  return static_cast<float>(d);
}

// Only a number written without a fraction or exponent counts as whole, so 5 is taken and 5.0 is
// refused.
int whole(const Json& object, const std::string& name, const std::string& path, int min, int max) {
  const Json& v = member(object, name, path);
  if (!v.is_number_integer()) throw FieldError{path + name, "not a whole number"};
  // Read as 64 bits first, so that a value such as 5000000000 fails the range test and is shown as
  // written, instead of wrapping when it is cut to int.
  const auto i = v.get<int64_t>();
  if (i < min || i > max) throw FieldError{path + name, fmt::format("{} is outside {} to {}", i, min, max)};
  return static_cast<int>(i);
}

// `name` is already the full path here, as it goes straight into the messages. A minCount of 0
// lets an empty list through.
std::vector<Vec2> points(const Json& v, const std::string& name, size_t minCount) {
  if (!v.is_array()) throw FieldError{name, "not a list of points"};
  std::vector<Vec2> points;
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& p = v[i];
    // The size must be tested before p[0] and p[1], because indexing a const JSON array past its
    // end is undefined. Extra coordinates are refused too, so [1, 2, 0] is not a point.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      throw FieldError{fmt::format("{}[{}]", name, i), "not a point [x, y]"};
    }
    const double x = p[0].get<double>(), y = p[1].get<double>();
    // Each coordinate may lie from -1000 to 1000, both ends included.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1000 || std::abs(y) > 1000) {
      throw FieldError{fmt::format("{}[{}]", name, i), "outside the level"};
    }
    points.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  // Counted last, so a malformed point is reported by its index before the list is called too
  // short.
  if (points.size() < minCount) throw FieldError{name, fmt::format("needs at least {} points", minCount)};
  return points;
}

// Reads a list that must be written out in place; a path's name is refused here, which is the
// difference from pathField.
std::vector<Vec2> pointList(const Json& object, const std::string& name, size_t minCount,
                            const std::string& path = "") {
  return points(member(object, name, path), path + name, minCount);
}

// The named paths of the table ("paths" at the top), which rows may name instead of listing points.
using NamedPaths = std::map<std::string, std::vector<Vec2>, std::less<>>;

// A path field: a point list, or the name of one of the table's paths.
std::vector<Vec2> pathField(const Json& object, const std::string& name, const std::string& path,
                            const NamedPaths& named, size_t minCount) {
  const Json& v = member(object, name, path);
  // Anything that is not a string is treated as a written-out list, so a number here is reported
  // as "not a list of points".
  if (!v.is_string()) return points(v, path + name, minCount);
  // A named path that failed its own reading was not stored, so a row using it fails here as well,
  // with "no path named".
  auto it = named.find(v.get<std::string>());
  if (it == named.end())
    throw FieldError{path + name, fmt::format("no path named \"{}\"", v.get<std::string>())};
  // Named paths are stored with as few as one point, so each use applies its own minimum: a
  // one-point path serves kataWayPoints, which needs 1, but not volcaWayPoints, which needs 2.
  if (it->second.size() < minCount) {
    throw FieldError{path + name, fmt::format("path \"{}\" needs at least {} points", it->first, minCount)};
  }
  return it->second;
}

// A template name, which must be one the content has.
template <size_t N>
std::string templateName(const Json& v, const std::string& field,
                         const std::array<std::string_view, N>& known) {
  if (!v.is_string()) throw FieldError{field, "not a template name"};
  const std::string picked = v.get<std::string>();
  // An exact match, upper and lower case included. Checking while the table is read turns a
  // misspelt template into an error on its row, before a level is built from it.
  if (std::find(known.begin(), known.end(), picked) == known.end()) {
    throw FieldError{field, fmt::format("no enemy template named \"{}\"", picked)};
  }
  return picked;
}

// A template field: absent keeps the spawner's usual template.
template <size_t N>
std::string templateField(const Json& object, const std::string& name, const std::string& path,
                          const std::array<std::string_view, N>& known, std::string fallback) {
  // Only an absent field takes the fallback. One that is present but wrong, null included, still
  // throws.
  auto it = object.find(name);
  return it == object.end() ? fallback : templateName(*it, path + name, known);
}

float optionalNumber(const Json& object, const std::string& name, const std::string& path, float min,
                     float max, float fallback) {
  // The fallback is returned without a range test; only a value from the table is held to min and
  // max.
  return object.contains(name) ? number(object, name, path, min, max) : fallback;
}

// Fits a 32-bit int, so health values that pass the checks can be cast from int64_t without loss.
constexpr int kMaxHealth = 1'000'000'000;

// [lowest, bound]: health is drawn from lowest up to, not including, the bound (equal: that value).
std::array<int, 2> healthRange(const Json& object, const std::string& path) {
  const Json& v = member(object, "randomHardness", path);
  const std::string field = path + "randomHardness";
  if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
    throw FieldError{field, "not [lowest, bound] whole numbers"};
  }
  // Both ends are read as 64 bits and cast only after the checks. For example [50, 80] gives
  // health from 50 to 79, and [50, 50] gives exactly 50.
  const auto low = v[0].get<int64_t>(), bound = v[1].get<int64_t>();
  if (low < 1 || low > kMaxHealth)
    throw FieldError{field, fmt::format("lowest {} is outside 1 to {}", low, kMaxHealth)};
  // Keeps the pair in order for whoever draws from it: [80, 50] is refused as "bound 50 is outside
  // 80 to 1000000000".
  if (bound < low || bound > kMaxHealth) {
    throw FieldError{field, fmt::format("bound {} is outside {} to {}", bound, low, kMaxHealth)};
  }
  return {static_cast<int>(low), static_cast<int>(bound)};
}

Vec2 onePoint(const Json& object, const std::string& name, const std::string& path) {
  // The point is still written as a list holding one point: [[0, 5]] is right, while [0, 5] fails
  // at index 0 because 0 is not a pair. An empty list is refused in this call and a longer one on
  // the next line.
  const std::vector<Vec2> at = pointList(object, name, 1, path);
  if (at.size() != 1) throw FieldError{path + name, "needs exactly one point"};
  return at.front();
}

// The spawner blocks of a row's "waves" object.
void readWaves(const Json& waves, const NamedPaths& named, LevelRow& row) {
  if (!waves.is_object()) throw FieldError{"waves", "not an object"};
  // The keys of a JSON object are unique once parsed, so each spawner fills its member of the row
  // at most once. The order of the blocks has no effect, as the partner checks wait until the loop
  // is over.
  for (const auto& [spawner, block] : waves.items()) {
    const std::string path = "waves." + spawner + ".";
    if (!block.is_object()) throw FieldError{"waves." + spawner, "not an object"};
    if (spawner == "NewEnamy") {
      // The pattern of the branches that build a wave: start from the struct's own defaults,
      // overwrite the required fields, offer the default as fallback for the optional ones, and
      // store the wave once it has been read in full.
      FollowWave w;
      w.timeCounter = number(block, "timeCounter", path, 0, 600);
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.moveSpeed = optionalNumber(block, "moveSpeed", path, 0, 20, w.moveSpeed);
      w.Enamy = templateField(block, "Enamy", path, enemy::kChasers, w.Enamy);
      row.followWave = w;
    } else if (spawner == "CretaeRandomMoveEnemy") {
      RandomWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.wayPoints = pathField(block, "wayPoints", path, named, 2);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      w.enemyPrefeb = templateField(block, "enemyPrefeb", path, enemy::kRandomMovers, w.enemyPrefeb);
      row.randomWave = w;
    } else if (spawner == "SpwanSpeedoEnemy") {
      SpeedoWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.noOfSpeedoEnemy = whole(block, "noOfSpeedoEnemy", path, 0, 1000);
      w.speedoWayPoints = pathField(block, "speedoWayPoints", path, named, 2);
      // The second path may be left out, and the wave then keeps its default for it. When given,
      // it must meet the same two-point minimum as the first.
      if (block.contains("speedoWayPoints2"))
        w.speedoWayPoints2 = pathField(block, "speedoWayPoints2", path, named, 2);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      row.speedoWave = w;
    } else if (spawner == "SwapnKnifeEnemy") {
      KnifeWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numberOfEnemy = whole(block, "numberOfEnemy", path, 0, 1000);
      // Whole numbers here, unlike the timeCounter of NewEnamy: 2.5 is accepted there and refused
      // in this block. coroutingTime also has to be at least 1.
      w.timeCounter = whole(block, "timeCounter", path, 0, 600);
      w.coroutingTime = whole(block, "coroutingTime", path, 1, 600);
      w.moveSpeed = optionalNumber(block, "moveSpeed", path, 0, 20, w.moveSpeed);
      w.EnamyPrefab = templateField(block, "EnamyPrefab", path, enemy::kKnifeEnemies, w.EnamyPrefab);
      row.knifeWave = w;
    } else if (spawner == "SpawnPowerEnemy") {
      PowerWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.waitTime = number(block, "waitTime", path, 0, 600);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      w.powerEnemyPrefab =
          templateField(block, "powerEnemyPrefab", path, enemy::kPowerEnemies, w.powerEnemyPrefab);
      row.powerEnemy = w;
    } else if (spawner == "BonusEnemy") {
      BonusWave w;
      // One fixed health for the bonus enemies, where most other waves give a range to draw from.
      w.enemyHardness = whole(block, "enemyHardness", path, 1, kMaxHealth);
      w.numofPattent = whole(block, "numofPattent", path, 0, 1000);
      w.waitingTime = whole(block, "waitingTime", path, 0, 600);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      // Unlike the other speeds, this one cannot be zero.
      w.fallSpeed = optionalNumber(block, "fallSpeed", path, 0.1f, 20, w.fallSpeed);
      const Json& patterns = member(block, "prefebpattern", path);
      if (!patterns.is_array() || patterns.empty())
        throw FieldError{path + "prefebpattern", "not a list of template names"};
      // Order and repeats are kept as listed. The index in a message counts from 0, so a bad third
      // name is reported at "waves.BonusEnemy.prefebpattern[2]".
      for (size_t i = 0; i < patterns.size(); ++i) {
        const std::string field = fmt::format("{}prefebpattern[{}]", path, i);
        w.prefebpattern.push_back(templateName(patterns[i], field, enemy::kBonusPatterns));
      }
      row.bonusWave = w;
    } else if (spawner == "SpawnKataEnemy") {
      KataWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.noOfKataEnemy = whole(block, "noOfKataEnemy", path, 0, 1000);
      w.kataWayPoints = pathField(block, "kataWayPoints", path, named, 1);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      w.kataEnemy = templateField(block, "kataEnemy", path, enemy::kKataEnemies, w.kataEnemy);
      row.kataWave = w;
    } else if (spawner == "SpawnBossArmy") {
      SooterWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numOfenemy = whole(block, "numOfenemy", path, 0, 1000);
      w.timeCounter = number(block, "timeCounter", path, 0, 600);
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      w.bossPoint = onePoint(block, "bossPoint", path);
      w.bossMoveSpeed = optionalNumber(block, "bossMoveSpeed", path, 0, 20, w.bossMoveSpeed);
      row.sooterWave = w;
    } else if (spawner == "SpawnSandArmy") {
      SandWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numOfenemy = whole(block, "numOfenemy", path, 0, 1000);
      // The lower limit is above zero here, while sciptTimer on the next line may be 0.
      w.waittingTime = number(block, "waittingTime", path, 0.1f, 600);
      w.sciptTimer = number(block, "sciptTimer", path, 0, 600);
      row.sandWave = w;
    } else if (spawner == "SpawnSandMonster") {
      SandMonsterWave w;
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      row.sandMonster = w;
    } else if (spawner == "MeltorArmySpawn") {
      MeltorWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numOfenemy = whole(block, "numOfenemy", path, 0, 1000);
      w.timeCounter = number(block, "timeCounter", path, 0, 600);
      w.meltorArmyWayPoints = pathField(block, "meltorArmyWayPoints", path, named, 1);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      row.meltorWave = w;
    } else if (spawner == "MeltorBoss") {
      MeltorFight w;
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      row.meltorBoss = w;
    } else if (spawner == "GoledBossScript") {
      GoledBossWave w;
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      w.bossPoint = onePoint(block, "bossPoint", path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.moveSpeed = optionalNumber(block, "moveSpeed", path, 0, 20, w.moveSpeed);
      // There is no fallback helper for whole numbers, so the presence test is written out and an
      // absent field leaves the struct's default in place.
      if (block.contains("maxArmyOnField")) w.maxArmyOnField = whole(block, "maxArmyOnField", path, 1, 1000);
      row.goledBoss = w;
    } else if (spawner == "GoledArmySpawn") {
      GoledArmyWave w;
      w.randomHardness = healthRange(block, path);
      w.goledArmyWayPoints = pathField(block, "goledArmyWayPoints", path, named, 1);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      w.ArmyPrefeb = templateField(block, "ArmyPrefeb", path, enemy::kGoledArmies, w.ArmyPrefeb);
      row.goledArmy = w;
    } else if (spawner == "ElectrocMove") {
      ElectrocFight w;
      w.bossPoint = onePoint(block, "bossPoint", path);
      // The Electroc boss's path is the strictest of the path fields: it needs three points, where
      // the others accept one or two.
      w.pathParent = pathField(block, "pathParent", path, named, 3);
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      row.electrocBoss = w;
    } else if (spawner == "spawnDarcshoArmy") {
      DarcshoWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      // The won check waits for this count to be spent, which happens as the last shade comes, 4 s
      // apart from the start: with fewer than three it is spent before the boss comes at 5 s, and
      // a quick hero would win the level without meeting it.
      w.numOfenemy = whole(block, "numOfenemy", path, 3, 1000);
      w.moveSpeed = optionalNumber(block, "moveSpeed", path, 0, 20, w.moveSpeed);
      w.ArmyPrefeb = templateField(block, "ArmyPrefeb", path, enemy::kDarcshoArmies, w.ArmyPrefeb);
      row.darcshoWave = w;
    } else if (spawner == "DarcshoBoss") {
      DarcshoBossWave w;
      // Two separate healths: bossHardness is a single fixed value, randomHardness a range.
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      w.randomHardness = healthRange(block, path);
      w.bossPoint = onePoint(block, "bossPoint", path);
      w.moveSpeed = optionalNumber(block, "moveSpeed", path, 0, 20, w.moveSpeed);
      w.armyMoveSpeed = optionalNumber(block, "armyMoveSpeed", path, 0, 20, w.armyMoveSpeed);
      // The two templates are checked against different lists, so a name is accepted only in a
      // field whose own list has it.
      w.darcshoBossPrefab =
          templateField(block, "darcshoBossPrefab", path, enemy::kDarcshoBosses, w.darcshoBossPrefab);
      w.darcshoArmyPrefab =
          templateField(block, "darcshoArmyPrefab", path, enemy::kDarcshoGroups, w.darcshoArmyPrefab);
      row.darcshoBoss = w;
    } else if (spawner == "SpawnNightMastorArmy") {
      NightMastorWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numOfenemy = whole(block, "numOfenemy", path, 0, 1000);
      w.timeCounter = number(block, "timeCounter", path, 0, 600);
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      w.bossPoint = onePoint(block, "bossPoint", path);
      w.nightMastorBossPrefab =
          templateField(block, "nightMastorBossPrefab", path, enemy::kNightMastors, w.nightMastorBossPrefab);
      row.nightMastorWave = w;
    } else if (spawner == "NewNightMastorMove") {
      // A patrol is nothing but its waypoints, so it is built in place from the single field.
      row.nightMastorPatrol = NightMastorPatrol{pathField(block, "wayPoints", path, named, 2)};
    } else if (spawner == "VolcaArmySpawn") {
      VolcaWave w;
      w.randomHardness = healthRange(block, path);
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.numOfenemy = whole(block, "numOfenemy", path, 0, 1000);
      w.timeCounter = number(block, "timeCounter", path, 0, 600);
      w.volcaArmyWayPoints = pathField(block, "volcaArmyWayPoints", path, named, 1);
      w.speed = optionalNumber(block, "speed", path, 0, 20, w.speed);
      w.ArmyPrefeb = templateField(block, "ArmyPrefeb", path, enemy::kVolcaArmies, w.ArmyPrefeb);
      row.volcaWave = w;
    } else if (spawner == "SpawnVolcaBoss") {
      VolcaFight w;
      w.spawnPoint = onePoint(block, "spawnPoint", path);
      w.volcaWayPoints = pathField(block, "volcaWayPoints", path, named, 2);
      w.bossHardness = whole(block, "bossHardness", path, 1, kMaxHealth);
      row.volcaBoss = w;
    } else {
      // An unknown spawner stops the row, so a misspelt name cannot quietly drop a wave. Fields
      // are not treated this way: an extra one inside a block is ignored, and a misspelt optional
      // field leaves the default in use.
      throw FieldError{"waves." + spawner, "not a spawner of the level waves"};
    }
  }
  // Spawners that only make sense beside another: without it the level could never be won.
  const auto needs = [](bool has, bool partner, const char* who, const char* why) {
    // Throws only when the first spawner is present and its partner is not; with neither present
    // the rule is met. The first broken rule ends the check, so a row with several shows them one
    // at a time.
    if (has && !partner) throw FieldError{std::string("waves.") + who, why};
  };
  // One-way: the random movers may come without the chasers, but not the reverse.
  needs(row.followWave.has_value(), row.randomWave.has_value(), "NewEnamy",
        "needs waves.CretaeRandomMoveEnemy: the level's enemy total counts both");
  needs(row.speedoWave.has_value(), row.randomWave.has_value(), "SpwanSpeedoEnemy",
        "needs waves.CretaeRandomMoveEnemy: its won check waits for the random movers");
  // Together with the first rule this makes a chain: knife enemies need chasers, and chasers need
  // random movers. A row with only SwapnKnifeEnemy is told about NewEnamy first, and about
  // CretaeRandomMoveEnemy once that has been added.
  needs(row.knifeWave.has_value(), row.followWave.has_value(), "SwapnKnifeEnemy",
        "needs waves.NewEnamy: knife enemies are hit by the chasers' health bands");
  needs(row.powerEnemy.has_value(), row.randomWave.has_value(), "SpawnPowerEnemy",
        "needs waves.CretaeRandomMoveEnemy: the power enemy walks the random movers' waypoints");
  // One-way again: the sand monster may stand without its army.
  needs(row.sandWave.has_value(), row.sandMonster.has_value(), "SpawnSandArmy",
        "needs waves.SpawnSandMonster: only the monster's death ends the level");
  // From here on the rules come in pairs, one for each direction, so a row has both spawners of a
  // pair or neither. A new rule between boss and army needs both calls to hold both ways.
  needs(row.meltorWave.has_value(), row.meltorBoss.has_value(), "MeltorArmySpawn",
        "needs waves.MeltorBoss: its won check reads a missing boss as a won level");
  needs(row.meltorBoss.has_value(), row.meltorWave.has_value(), "MeltorBoss",
        "needs waves.MeltorArmySpawn: the army's spawner ends the level once the boss is gone");
  needs(row.goledBoss.has_value(), row.goledArmy.has_value(), "GoledBossScript",
        "needs waves.GoledArmySpawn: its warning markers make Goled enemies");
  needs(row.goledArmy.has_value(), row.goledBoss.has_value(), "GoledArmySpawn",
        "needs waves.GoledBossScript: only the boss lays the warning markers");
  needs(row.kataWave.has_value(), row.electrocBoss.has_value(), "SpawnKataEnemy",
        "needs waves.ElectrocMove: without the Electroc boss its won check holds at once");
  needs(row.electrocBoss.has_value(), row.kataWave.has_value(), "ElectrocMove",
        "needs waves.SpawnKataEnemy: the boss's death starts that spawner's victory");
  needs(row.darcshoWave.has_value(), row.darcshoBoss.has_value(), "spawnDarcshoArmy",
        "needs waves.DarcshoBoss: its won check waits for the boss");
  needs(row.darcshoBoss.has_value(), row.darcshoWave.has_value(), "DarcshoBoss",
        "needs waves.spawnDarcshoArmy: its won check ends the level");
  needs(row.nightMastorPatrol.has_value(), row.nightMastorWave.has_value(), "NewNightMastorMove",
        "needs waves.SpawnNightMastorArmy: it brings the boss in");
  needs(row.nightMastorWave.has_value(), row.nightMastorPatrol.has_value(), "SpawnNightMastorArmy",
        "needs waves.NewNightMastorMove: the boss patrols its waypoints");
  needs(row.volcaWave.has_value(), row.volcaBoss.has_value(), "VolcaArmySpawn",
        "needs waves.SpawnVolcaBoss: only the boss's death ends a level whose army stopped coming");
  needs(row.volcaBoss.has_value(), row.volcaWave.has_value(), "SpawnVolcaBoss",
        "needs waves.VolcaArmySpawn: the boss's death starts that spawner's victory");
}

RingSettings ring(const Json& rings, const std::string& hero, const char* which) {
  const std::string path = fmt::format("rings.{}.{}.", hero, which);
  const Json& heroRings = member(rings, hero, "rings.");
  const Json& r = member(heroRings, which, fmt::format("rings.{}.", hero));
  if (!r.is_object()) throw FieldError{path, "not an object"};
  // The values are matched to RingSettings by position, so this order must follow the struct's
  // members. Braces also evaluate from left to right, so a bad numberOfKnife is reported before a
  // bad radius. No knives at all is allowed, and rotateSpeed may be negative.
  return {whole(r, "numberOfKnife", path, 0, 64), number(r, "radius", path, 0, 10),
          number(r, "rotateSpeed", path, -5000, 5000)};
}

// Returns a complete row or throws; the half-read local is dropped on the way out, so a caller
// cannot receive part of a row.
LevelRow readRow(const Json& j, int level, const NamedPaths& named) {
  LevelRow row;
  row.level = level;
  row.walkSpeed = number(j, "walkSpeed", "", 0, 100);
  // The field must be present but may be an empty list: the level scene then starts the heroes at
  // (0, -3), and for an empty points1 it puts the gate at (0, 3.4).
  row.points = pointList(j, "points", 0);
  row.points1 = pointList(j, "points1", 0);
  // Must not be empty, because the level scene takes the front point for the camera and the
  // background without testing for one.
  row.cameraPath = pointList(j, "cameraPath", 2);
  row.cameraSpeed = number(j, "cameraSpeed", "", 0, 100);
  row.barSpeed = number(j, "barSpeed", "", 0, 100);
  // A row without "waves" is valid and keeps the row's default wave members, whereas "rings" below
  // is required.
  if (auto waves = j.find("waves"); waves != j.end()) readWaves(*waves, named, row);
  const Json& rings = member(j, "rings", "");
  if (!rings.is_object()) throw FieldError{"rings", "not an object"};
  // Every hero needs both rings in every row. They are stored by hero index, the same index the
  // level scene uses to pick a hero's rings, so the order of kHeroObjectNames ties the two
  // together.
  for (size_t h = 0; h < kHeroObjectNames.size(); ++h) {
    row.rings[h] = {ring(rings, kHeroObjectNames[h], "outer"), ring(rings, kHeroObjectNames[h], "inner")};
  }
  return row;
}

}  // namespace

// Finds messages by their opening text, so it depends on parseLevelTable starting them with "level
// N:". The colon is part of the prefix; without it, level 1 would also match a message for level
// 12.
std::string LevelTable::rowError(int level) const {
  const std::string prefix = fmt::format("level {}:", level);
  for (const auto& e : errors)
    if (e.rfind(prefix, 0) == 0) return e;
  // Faults of the table as a whole and "row N:" messages do not carry the level prefix, so a level
  // lost to one of those is reported as not in the table.
  return row(level) ? std::string{} : fmt::format("level {}: not in the level table", level);
}

LevelTable parseLevelTable(const std::string& text) {
  LevelTable table;
  // The false turns parse exceptions off: broken JSON comes back as a discarded value, which the
  // next line must test before it looks inside. The "levels" key is likewise tested before it is
  // indexed, as a const object may not be indexed by a missing key.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    table.errors.push_back("the level table is not a JSON object with a \"levels\" list");
    return table;
  }
  NamedPaths named;
  if (auto paths = doc.find("paths"); paths != doc.end()) {
    // A "paths" of the wrong kind ends the reading with no rows at all, while a single bad path
    // inside it costs only itself and the rows that name it.
    if (!paths->is_object()) {
      table.errors.push_back("the level table's \"paths\" is not an object of named point lists");
      return table;
    }
    for (const auto& [name, list] : paths->items()) {
      try {
        // The right side is evaluated before the map entry is made, so a list that throws leaves
        // no empty path behind under its name.
        named[name] = points(list, "paths." + name, 1);
      } catch (const FieldError& e) {
        table.errors.push_back(fmt::format("field \"{}\": {}", e.field, e.fault));
      }
    }
  }
  const Json& levels = doc["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    const Json& j = levels[i];
    // The tests run in this order because each one makes the next legal: an object, then the key,
    // then its type.
    const bool hasLevel = j.is_object() && j.contains("level") && j["level"].is_number_integer();
    const int64_t n = hasLevel ? j["level"].get<int64_t>() : 0;
    // Compared as 64 bits before the cast below, so a huge number cannot wrap round into a valid
    // level.
    if (!hasLevel || n < 1 || n > kLevelCount) {
      table.errors.push_back(
          fmt::format("row {}: field \"level\": not a level from 1 to {}", i + 1, kLevelCount));
      continue;
    }
    const int level = static_cast<int>(n);
    // The first row that reads well keeps the slot. If an earlier row for the same level failed,
    // the slot is still empty, so a later one is read and stored, and the earlier message stays in
    // the list.
    if (table.rows[level]) {
      table.errors.push_back(fmt::format("level {}: field \"level\": a second row for this level", level));
      continue;
    }
    try {
      table.rows[level] = readRow(j, level, named);
    } catch (const FieldError& e) {
      // The loop goes on after a bad row, so one pass over the table gathers the first fault of
      // each such row.
      table.errors.push_back(fmt::format("level {}: field \"{}\": {}", level, e.field, e.fault));
    }
  }
  return table;
}

// Binary mode hands the parser the file's bytes unchanged. An unreadable file comes back as a
// table with one error and no rows, not as an exception.
LevelTable loadLevelTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LevelTable table;
    table.errors.push_back(fmt::format("cannot read the level table \"{}\"", file.string()));
    return table;
  }
  std::stringstream text;
  // An empty file gives an empty string, which is not valid JSON, so it ends in the same error as
  // a table of the wrong shape.
  text << in.rdbuf();
  return parseLevelTable(text.str());
}

}  // namespace trevalon
