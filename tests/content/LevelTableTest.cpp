// The level table: the shipped one is whole, and a bad row names its level and field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/LevelTable.h"

namespace trevalon {
namespace {

// The path starts at the source tree named by TREVALON_SOURCE_DIR, so the tests read the table
// that is edited there, whatever folder they run from.
const std::filesystem::path kShipped = std::filesystem::path(TREVALON_SOURCE_DIR) / "content" / "levels.json";

// Row lookup is by level number, counted from 1. The loop walks 1 to kLevelCount and then tries
// the numbers just beyond both ends.
TEST(LevelTable, TheShippedTableHasEveryLevel) {
  const LevelTable table = loadLevelTable(kShipped);
  // gtest evaluates the streamed part only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  for (int n = 1; n <= kLevelCount; ++n) {
    const LevelRow* row = table.row(n);
    // ASSERT and not EXPECT, because the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << n;
    // Stricter than the loader, which accepts two or more points: the shipped paths have exactly
    // two.
    EXPECT_EQ(row->cameraPath.size(), 2u);
    EXPECT_GT(row->barSpeed, 0);
    EXPECT_GT(row->rings[0].outer.numberOfKnife, 0);
  }
  // A number outside the table answers null instead of reading past an end. The 49 is written out,
  // so it has to move if levels are added.
  EXPECT_EQ(table.row(0), nullptr);
  EXPECT_EQ(table.row(49), nullptr);
}

// Each case puts one fault into a fresh copy of the shipped table, then checks three things: a
// single error with the right text, no row for the spoilt level, and a row for another level.
TEST(LevelTable, ABadRowIsReportedWithLevelAndFieldAndOnlyThatLevelIsRefused) {
  auto doc = nlohmann::json::parse(std::ifstream(kShipped));
  struct Case {
    // Counts from 0 in the "levels" array while levels count from 1, so index 6 is reported as
    // level 7. This holds only while the shipped rows stand in level order.
    int index;  // row to spoil
    std::function<void(nlohmann::json&)> spoil;
    // Only the start of the expected message. The text after it, such as the limits that follow
    // "-1 is outside", may change without breaking the case.
    std::string says;
  };
  const Case cases[] = {
      {6, [](nlohmann::json& r) { r.erase("barSpeed"); }, "level 7: field \"barSpeed\": missing"},
      {2, [](nlohmann::json& r) { r["walkSpeed"] = "fast"; }, "level 3: field \"walkSpeed\": not a number"},
      {0,
       [](nlohmann::json& r) {
         // The braces build the JSON array [[0, 0]], a path of one valid point, so it is the
         // length that gets refused and not the point.
         r["cameraPath"] = {{0, 0}};
       },
       "level 1: field \"cameraPath\": needs at least 2"},
      {4, [](nlohmann::json& r) { r["points"][1] = {1}; }, "level 5: field \"points[1]\": not a point"},
      {9, [](nlohmann::json& r) { r["rings"]["Icer"]["inner"]["numberOfKnife"] = 2.5; },
       "level 10: field \"rings.Icer.inner.numberOfKnife\": not a whole number"},
      {11, [](nlohmann::json& r) { r["rings"].erase("Flame"); }, "level 12: field \"rings.Flame\": missing"},
      {13, [](nlohmann::json& r) { r["barSpeed"] = -1; }, "level 14: field \"barSpeed\": -1 is outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // The copy keeps faults from piling up: doc stays whole, so a case never sees the damage of
    // the one before.
    auto spoilt = doc;
    c.spoil(spoilt["levels"][c.index]);
    const LevelTable table = parseLevelTable(spoilt.dump());
    // Exactly one error means the fault has no follow-on messages and the other levels add none.
    // It also guards the errors[0] below.
    ASSERT_EQ(table.errors.size(), 1u);
    // rfind with position 0 can match only at the very start, so a result of 0 means the message
    // begins with the expected text.
    EXPECT_EQ(table.errors[0].rfind(c.says, 0), 0u) << table.errors[0];
    EXPECT_EQ(table.row(c.index + 1), nullptr);
    // The reason kept for the level must be the same line as the one in the general list, since
    // the two can be read separately.
    EXPECT_EQ(table.rowError(c.index + 1), table.errors[0]);
    // Picks a level other than the spoilt one: level 2 when level 1 is spoilt, otherwise level 1.
    EXPECT_NE(table.row(c.index == 0 ? 2 : 1), nullptr) << "the other levels still start";
  }
}

// A row of each wave kind, small enough to read; paths by name and written out.
const char* kWaveRows = R"({
  "paths": {"Loop": [[0, 3], [2, 0], [0, -3]], "Wander": [[-1, 1], [1, 1]]},
  "levels": [
    {"level": 1, "waves": {
      "NewEnamy": {"timeCounter": 2.5, "randomHardness": [3, 9], "spawnPoint": [[0, 3.9]], "moveSpeed": 1.4},
      "CretaeRandomMoveEnemy": {"randomHardness": [2, 2], "spawnPoint": [[1.8, 3.9]], "wayPoints": "Wander"},
      "SwapnKnifeEnemy": {"randomHardness": [4, 10], "spawnPoint": [[-1, 4]], "numberOfEnemy": 3,
                          "timeCounter": 5, "coroutingTime": 4},
      "SpawnPowerEnemy": {"randomHardness": [10, 30], "spawnPoint": [[-1.8, 4.2]], "waitTime": 8}}},
    {"level": 2, "waves": {
      "SpwanSpeedoEnemy": {"randomHardness": [2, 8], "spawnPoint": [[0, 4.6]], "noOfSpeedoEnemy": 6,
                           "speedoWayPoints": "Loop", "speedoWayPoints2": [[1, 1], [2, 2]], "speed": 2},
      "CretaeRandomMoveEnemy": {"randomHardness": [2, 5], "spawnPoint": [[1.8, 3.9]], "wayPoints": "Wander"}}},
    {"level": 3, "waves": {"BonusEnemy": {"enemyHardness": 7, "numofPattent": 9, "waitingTime": 2,
      "spawnPoint": [[0, 5.6]], "prefebpattern": ["BonusSingle", "BonusVee"], "fallSpeed": 1.5}}},
    {"level": 4, "waves": {
      "SpawnSandArmy": {"randomHardness": [5, 18], "spawnPoint": [[0, 4.4]], "numOfenemy": 14,
                        "waittingTime": 3, "sciptTimer": 3},
      "SpawnSandMonster": {"bossHardness": 120}}},
    {"level": 5, "waves": {"SpawnBossArmy": {"randomHardness": [7, 23], "spawnPoint": [[0, 4.4]],
      "numOfenemy": 10, "timeCounter": 2, "bossHardness": 240, "bossPoint": [[0, 4.2]]}}},
    {"level": 6, "waves": {"SpawnKataEnemy": {"randomHardness": [5, 9], "spawnPoint": [[0, 4]],
      "noOfKataEnemy": 4, "kataWayPoints": "Loop"},
      "ElectrocMove": {"bossPoint": [[0, 2.6]], "pathParent": "Loop", "bossHardness": 2600}}},
    {"level": 7, "waves": {
      "MeltorArmySpawn": {"randomHardness": [90, 300], "spawnPoint": [[0, 5.4]], "numOfenemy": 10,
                          "timeCounter": 6, "meltorArmyWayPoints": "Wander", "speed": 1.2},
      "MeltorBoss": {"bossHardness": 25000}}},
    {"level": 8, "waves": {
      "GoledBossScript": {"bossHardness": 5000, "bossPoint": [[0, 2.4]], "spawnPoint": [[0, -0.4]],
                          "moveSpeed": 0.3},
      "GoledArmySpawn": {"randomHardness": [60, 180], "goledArmyWayPoints": "Wander", "speed": 0.9}}},
    {"level": 9, "waves": {
      "VolcaArmySpawn": {"randomHardness": [100, 350], "spawnPoint": [[-1.8, 4.2]], "numOfenemy": 12,
                         "timeCounter": 6, "volcaArmyWayPoints": "Wander", "speed": 1.3},
      "SpawnVolcaBoss": {"spawnPoint": [[0, 2.2]], "volcaWayPoints": "Loop", "bossHardness": 15000}}}
  ]
})";

