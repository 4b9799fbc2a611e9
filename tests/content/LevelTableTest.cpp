// The level table: the shipped one is whole, and a bad row names its level and field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/LevelTable.h"

namespace trevalon {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(TREVALON_SOURCE_DIR) / "content" / "levels.json";

TEST(LevelTable, TheShippedTableHasEveryLevel) {
  const LevelTable table = loadLevelTable(kShipped);
  EXPECT_TRUE(table.errors.empty()) << table.errors.front();
  for (int n = 1; n <= kLevelCount; ++n) {
    const LevelRow* row = table.row(n);
    ASSERT_NE(row, nullptr) << n;
    EXPECT_EQ(row->cameraPath.size(), 2u);
    EXPECT_GT(row->barSpeed, 0);
    EXPECT_GT(row->rings[0].outer.numberOfKnife, 0);
  }
  EXPECT_EQ(table.row(0), nullptr);
  EXPECT_EQ(table.row(49), nullptr);
}

TEST(LevelTable, ABadRowIsReportedWithLevelAndFieldAndOnlyThatLevelIsRefused) {
  auto doc = nlohmann::json::parse(std::ifstream(kShipped));
  struct Case {
    int index;  // row to spoil
    std::function<void(nlohmann::json&)> spoil;
    std::string says;
  };
  const Case cases[] = {
      {6, [](nlohmann::json& r) { r.erase("barSpeed"); }, "level 7: field \"barSpeed\": missing"},
      {2, [](nlohmann::json& r) { r["walkSpeed"] = "fast"; }, "level 3: field \"walkSpeed\": not a number"},
      {0,
       [](nlohmann::json& r) {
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
    auto spoilt = doc;
    c.spoil(spoilt["levels"][c.index]);
    const LevelTable table = parseLevelTable(spoilt.dump());
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].rfind(c.says, 0), 0u) << table.errors[0];
    EXPECT_EQ(table.row(c.index + 1), nullptr);
    EXPECT_EQ(table.rowError(c.index + 1), table.errors[0]);
    EXPECT_NE(table.row(c.index == 0 ? 2 : 1), nullptr) << "the other levels still start";
  }
}

TEST(LevelTable, GarbageAndDuplicatesAreReportedNotFatal) {
  EXPECT_FALSE(parseLevelTable("not json").errors.empty());
  EXPECT_FALSE(parseLevelTable("{\"levels\": 3}").errors.empty());
  const LevelTable dup = parseLevelTable(R"({"levels": [{"level": 60}, {"level": "x"}]})");
  EXPECT_EQ(dup.errors.size(), 2u);
  EXPECT_EQ(dup.rowError(5), "level 5: not in the level table");
  EXPECT_FALSE(loadLevelTable("/nonexistent/levels.json").errors.empty());
}

}  // namespace
}  // namespace trevalon
