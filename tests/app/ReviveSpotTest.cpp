// A paid revive is a fresh chance, played through `trevalon sim`: the chasers that walked onto the
// fallen hero's spot while the revive advert played are set aside by the hero's contact area as the
// knife rings come back, so none stands within the hero's reach when its grace ends.
#include <gtest/gtest.h>

#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::LevelRun;
using testing::SceneDump;
using testing::ScratchFolder;

// The hero's body (0.38) and the largest of the chasers' (0.4).
constexpr double kHeroReach = 0.78;

int enemiesWithin(const SceneDump& dump, double reach) {
  const auto heroes = dump.shownWithTag("Player");
  if (heroes.size() != 1) return -1;
  int n = 0;
  for (const char* tag : {"Enamy", "RandomMoveEnemy"})
    for (const json& enemy : dump.shownWithTag(tag)) n += testing::planeDistance(heroes[0], enemy) < reach;
  return n;
}

TEST(ReviveSpot, TheChasersOnTheFallenHerosSpotAreSetAsideBeforeItsGraceEnds) {
  ScratchFolder scratch;
  const std::string script = testing::sourcePath("tests/loop/level15-revived-holds-still.input");
  // 17.1 s: the advert has paid and the hero is about to come back; 19.6 s: the last frames of its
  // grace, the rings back since 17.7 s.
  const LevelRun run =
      testing::simWithTrace("--level 15 --seed 7 --seconds 24 --input '" + script + "' --dump 17.1='" +
                                (scratch / "returning.json").string() + "' --dump 19.6='" +
                                (scratch / "graceEnds.json").string() + "'",
                            scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  const json* revived = run.first(isEvent("sound", "afterRevive"));
  ASSERT_NE(revived, nullptr) << "no revive";
  ASSERT_NEAR((*revived)["u"].get<double>(), 17.7, 0.1);
  EXPECT_EQ(run.count(isEvent("sound", "playerdead")), 1u) << "killed again on its own spot";

  const SceneDump returning(scratch / "returning.json"), graceEnds(scratch / "graceEnds.json");
  EXPECT_GT(enemiesWithin(returning, kHeroReach), 0) << "the spot was not crowded: nothing to test";
  EXPECT_EQ(enemiesWithin(graceEnds, kHeroReach), 0);
}

}  // namespace
}  // namespace trevalon