// The rows above without the columns every level needs besides its waves.
nlohmann::json waveRows() {
  // Parsed anew on each call, so a caller may spoil its document freely without touching the next
  // one.
  auto doc = nlohmann::json::parse(kWaveRows);
  // auto makes a copy of the first row, which matters because the parsed document is a temporary
  // that is gone at the end of this statement.
  const auto shipped = nlohmann::json::parse(std::ifstream(kShipped))["levels"][0];
  // Every row gets the same known-good columns, so any error a test sees comes from the waves. A
  // column newly required by the loader has to be added to this list as well.
  for (auto& r : doc["levels"])
    for (const char* column :
         {"walkSpeed", "points", "points1", "cameraPath", "cameraSpeed", "barSpeed", "rings"})
      r[column] = shipped[column];
  return doc;
}

// Expected values are those written in kWaveRows. Paths are mostly checked by their length: "Loop"
// has 3 points and "Wander" has 2, so a mix-up of the two shows.
TEST(LevelTable, EachWaveKindIsReadWithItsPathsTemplatesAndCounts) {
  const LevelTable table = parseLevelTable(waveRows().dump());
  // The document holds only levels 1 to 9, so this also shows that a table lacking later levels
  // loads without an error.
  ASSERT_TRUE(table.errors.empty()) << table.errors.front();

  const LevelRow& follow = *table.row(1);
  // Each wave is an optional part of the row. The ASSERT stops the test before an absent one is
  // read through below.
  ASSERT_TRUE(follow.followWave && follow.randomWave && follow.knifeWave && follow.powerEnemy);
  EXPECT_EQ(follow.followWave->randomHardness, (std::array<int, 2>{3, 9}));
  // The JSON number is stored as a float, so it is compared with 1.4f within rounding and not
  // exactly.
  EXPECT_FLOAT_EQ(follow.followWave->moveSpeed, 1.4f);
  EXPECT_EQ(follow.followWave->Enamy, "Chaser") << "an absent template field keeps the usual one";
  EXPECT_EQ(follow.randomWave->randomHardness, (std::array<int, 2>{2, 2}))
      << "equal ends: always that health";
  EXPECT_EQ(follow.randomWave->wayPoints.size(), 2u) << "a named path";
  EXPECT_EQ(follow.knifeWave->coroutingTime, 4);
  EXPECT_FLOAT_EQ(follow.powerEnemy->waitTime, 8);

  // Level 2 gives its first path by name and its second as a list of points, so both ways of
  // writing a path are read in one wave.
  const SpeedoWave& speedo = *table.row(2)->speedoWave;
  EXPECT_EQ(speedo.noOfSpeedoEnemy, 6);
  EXPECT_EQ(speedo.speedoWayPoints.size(), 3u);
  EXPECT_EQ(speedo.speedoWayPoints2.size(), 2u) << "a path written out";

  const BonusWave& bonus = *table.row(3)->bonusWave;
  // The order counts as well as the names: the vector must match the list in the row element by
  // element.
  EXPECT_EQ(bonus.prefebpattern, (std::vector<std::string>{"BonusSingle", "BonusVee"}));
  EXPECT_EQ(bonus.numofPattent, 9);

  // The sand army and its monster are two separate entries under "waves", each with its own part
  // of the row.
  EXPECT_EQ(table.row(4)->sandMonster->bossHardness, 120);
  EXPECT_EQ(table.row(4)->sandWave->numOfenemy, 14);
  // The Sooter boss has no entry of its own; its health sits in the same entry as its army, unlike
  // the sand, Meltor, Goled and Volca bosses.
  EXPECT_EQ(table.row(5)->sooterWave->bossHardness, 240);
  EXPECT_EQ(table.row(6)->kataWave->kataWayPoints.size(), 3u);
  const LevelRow& meltor = *table.row(7);
  EXPECT_EQ(meltor.meltorBoss->bossHardness, 25000);
  EXPECT_EQ(meltor.meltorWave->numOfenemy, 10);
  EXPECT_EQ(meltor.meltorWave->meltorArmyWayPoints.size(), 2u);
  EXPECT_FLOAT_EQ(meltor.meltorWave->speed, 1.2f);

  const LevelRow& goled = *table.row(8);
  ASSERT_TRUE(goled.goledBoss && goled.goledArmy);
  EXPECT_EQ(goled.goledBoss->bossHardness, 5000);
  // The row writes this as a list holding one point, [[0, -0.4]], and it is read into a single
  // point. The negative y shows that the sign survives.
  EXPECT_FLOAT_EQ(goled.goledBoss->spawnPoint.y, -0.4f);
  EXPECT_EQ(goled.goledBoss->maxArmyOnField, 30) << "absent: the usual limit";
  EXPECT_EQ(goled.goledArmy->goledArmyWayPoints.size(), 2u);
  EXPECT_EQ(goled.goledArmy->ArmyPrefeb, "GoledArmy");

  const LevelRow& volca = *table.row(9);
  ASSERT_TRUE(volca.volcaBoss && volca.volcaWave);
  EXPECT_EQ(volca.volcaBoss->bossHardness, 15000);
  EXPECT_EQ(volca.volcaBoss->volcaWayPoints.size(), 3u);
  EXPECT_EQ(volca.volcaWave->numOfenemy, 12);
  EXPECT_FLOAT_EQ(volca.volcaWave->timeCounter, 6);
  EXPECT_EQ(volca.volcaWave->ArmyPrefeb, "VolcaArmy") << "absent: the usual template";
  // Level 6 holds both the Kata wave checked earlier and this boss, whose path "Loop" has just the
  // three points it needs at least.
  EXPECT_EQ(table.row(6)->electrocBoss->pathParent.size(), 3u);
  EXPECT_EQ(table.row(6)->electrocBoss->bossHardness, 2600);
}

