// The boss fights' rows of the level table: the shipped Darcsho and Night Mastor rows are read whole,
// and a spoilt one is refused with its level and field while the other levels still start.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/DarcshoLevel.h"
#include "content/EnemyTemplates.h"
#include "content/LevelTable.h"
#include "content/NightMastorLevel.h"
#include "engine/Animator.h"
#include "engine/Engine.h"

namespace trevalon {
namespace {

// Built from the source folder, so the shipped file is found whatever directory the tests run in.
const std::filesystem::path kShipped = std::filesystem::path(TREVALON_SOURCE_DIR) / "content" / "levels.json";

// The rows are references into the table, which therefore has to stay alive to the end of the
// test.
TEST(BossRows, TheShippedFightsAreReadWhole) {
  const LevelTable table = loadLevelTable(kShipped);
  const LevelRow& darcsho = *table.row(18);
  ASSERT_TRUE(darcsho.darcshoWave && darcsho.darcshoBoss);
  EXPECT_EQ(darcsho.darcshoWave->numOfenemy, 4);
  EXPECT_EQ(darcsho.darcshoBoss->bossHardness, 6000);
  // The pair is a lowest value and a bound, so the first has to be strictly smaller to leave a
  // range to draw from.
  EXPECT_LT(darcsho.darcshoBoss->randomHardness[0], darcsho.darcshoBoss->randomHardness[1]);
  const LevelRow& night = *table.row(30);
  ASSERT_TRUE(night.nightMastorWave && night.nightMastorPatrol);
  EXPECT_GE(night.nightMastorPatrol->wayPoints.size(), 2u);
  EXPECT_GT(night.nightMastorWave->bossHardness, 0);
}

// Only the content is registered and no scene is loaded: a row names its enemy by a bare name, and
// templatePath turns that into the path looked up here.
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

// Each case makes one edit to the shipped table and expects exactly one error, whose opening words
// give the level, the field and the reason.
TEST(BossRows, ASpoiltFightIsRefusedWithItsLevelAndField) {
  struct Case {
    int level;
    std::function<void(nlohmann::json&)> spoil;
    std::string says;
  };
  // The two halves of a fight need each other, so erasing either is tried. The error then falls on
  // the half that is left: without DarcshoBoss it is spawnDarcshoArmy that is reported.
  const Case cases[] = {
      {18, [](nlohmann::json& w) { w["DarcshoBoss"].erase("bossHardness"); },
       "level 18: field \"waves.DarcshoBoss.bossHardness\": missing"},
      {18, [](nlohmann::json& w) { w["DarcshoBoss"]["bossHardness"] = 0; },
       "level 18: field \"waves.DarcshoBoss.bossHardness\": 0 is outside"},
      {18, [](nlohmann::json& w) { w["DarcshoBoss"]["darcshoBossPrefab"] = "Ghost"; },
       "level 18: field \"waves.DarcshoBoss.darcshoBossPrefab\": no enemy template named \"Ghost\""},
      {18, [](nlohmann::json& w) { w["spawnDarcshoArmy"]["randomHardness"] = {50}; },
       "level 18: field \"waves.spawnDarcshoArmy.randomHardness\": not [lowest, bound]"},
      // Two shades spend the count at 4 s, before the boss comes: the level could be won without it.
      {18, [](nlohmann::json& w) { w["spawnDarcshoArmy"]["numOfenemy"] = 2; },
       "level 18: field \"waves.spawnDarcshoArmy.numOfenemy\": 2 is outside 3"},
      {18, [](nlohmann::json& w) { w.erase("DarcshoBoss"); },
       "level 18: field \"waves.spawnDarcshoArmy\": needs waves.DarcshoBoss"},
      {18, [](nlohmann::json& w) { w.erase("spawnDarcshoArmy"); },
       "level 18: field \"waves.DarcshoBoss\": needs waves.spawnDarcshoArmy"},
      {30, [](nlohmann::json& w) { w["NewNightMastorMove"]["wayPoints"] = "Spiral"; },
       "level 30: field \"waves.NewNightMastorMove.wayPoints\": no path named \"Spiral\""},
      {30,
       [](nlohmann::json& w) {
         // A single point, one short of the minimum. The inner pair starts with a number, not a
         // string, so the JSON library takes it as an array and not as a key with its value.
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
    // A fresh copy for each case, or the edits would pile up and the count of one error would fail
    // from the second case on.
    auto doc = shipped;
    // The array counts from 0 and levels from 1, so level 18 is element 17.
    c.spoil(doc["levels"][c.level - 1]["waves"]);
    const LevelTable table = parseLevelTable(doc.dump());
    ASSERT_EQ(table.errors.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: the message may go on, for instance with the allowed range after "is outside".
    EXPECT_EQ(table.errors[0].rfind(c.says, 0), 0u) << table.errors[0];
    EXPECT_EQ(table.row(c.level), nullptr);
    EXPECT_NE(table.row(c.level + 1), nullptr) << "the other levels still start";
  }
}

// A content that lacks one thing a fight needs refuses the level at load with a line naming it, so
// the fight never starts without it.
TEST(BossRows, AFightWhoseContentLacksATemplateIsRefusedNamingIt) {
  const LevelTable table = loadLevelTable(kShipped);
  // The flag picks how the path is registered, as an animation or as a template, and which of the
  // two words the error must use.
  struct Need {
    bool animation;
    std::string path;
  };
  // Ties a level's row to the function that checks its content. That function returns an empty
  // string when nothing is lacking. The row is a reference into the table above.
  struct Fight {
    const LevelRow& row;
    std::string (*error)(const Resources&, const LevelRow&);
    std::string says;
    std::vector<Need> needs;
  };
  const Fight fights[] = {
      {*table.row(18),
       darcshoContentError,
       "level 18: the Darcsho fight needs the ",
       {{false, "Enemies/DarcshoArmy"},
        {false, "Enemies/DarcshoBoss"},
        {false, "Enemies/DarcshoArmyGroup"},
        {false, "Effects/DarkSmoke"}}},
      {*table.row(30),
       nightMastorContentError,
       "level 30: the Night Mastor fight needs the ",
       {{false, "NightMastorArmy"}, {false, "Enemies/NightMastor"}, {true, "Animation/NightMastorKnives"}}},
  };
  for (const Fight& fight : fights) {
    // Each pass leaves out the need at this index, and the last pass, one past the end, leaves out
    // none. Darcsho's four needs give five passes: 0 to 3 each lack one, and 4 has them all and
    // must give no error.
    for (size_t left = 0; left <= fight.needs.size(); ++left) {
      // New on every pass, so that nothing registered earlier can hide the gap.
      Resources content;
      for (size_t i = 0; i < fight.needs.size(); ++i) {
        if (i == left) continue;
        const Need& need = fight.needs[i];
        // An empty controller or a template that builds nothing will do, since the check has to
        // pass once the paths are present.
        if (need.animation)
          content.add<AnimationController>(need.path, std::make_shared<AnimationController>());
        else
          content.addTemplate(need.path, [](Engine&) -> GameObject* { return nullptr; });
      }
      if (left == fight.needs.size()) {
        EXPECT_EQ(fight.error(content, fight.row), "") << "nothing missing";
        continue;
      }
      const Need& missing = fight.needs[left];
      // Compared whole, unlike the table's errors: pass 3 of Darcsho must give exactly the opening
      // words, then template "Effects/DarkSmoke".
      EXPECT_EQ(fight.error(content, fight.row),
                fight.says + (missing.animation ? "animation \"" : "template \"") + missing.path + "\"");
    }
    EXPECT_EQ(fight.error(Resources{}, *table.row(17)), "") << "a level without the fight needs nothing";
  }
}

}  // namespace
}  // namespace trevalon
