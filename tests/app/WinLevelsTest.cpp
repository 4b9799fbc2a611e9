// Each level with a winning script in tests/levels/ is won by the Ninja, new or upgraded as the
// level's case says (docs/balance.md): the victory panel shows and the hero never goes down.
#include <gtest/gtest.h>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::isEvent;
using testing::isShown;
using testing::playLevel;
using testing::ScratchFolder;

struct WinCase {
  int level;
  int seed;
};

class WinLevels : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinLevels, ScriptReachesTheVictoryPanelWithoutDying) {
  const WinCase c = GetParam();
  ScratchFolder scratch;
  const auto run = playLevel(c.level, c.seed, scratch, testing::scriptSave(c.level, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const auto* scene = run.first([](const nlohmann::json& e) { return e["ev"] == "scene"; });
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ((*scene)["index"], c.level);

  const auto* panel = run.first(isShown("VictoryPanel"));
  ASSERT_NE(panel, nullptr) << "no victory within the run";
  // A death plays "playerdead" and hides the knife rings before the walk to the gate.
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 0u) << "the hero died";
  EXPECT_EQ(run.first(isShown("RevivePanel")), nullptr);
  EXPECT_EQ(run.first(isShown("DefectPanel")), nullptr);
  const auto* ringsHidden = run.first([](const nlohmann::json& e) {
    return e["ev"] == "active" && e["name"] == "Knifes" && e["active"] == false;
  });
  const auto* walk = run.first(isEvent("sound", "playerFly"));
  ASSERT_NE(walk, nullptr);
  ASSERT_NE(ringsHidden, nullptr);
  EXPECT_GE((*ringsHidden)["f"], (*walk)["f"]) << "the rings went before the walk to the gate";
}

INSTANTIATE_TEST_SUITE_P(Levels, WinLevels,
                         ::testing::Values(WinCase{1, 7}, WinCase{2, 7}, WinCase{5, 7}, WinCase{6, 7},
                                           WinCase{12, 7}, WinCase{17, 7}, WinCase{18, 7}, WinCase{24, 7},
                                           WinCase{30, 7}, WinCase{36, 7}, WinCase{42, 7}, WinCase{48, 7}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace trevalon
