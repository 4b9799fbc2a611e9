// Level 36 played through the binary with its winning script, from the save of a player who has
// bought upgrades: the trace shows the Goled fight's timeline. Times are game seconds.
#include <gtest/gtest.h>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::isEvent;
using testing::isShown;

constexpr double kFrame = 1.0 / 35;

double timeOf(const nlohmann::json* e) {
  return e ? (*e)["t"].get<double>() : -1;
}

TEST(GoledFightTrace, ArrivalTwoCyclesOfEachAttackDeathAndVictoryKeepTheirTimes) {
  testing::ScratchFolder scratch;
  const testing::LevelRun run = testing::playLevel(36, 7, scratch, testing::scriptSave(36, scratch));
  ASSERT_EQ(run.result.status, 0) << run.result.err;

  // The arrival: the ground opens at 3 s, the boss shows 2.5 s later with a vibration and its panel.
  const double entry = timeOf(run.first(isShown("GoledEntry")));
  const auto* appears = run.first(isShown("GoledBoss"));
  ASSERT_NE(appears, nullptr);
  const double arrival = timeOf(appears);
  EXPECT_NEAR(entry, 3, 2 * kFrame);
  EXPECT_NEAR(arrival - entry, 2.5, 1.5 * kFrame);
  const auto sameFrame = [&](const std::function<bool(const nlohmann::json&)>& match) {
    return [&, match](const nlohmann::json& e) { return e["f"] == (*appears)["f"] && match(e); };
  };
  EXPECT_NE(run.first(sameFrame(isShown("BossInfoPanel"))), nullptr);
  EXPECT_NE(run.first(sameFrame([](const nlohmann::json& e) { return e["ev"] == "vibrate"; })), nullptr);
  EXPECT_NE(run.first(sameFrame(isEvent("destroy", "GoledEntry"))), nullptr);

  // Counted from the arrival: the fists rise at 3 s (their targets show a second into the rise) and
  // come down at 6 s with two cracks and a vibration, then every 6.2 s.
  std::vector<double> slams, targets;
  for (const auto& e : run.events) {
    if (e["ev"] == "create" && e["name"] == "wallCrack") slams.push_back(e["t"].get<double>() - arrival);
    if (isShown("SlamTarget")(e)) targets.push_back(e["t"].get<double>() - arrival);
  }
  ASSERT_GE(slams.size(), 4u);
  EXPECT_NEAR(slams[0], 6, 1.5 * kFrame);
  EXPECT_EQ(slams[1], slams[0]) << "one crack under each fist";
  EXPECT_NEAR(slams[2], 12.2, 1.5 * kFrame);
  ASSERT_GE(targets.size(), 2u);
  EXPECT_NEAR(targets[0], 4, 1.5 * kFrame);

  // A diamond of warnings at 5 s whose soldiers climb out a second later; the square 7 s after it.
  const double diamond = timeOf(run.first(isEvent("create", "warningObjectDiamond"))) - arrival;
  const double square = timeOf(run.first(isEvent("create", "warningObjectSquare"))) - arrival;
  const double random = timeOf(run.first(isEvent("create", "warningObjectRandom"))) - arrival;
  const double soldiers = timeOf(run.first(isEvent("create", "GoledArmy"))) - arrival;
  EXPECT_NEAR(diamond, 5, 1.5 * kFrame);
  EXPECT_NEAR(soldiers - diamond, 1, 1.5 * kFrame);
  EXPECT_NEAR(square - diamond, 7, 1.5 * kFrame);
  EXPECT_NEAR(random - square, 7, 1.5 * kFrame);
  const auto* squareSoldier = run.first([&](const nlohmann::json& e) {
    return isEvent("create", "GoledArmy")(e) && e["t"].get<double>() - arrival > square;
  });
  EXPECT_NEAR(timeOf(squareSoldier) - arrival - square, 1, 1.5 * kFrame);

  // The death: the boss and its soldiers go in one frame, the stored kill flag falls.
  const auto* death = run.first(isEvent("destroy", "GoledBoss"));
  ASSERT_NE(death, nullptr);
  const double died = timeOf(death);
  EXPECT_NE(run.first([&](const nlohmann::json& e) {
    return e["f"] == (*death)["f"] && e["ev"] == "store" && e["key"] == "isGoledeBossDead" && e["value"] == 0;
  }),
            nullptr);
  EXPECT_EQ(run.first([&](const nlohmann::json& e) {
    return e["ev"] == "create" && e.value("name", "").rfind("warningObject", 0) == 0 && e["t"] > died;
  }),
            nullptr)
      << "no pattern after the death";

  // The victory steps run twice, about a frame apart; the panel's pop-up is heard once.
  for (const auto& [sound, after] : {std::pair{"victory", 1.0}, {"gatebroke", 2.0}, {"playerFly", 3.0}}) {
    SCOPED_TRACE(sound);
    std::vector<double> heard;
    for (const auto& e : run.events)
      if (isEvent("sound", sound)(e)) heard.push_back(e["t"].get<double>() - died);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], after, 1.5 * kFrame);
    EXPECT_NEAR(heard[1] - heard[0], kFrame, 1.5 * kFrame);
  }
  EXPECT_EQ(run.count(isEvent("sound", "popUpWindow")), 1u);
  EXPECT_NEAR(timeOf(run.first(isShown("VictoryPanel"))) - died, 4, 3 * kFrame);
}

}  // namespace
}  // namespace trevalon