// Works like the spoilt-row test above, but on the small wave rows, and the fault goes into a
// level's "waves" object. Besides bad values it covers waves that need a partner in the same
// level.
TEST(LevelTable, AWaveNamingWhatTheGameLacksRefusesItsLevel) {
  struct Case {
    int index;
    // Receives the "waves" object of the chosen level, not the whole row.
    std::function<void(nlohmann::json&)> spoil;
    std::string says;
  };
  const Case cases[] = {
      {0, [](nlohmann::json& w) { w["SpawnDragon"] = nlohmann::json::object(); },
       "level 1: field \"waves.SpawnDragon\": not a spawner"},
      {0, [](nlohmann::json& w) { w["NewEnamy"]["Enamy"] = "Ghost"; },
       "level 1: field \"waves.NewEnamy.Enamy\": no enemy template named \"Ghost\""},
      {2, [](nlohmann::json& w) { w["BonusEnemy"]["prefebpattern"][1] = "BonusStar"; },
       "level 3: field \"waves.BonusEnemy.prefebpattern[1]\": no enemy template named \"BonusStar\""},
      {1, [](nlohmann::json& w) { w["SpwanSpeedoEnemy"]["speedoWayPoints"] = "Spiral"; },
       "level 2: field \"waves.SpwanSpeedoEnemy.speedoWayPoints\": no path named \"Spiral\""},
      {1,
       [](nlohmann::json& w) {
         // One point, [[0, 0]], given in place of the name "Wander": the minimum length also holds
         // for a path written out.
         w["CretaeRandomMoveEnemy"]["wayPoints"] = {{0, 0}};
       },
       "level 2: field \"waves.CretaeRandomMoveEnemy.wayPoints\": needs at least 2"},
      {0,
       [](nlohmann::json& w) {
         // The pair is lowest then highest, so 9 and 3 are the wrong way round and the message is
         // about the second number. Equal ends are fine, as [2, 2] in level 1 shows.
         w["NewEnamy"]["randomHardness"] = {9, 3};
       },
       "level 1: field \"waves.NewEnamy.randomHardness\": bound 3 is outside 9"},
      {0,
       [](nlohmann::json& w) {
         // Here the order is right, but health has to start at 1 or more, so the low end is what
         // gets refused.
         w["NewEnamy"]["randomHardness"] = {0, 3};
       },
       "level 1: field \"waves.NewEnamy.randomHardness\": lowest 0 is outside"},
      {0, [](nlohmann::json& w) { w["SwapnKnifeEnemy"].erase("numberOfEnemy"); },
       "level 1: field \"waves.SwapnKnifeEnemy.numberOfEnemy\": missing"},
      {4,
       [](nlohmann::json& w) {
         // Both points are valid. Since the inner pairs start with numbers and not strings, the
         // JSON library keeps them as an array of arrays instead of making an object.
         w["SpawnBossArmy"]["bossPoint"] = {{0, 1}, {0, 2}};
       },
       "level 5: field \"waves.SpawnBossArmy.bossPoint\": needs exactly one point"},
      // Partners without which the level could never be won.
      {0,
       [](nlohmann::json& w) {
         // NewEnamy and the knife wave stay. The knife wave still has the NewEnamy it needs, so
         // the one error left is that of NewEnamy without its random movers.
         w.erase("CretaeRandomMoveEnemy");
         w.erase("SpawnPowerEnemy");
       },
       "level 1: field \"waves.NewEnamy\": needs waves.CretaeRandomMoveEnemy"},
      {1,
       [](nlohmann::json& w) {
         // Level 2 has no NewEnamy. The added knife wave has all its fields, so the missing
         // partner is its only fault.
         w["SwapnKnifeEnemy"] = nlohmann::json::parse(R"({"randomHardness": [4, 10],
           "spawnPoint": [[0, 4]], "numberOfEnemy": 3, "timeCounter": 5, "coroutingTime": 4})");
       },
       "level 2: field \"waves.SwapnKnifeEnemy\": needs waves.NewEnamy"},
      {3, [](nlohmann::json& w) { w.erase("SpawnSandMonster"); },
       "level 4: field \"waves.SpawnSandArmy\": needs waves.SpawnSandMonster"},
      {6, [](nlohmann::json& w) { w.erase("MeltorBoss"); },
       "level 7: field \"waves.MeltorArmySpawn\": needs waves.MeltorBoss"},
      {6, [](nlohmann::json& w) { w.erase("MeltorArmySpawn"); },
       "level 7: field \"waves.MeltorBoss\": needs waves.MeltorArmySpawn"},
      {6, [](nlohmann::json& w) { w["MeltorBoss"]["bossHardness"] = 0; },
       "level 7: field \"waves.MeltorBoss.bossHardness\": 0 is outside 1"},
      {6, [](nlohmann::json& w) { w["MeltorArmySpawn"].erase("timeCounter"); },
       "level 7: field \"waves.MeltorArmySpawn.timeCounter\": missing"},
      // The Goled fight: its boss, its soldiers and their path.
      {7, [](nlohmann::json& w) { w["GoledBossScript"].erase("bossHardness"); },
       "level 8: field \"waves.GoledBossScript.bossHardness\": missing"},
      {7, [](nlohmann::json& w) { w["GoledBossScript"]["maxArmyOnField"] = 0; },
       "level 8: field \"waves.GoledBossScript.maxArmyOnField\": 0 is outside"},
      {7, [](nlohmann::json& w) { w["GoledArmySpawn"]["goledArmyWayPoints"] = "Maze"; },
       "level 8: field \"waves.GoledArmySpawn.goledArmyWayPoints\": no path named \"Maze\""},
      {7, [](nlohmann::json& w) { w["GoledArmySpawn"]["ArmyPrefeb"] = "Troll"; },
       "level 8: field \"waves.GoledArmySpawn.ArmyPrefeb\": no enemy template named \"Troll\""},
      {7, [](nlohmann::json& w) { w.erase("GoledArmySpawn"); },
       "level 8: field \"waves.GoledBossScript\": needs waves.GoledArmySpawn"},
      {7, [](nlohmann::json& w) { w.erase("GoledBossScript"); },
       "level 8: field \"waves.GoledArmySpawn\": needs waves.GoledBossScript"},
      // The Volca fight: its army's spawner and the boss's.
      {8, [](nlohmann::json& w) { w.erase("SpawnVolcaBoss"); },
       "level 9: field \"waves.VolcaArmySpawn\": needs waves.SpawnVolcaBoss"},
      {8, [](nlohmann::json& w) { w.erase("VolcaArmySpawn"); },
       "level 9: field \"waves.SpawnVolcaBoss\": needs waves.VolcaArmySpawn"},
      {8, [](nlohmann::json& w) { w["SpawnVolcaBoss"]["volcaWayPoints"] = {{0, 1}}; },
       "level 9: field \"waves.SpawnVolcaBoss.volcaWayPoints\": needs at least 2"},
      {8, [](nlohmann::json& w) { w["SpawnVolcaBoss"]["bossHardness"] = "lots"; },
       "level 9: field \"waves.SpawnVolcaBoss.bossHardness\": not a whole number"},
      {8, [](nlohmann::json& w) { w["VolcaArmySpawn"]["ArmyPrefeb"] = "Dragon"; },
       "level 9: field \"waves.VolcaArmySpawn.ArmyPrefeb\": no enemy template named \"Dragon\""},
      {5, [](nlohmann::json& w) { w.erase("ElectrocMove"); },
       "level 6: field \"waves.SpawnKataEnemy\": needs waves.ElectrocMove"},
      {5, [](nlohmann::json& w) { w.erase("SpawnKataEnemy"); },
       "level 6: field \"waves.ElectrocMove\": needs waves.SpawnKataEnemy"},
      // The boss drifts between three waypoints; a path of two would leave it reading past the end.
      {5, [](nlohmann::json& w) { w["ElectrocMove"]["pathParent"] = "Wander"; },
       "level 6: field \"waves.ElectrocMove.pathParent\": path \"Wander\" needs at least 3"},
      {5, [](nlohmann::json& w) { w["ElectrocMove"].erase("bossHardness"); },
       "level 6: field \"waves.ElectrocMove.bossHardness\": missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // A new document for each case, so an erased wave is back for the next one.
    auto doc = waveRows();
    c.spoil(doc["levels"][c.index]["waves"]);
    const LevelTable table = parseLevelTable(doc.dump());
    // One error is expected even when a whole wave is erased: the partner left behind reports it,
    // and nothing else in the level does.
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].rfind(c.says, 0), 0u) << table.errors[0];
    EXPECT_EQ(table.row(c.index + 1), nullptr);
    EXPECT_NE(table.row(c.index == 0 ? 2 : 1), nullptr) << "the other levels still start";
  }
}

