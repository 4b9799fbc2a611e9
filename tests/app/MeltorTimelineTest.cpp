// Level 48 played through the binary with its winning script by a new Ninja, whose knives take long
// enough over Meltor for two whole cycles, read off its trace: the hands and the head arrive, each
// cycle's slanted and straight beams burn after their warning lines with the hand beats between,
// the boss dies in two steps 2 s apart and the victory follows; collecting it, the last level, stores
// "gamelevel" 49 and the home screen offers to play again.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isShown;
using testing::LevelRun;
using testing::levelScript;
using testing::playLevel;
using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;
using testing::timesOf;

constexpr int kSeed = 7;
constexpr double kSlack = 0.06;  // a step comes in the first frame at or after its time

double t(const json& e) {
  return e["t"].get<double>();
}

// Hidden while the fight runs (the scene's first frame hides the beams and lines it builds).
std::function<bool(const json&)> isHidden(const std::string& name) {
  return [name](const json& e) {
    return e["ev"] == "active" && e["name"] == name && e["active"] == false && t(e) > 1;
  };
}

void expectTimes(const std::vector<double>& seen, const std::vector<double>& expected, const char* what) {
  ASSERT_GE(seen.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], kSlack) << what << " #" << i;
}

class MeltorTimeline : public ::testing::Test {
 protected:
  // Made here, not at load time: every test of the program runs in a process of its own, and each
  // would leave a folder behind.
  static void SetUpTestSuite() {
    scratch = new ScratchFolder;
    run = new LevelRun(playLevel(48, kSeed, *scratch));
  }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
    delete scratch;
    scratch = nullptr;
  }
  static inline ScratchFolder* scratch = nullptr;
  static inline LevelRun* run = nullptr;
};

TEST_F(MeltorTimeline, HandsLandAtTwoAndThreeSecondsAndThePanelComesTwoSecondsAfterTheHead) {
  ASSERT_EQ(run->result.status, 0) << run->result.err;
  // A puff of cloud under each hand as it lands.
  expectTimes(timesOf(*run, isEvent("create", "MeltorCloud")), {2, 3}, "landing puffs");
  expectTimes(timesOf(*run, isShown("BossInfoPanel")), {6}, "boss info panel");
}

TEST_F(MeltorTimeline, TwoCyclesOfSlantedAndStraightBeamsWithTheHandBeatsBetween) {
  // Each cycle lasts 30 s; the first slanted phase has no beat before it.
  expectTimes(timesOf(*run, isShown("LeftWarning")), {7, 37}, "slanted warnings");
  expectTimes(timesOf(*run, isShown("RightWarning")), {7, 37}, "slanted warnings");
  expectTimes(timesOf(*run, isShown("LeftFire")), {9, 39}, "slanted beams");
  expectTimes(timesOf(*run, isHidden("LeftWarning")), {9, 39}, "slanted warnings go");
  expectTimes(timesOf(*run, isHidden("RightFire")), {13, 43}, "slanted beams, 4 s");
  expectTimes(timesOf(*run, isShown("StraightWarning")), {20, 50}, "straight warnings");
  expectTimes(timesOf(*run, isShown("StraightFire")), {22, 52}, "straight beam");
  expectTimes(timesOf(*run, isHidden("StraightFire")), {31, 61}, "straight beam, 9 s");
  expectTimes(timesOf(*run, isShown("MeltorGlow")), {20, 37, 50}, "the mouth glows again");
  expectTimes(timesOf(*run, isEvent("create", "MeltorGlow")), {7}, "the glow is made once");
  // A hand lands 0.65 s into its beat, with a puff: left, right, left, a second apart.
  std::vector<double> beats;
  for (double phase : {14.0, 26.0, 34.0, 44.0, 56.0})
    for (double k : {0.0, 1.0, 2.0}) beats.push_back(phase + k + 0.65);
  std::vector<double> puffs = timesOf(*run, isEvent("create", "MeltorCloud"));
  ASSERT_GT(puffs.size(), 2u);
  puffs.erase(puffs.begin(), puffs.begin() + 2);  // the landings
  expectTimes(puffs, beats, "hand beats");
}

