// The boss fights' rows of the level table: the shipped Darcsho and Night Mastor rows are read whole,
// and a spoilt one is refused with its level and field while the other levels still start.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/EnemyTemplates.h"
#include "content/LevelTable.h"
#include "engine/Engine.h"

namespace trevalon {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(TREVALON_SOURCE_DIR) / "content" / "levels.json";

TEST(BossRows, TheShippedFightsAreReadWhole) {
  const LevelTable table = loadLevelTable(kShipped);
  const LevelRow& darcsho = *table.row(18);
  ASSERT_TRUE(darcsho.darcshoWave && darcsho.darcshoBoss);
  EXPECT_EQ(darcsho.darcshoWave->numOfenemy, 4);
  EXPECT_EQ(darcsho.darcshoBoss->bossHardness, 6000);
  EXPECT_LT(darcsho.darcshoBoss->randomHardness[0], darcsho.darcshoBoss->randomHardness[1]);
  const LevelRow& night = *table.row(30);
  ASSERT_TRUE(night.nightMastorWave && night.nightMastorPatrol);
  EXPECT_GE(night.nightMastorPatrol->wayPoints.size(), 2u);
  EXPECT_GT(night.nightMastorWave->bossHardness, 0);
}

TEST(BossRows, EveryTemplateARowMayNameIsInTheGame) {
  Engine engine;
  registerContent(engine);
  for (const auto* names :
       {&enemy::kDarcshoBosses, &enemy::kDarcshoArmies, &enemy::kDarcshoGroups, &enemy::kNightMastors}) {
    for (std::string_view name : *names)
      EXPECT_NE(engine.resources().findTemplate(enemy::templatePath(name)), nullptr) << name;
  }
  EXPECT_NE(engine.resources().findTemplate("NightMastorArmy"), nullptr)
      << "the spawner loads it by this path";
}

TEST(BossRows, ASpoiltFightIsRefusedWithItsLevelAndField) {
  struct Case {
    int level;
    std::function<void(nlohmann::json&)> spoil;
    std::string says;
  };
  const Case cases[] = {
      {18, [](nlohmann::json& w) { w["DarcshoBoss"].erase("bossHardness"); },
       "level 18: field \"waves.DarcshoBoss.bossHardness\": missing"},
      {18, [](nlohmann::json& w) { w["DarcshoBoss"]["bossHardness"] = 0; },
       "level 18: field \"waves.DarcshoBoss.bossHardness\": 0 is outside"},
      {18, [](nlohmann::json& w) { w["DarcshoBoss"]["darcshoBossPrefab"] = "Ghost"; },
       "level 18: field \"waves.DarcshoBoss.darcshoBossPrefab\": no enemy template named \"Ghost\""},
      {18, [](nlohmann::json& w) { w["spawnDarcshoArmy"]["randomHardness"] = {50}; },
       "level 18: field \"waves.spawnDarcshoArmy.randomHardness\": not [lowest, bound]"},
      {18, [](nlohmann::json& w) { w.erase("DarcshoBoss"); },
       "level 18: field \"waves.spawnDarcshoArmy\": needs waves.DarcshoBoss"},
      {18, [](nlohmann::json& w) { w.erase("spawnDarcshoArmy"); },
       "level 18: field \"waves.DarcshoBoss\": needs waves.spawnDarcshoArmy"},
      {30, [](nlohmann::json& w) { w["NewNightMastorMove"]["wayPoints"] = "Spiral"; },
       "level 30: field \"waves.NewNightMastorMove.wayPoints\": no path named \"Spiral\""},
      {30,
       [](nlohmann::json& w) {
         w["NewNightMastorMove"]["wayPoints"] = {{0, 1}};
       },
       "level 30: field \"waves.NewNightMastorMove.wayPoints\": needs at least 2"},
      {30, [](nlohmann::json& w) { w["SpawnNightMastorArmy"].erase("bossPoint"); },
       "level 30: field \"waves.SpawnNightMastorArmy.bossPoint\": missing"},
      {30, [](nlohmann::json& w) { w["SpawnNightMastorArmy"]["timeCounter"] = "soon"; },
       "level 30: field \"waves.SpawnNightMastorArmy.timeCounter\": not a number"},
      {30, [](nlohmann::json& w) { w.erase("NewNightMastorMove"); },
       "level 30: field \"waves.SpawnNightMastorArmy\": needs waves.NewNightMastorMove"},
      {30, [](nlohmann::json& w) { w.erase("SpawnNightMastorArmy"); },
       "level 30: field \"waves.NewNightMastorMove\": needs waves.SpawnNightMastorArmy"},
  };
  const auto shipped = nlohmann::json::parse(std::ifstream(kShipped));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    auto doc = shipped;
    c.spoil(doc["levels"][c.level - 1]["waves"]);
    const LevelTable table = parseLevelTable(doc.dump());
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].rfind(c.says, 0), 0u) << table.errors[0];
    EXPECT_EQ(table.row(c.level), nullptr);
    EXPECT_NE(table.row(c.level + 1), nullptr) << "the other levels still start";
  }
}

}  // namespace
}  // namespace trevalon