// Compares the highest health of the random movers over the shipped levels in order. Equal bounds
// pass: 5, 5, 7 is fine, while 7 followed by 5 fails.
TEST(LevelTable, TheShippedWavesGrowHarderFromLevelToLevel) {
  const LevelTable table = loadLevelTable(kShipped);
  // Starts below any valid health, so the first level with random movers passes.
  int lastBound = 0;
  for (int n = 1; n <= kLevelCount; ++n) {
    // Read without a null check, so this relies on every level being present, which the first test
    // checks.
    const LevelRow& row = *table.row(n);
    // The random movers come in every follow and Speedo level, on one scale.
    const std::array<int, 2>* health = row.randomWave ? &row.randomWave->randomHardness : nullptr;
    // A skipped level leaves lastBound alone, so the next level with random movers is compared
    // with the last one that had them.
    if (!health) continue;  // bonus, sand, Sooter and boss-fight levels
    EXPECT_GE((*health)[1], lastBound) << "level " << n;
    lastBound = (*health)[1];
  }
  // The sand and Sooter tests of the level waves start levels 6 and 12 by number, so those kinds
  // have to stay there.
  EXPECT_TRUE(table.row(6)->sandWave && table.row(6)->sandMonster);
  EXPECT_TRUE(table.row(12)->sooterWave);
}

// Every failure has to come back as text in errors. An exception leaving the parser or the loader
// would fail this test.
TEST(LevelTable, GarbageAndDuplicatesAreReportedNotFatal) {
  EXPECT_FALSE(parseLevelTable("not json").errors.empty());
  // Valid JSON of the wrong shape: "levels" has to be a list of rows.
  EXPECT_FALSE(parseLevelTable("{\"levels\": 3}").errors.empty());
  // 60 lies beyond the last level and "x" is not a number. Each row gives one error, although both
  // lack all their other columns too.
  const LevelTable dup = parseLevelTable(R"({"levels": [{"level": 60}, {"level": "x"}]})");
  EXPECT_EQ(dup.errors.size(), 2u);
  // A level with no row at all still gets a reason, so whoever asks need not tell absent from
  // refused.
  EXPECT_EQ(dup.rowError(5), "level 5: not in the level table");
  // A file that cannot be opened is reported in the same way as bad content.
  EXPECT_FALSE(loadLevelTable("/nonexistent/levels.json").errors.empty());
}

}  // namespace
}  // namespace trevalon