TEST_F(MeltorTimeline, TheBossDiesInTwoStepsAndTheVictoryFollows) {
  const json* died = run->first(
      [](const json& e) { return e["ev"] == "store" && e["key"] == "isMeltorDead" && e["value"] == 0; });
  ASSERT_NE(died, nullptr);
  const double at = t(*died);
  EXPECT_GT(at, 61) << "a new Ninja's knives take longer than two cycles";
  const auto near = [&](const std::function<bool(const json&)>& match, double when, const char* what) {
    const json* e = run->first(match);
    ASSERT_NE(e, nullptr) << what;
    EXPECT_NEAR(t(*e), when, kSlack) << what;
  };
  // At the killing blow the fight stops, its warning lines and army go.
  near(isHidden("MeltorScript"), at, "the fight stops");
  near(isEvent("destroy", "MeltorArmy"), at, "the army");
  EXPECT_EQ(run->count(
                [&](const json& e) { return e["ev"] == "create" && e["name"] == "MeltorArmy" && t(e) > at; }),
            0u);
  // 2 s later the hands and the head go, and the boss pays.
  near(isEvent("destroy", "MeltorLeftHand"), at + 2, "left hand");
  near(isEvent("destroy", "MeltorRightHand"), at + 2, "right hand");
  near(isEvent("destroy", "MeltorHead"), at + 2, "the boss");
  const auto kills = timesOf(*run, isEvent("sound", "enemydeath"));
  ASSERT_FALSE(kills.empty());
  EXPECT_NEAR(kills.back(), at + 2, kSlack) << "the boss's pay comes last";
  EXPECT_EQ(run->count([&](const json& e) { return isEvent("sound", "enemydeath")(e) && t(e) > at - 0.01; }),
            1u)
      << "it pays once";
  // Once the boss is gone the spawner's won check holds: image, gate, walk, panel.
  const double won = at + 2;
  near(isEvent("sound", "victory"), won + 1, "victory image");
  near(isEvent("sound", "gatebroke"), won + 2, "gate");
  near(isEvent("sound", "playerFly"), won + 3, "walk to the gate");
  near(isShown("VictoryPanel"), won + 4, "victory panel");
  EXPECT_EQ(run->count(isEvent("sound", "playerdead")), 0u);
}

TEST(MeltorLastLevel, CollectingItsVictoryStoresLevel49AndTheHomeScreenOffersToPlayAgain) {
  ScratchFolder scratch;
  const std::string save = testing::scriptSave(48, scratch);
  const LevelRun won = playLevel(48, kSeed, scratch, save);
  const json* panel = won.first(isShown("VictoryPanel"));
  ASSERT_NE(panel, nullptr);
  // The winning script up to the panel, then the finger lifts and presses its collect button.
  const double up = (*panel)["u"].get<double>() + 0.5;
  const auto script = scratch / "collect.input";
  std::istringstream winning(readFile(levelScript(48)));
  std::ofstream out(script);
  for (std::string line; std::getline(winning, line);)
    if (line.empty() || line[0] == '#' || std::stod(line) < up) out << line << "\n";
  out << fmt::format("{:.2f} up\n{:.2f} click VictoryCollectButton\n", up, up + 0.1);
  out.close();
  const auto trace = scratch / "home.jsonl";
  const auto result =
      runTrevalon("sim --level 48 --seed 7" + save + " --input '" + script.string() + "' --trace '" +
                      trace.string() + "' --until active=playAgainPanel --seconds 200",
                  scratch);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string events = readFile(trace);
  EXPECT_NE(events.find(R"("key":"gamelevel","value":49)"), std::string::npos);
  EXPECT_NE(events.find(R"("ev":"scene","index":-1,"name":"HomeScene")"), std::string::npos);
  EXPECT_NE(events.find(R"("name":"playAgainPanel","active":true)"), std::string::npos);
}

}  // namespace
}  // namespace trevalon
