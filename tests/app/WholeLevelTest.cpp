// Level 1 played whole through the binary, read off its trace: the scene comes up, every kill pays
// with its sounds and coins that bank into "LevelScore", and the victory steps follow the last kill
// at 1, 2, 3 and 4 s while the hero walks off through the broken gate.
#include <gtest/gtest.h>

#include <cmath>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isKill;
using testing::isShown;
using testing::LevelRun;
using testing::playLevel;
using testing::readFile;
using testing::ScratchFolder;

constexpr int kSeed = 7;
constexpr double kFrame = 1.0 / 35;

struct Position {
  double x = 0, y = 0;
};

double gameTime(const json* e) {
  return e ? (*e)["t"].get<double>() : -1;
}

// The hero object of the first hero ("Player") in a scene dump.
const json* findHero(const json& objects) {
  for (const auto& o : objects) {
    if (o["name"] == "Player" && o["tag"] == "Player") return &o;
    if (const json* inChildren = findHero(o["children"])) return inChildren;
  }
  return nullptr;
}

class WholeLevel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new ScratchFolder;
    run_ = new LevelRun(playLevel(1, kSeed, *scratch_));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete scratch_;
  }
  static ScratchFolder* scratch_;
  static LevelRun* run_;
};
ScratchFolder* WholeLevel::scratch_ = nullptr;
LevelRun* WholeLevel::run_ = nullptr;

TEST_F(WholeLevel, SceneComesUpAndTheRunStarts) {
  ASSERT_EQ(run_->result.status, 0) << run_->result.err;
  const json* scene = run_->first([](const json& e) { return e["ev"] == "scene"; });
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ((*scene)["name"], "Level1");
  EXPECT_EQ((*scene)["index"], 1);
  EXPECT_NE(run_->first([](const json& e) {
    return e["ev"] == "store" && e["key"] == "LevelScore" && e["value"] == 0;
  }),
            nullptr)
      << "the level starts with no coins";
  // The knife rings come out 0.3 s into the run.
  EXPECT_NEAR(gameTime(run_->first(isShown("Knifes"))), 0.3, 2 * kFrame);
}

TEST_F(WholeLevel, EveryEnemyDiesWithItsSoundsAndPaysCoinsThatBank) {
  // Level 1 brings level x 3 + 15 enemies: the hero chasers and the random movers.
  const size_t created = run_->count([](const json& e) {
    return e["ev"] == "create" && (e["tag"] == "Enamy" || e["tag"] == "RandomMoveEnemy");
  });
  EXPECT_EQ(created, 18u);
  EXPECT_EQ(run_->count(isKill), created);
  EXPECT_EQ(run_->count(isEvent("sound", "coins")), created);
  EXPECT_EQ(run_->count([](const json& e) {
    return e["ev"] == "destroy" && (e["tag"] == "Enamy" || e["tag"] == "RandomMoveEnemy");
  }),
            created);
  // Each kill is heard in the frame its enemy goes.
  for (const auto& e : run_->events) {
    if (!isKill(e)) continue;
    const auto frame = e["f"];
    EXPECT_NE(run_->first([&](const json& d) { return d["ev"] == "destroy" && d["f"] == frame; }), nullptr)
        << "kill sound without a death in frame " << frame;
  }
  // Coins land after the first kill and the stored level score only grows.
  const json* firstKill = run_->first(isKill);
  ASSERT_NE(firstKill, nullptr);
  int previous = 0, landings = 0;
  for (const auto& e : run_->events) {
    if (e["ev"] != "store" || e["key"] != "LevelScore" || e["f"] <= (*firstKill)["f"]) continue;
    EXPECT_GT(e["value"].get<int>(), previous) << e.dump();
    previous = e["value"].get<int>();
    ++landings;
  }
  EXPECT_GT(landings, 0) << "no coin landed";
  EXPECT_GE(previous, static_cast<int>(created)) << "each plain kill of level 1 is worth at least one coin";
}

TEST_F(WholeLevel, VictoryStepsFollowTheLastKillInOrder) {
  const double lastKill = gameTime(run_->last(isKill));
  ASSERT_GT(lastKill, 0);
  struct Step {
    const char* what;
    std::function<bool(const json&)> match;
    double after;  // seconds after the last kill
  };
  const Step steps[] = {
      {"victory sound", isEvent("sound", "victory"), 1},
      {"victory image", isShown("victoryImage"), 1},
      {"gate sound", isEvent("sound", "gatebroke"), 2},
      {"gate gone", [](const json& e) { return e["ev"] == "destroy" && e["tag"] == "FinalGate"; }, 2},
      {"gate light", isShown("finalgateLight"), 2},
      {"hero flies", isEvent("sound", "playerFly"), 3},
      {"rings put away",
       [](const json& e) { return e["ev"] == "active" && e["name"] == "Knifes" && e["active"] == false; }, 3},
      {"panel sound", isEvent("sound", "popUpWindow"), 4},
      {"victory panel", isShown("VictoryPanel"), 4},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const json* e = run_->first(step.match);
    ASSERT_NE(e, nullptr);
    // The won check holds in the frame after the last enemy is gone; the panel comes one frame after 4 s.
    EXPECT_NEAR(gameTime(e) - lastKill, step.after, 3 * kFrame);
    EXPECT_GT((*e)["f"], (*run_->last(isKill))["f"]);
  }
  EXPECT_EQ(run_->count(isEvent("sound", "victory")), 1u);
  EXPECT_EQ(run_->count(isEvent("sound", "popUpWindow")), 1u);
}

TEST_F(WholeLevel, HeroWalksThroughTheBrokenGate) {
  const json* fly = run_->first(isEvent("sound", "playerFly"));
  const json* panel = run_->first(isShown("VictoryPanel"));
  ASSERT_TRUE(fly && panel);
  // Replay the same run with scene dumps as the walk starts, as the panel shows and 2 s later.
  const double flyAt = (*fly)["u"].get<double>(), panelAt = (*panel)["u"].get<double>();
  const std::pair<double, std::string> dumps[] = {
      {flyAt, "fly.json"}, {panelAt, "panel.json"}, {panelAt + 2, "on.json"}};
  std::string extra;
  for (const auto& [at, file] : dumps)
    extra += " --dump " + std::to_string(at) + "='" + (*scratch_ / file).string() + "'";
  const auto replay = playLevel(1, kSeed, *scratch_, extra, panelAt + 2.5);
  ASSERT_EQ(replay.result.status, 0) << replay.result.err;
  Position hero[3];
  for (int i = 0; i < 3; ++i) {
    const json tree = json::parse(readFile(*scratch_ / dumps[i].second));
    const json* found = findHero(tree["objects"]);
    ASSERT_NE(found, nullptr) << dumps[i].second;
    hero[i] = {(*found)["position"][0].get<double>(), (*found)["position"][1].get<double>()};
  }
  // Level 1's hero walks at 3 units a second along its gate path: (0, 3.2), then (0, 9) once within
  // 1 of the first point; the gate stands at y 3.4.
  EXPECT_NEAR(std::hypot(hero[1].x - hero[0].x, hero[1].y - hero[0].y), 3 * (panelAt - flyAt), 0.15)
      << "the hero walks from the moment it flies";
  EXPECT_GT(hero[1].y, hero[0].y);
  EXPECT_GT(hero[2].y, 3.4) << "the hero is through the gate";
  EXPECT_LT(std::abs(hero[2].x), 1.0) << "and on the gate path";
}

}  // namespace
}  // namespace trevalon
