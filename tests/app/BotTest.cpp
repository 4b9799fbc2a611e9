// The autoplay player: its steering on small fields, its button presses, and whole levels played by
// `trevalon sim --bot`.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "app/Bot.h"
#include "app/BotSight.h"
#include "app/BotSteering.h"
#include "app/LevelTrace.h"
#include "app/RunTrevalon.h"
#include "content/UiBuilder.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

// --- what the bot sees ---------------------------------------------------------------------------

SeenObject thing(Vec2 at, Vec2 half, float rotation = 0, Vec2 velocity = {}) {
  SeenObject s;
  s.position = at;
  s.halfSize = half;
  s.rotation = rotation;
  s.velocity = velocity;
  return s;
}

TEST(BotSightTest, ClearanceMeasuresRoundThingsAsCirclesAndBeamsAsTurnedBoxes) {
  const SeenObject enemy = thing({0, 0}, {0.35f, 0.35f});
  const SeenObject beam = thing({0, 0}, {3, 0.2f});         // a long beam lying along x
  const SeenObject upright = thing({0, 0}, {3, 0.2f}, 90);  // the same beam turned to stand along y
  struct Case {
    const SeenObject& thing;
    Vec2 point;
    float expected;
  } cases[] = {
      {enemy, {1, 0}, 0.65f},      {enemy, {0.6f, 0.8f}, 0.65f},  // a circle in every direction
      {beam, {0, 1}, 0.8f},        {beam, {2.5f, 0.5f}, 0.3f},    // beside the beam, along its length
      {beam, {4, 0}, 1},           {beam, {0, 0.1f}, -0.1f},      // past its end; inside it
      {upright, {0, 2.5f}, -0.2f}, {upright, {1, 0}, 0.8f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(clearance(c.thing, c.point), c.expected, 1e-4f) << c.point.x << ", " << c.point.y;
  }
}

TEST(BotSightTest, AWarningMarkIsAThreatOnlyWhileItsPictureShows) {
  Engine engine;
  GameObject* mark = engine.createObject("Mark");
  mark->setTag("Warning");
  mark->setPosition({1, 2});
  auto* picture = mark->addComponent<SpriteRenderer>();
  // What comes out of it is drawn below it and is seen by its own tag.
  engine.createObject("Soldier", mark)->addComponent<SpriteRenderer>();
  ASSERT_EQ(lookAtLevel(engine, nullptr, 0).threats.size(), 1u);
  EXPECT_EQ(lookAtLevel(engine, nullptr, 0).prey.size(), 0u) << "nothing to cut";
  picture->setEnabled(false);
  EXPECT_EQ(lookAtLevel(engine, nullptr, 0).threats.size(), 0u) << "the warning is over";
}

// A beam drawn as a line is seen along the line: the strike that kills under its bolt, and a mark
// of the attack to come. Neither tells where enemies come in; an enemy does.
TEST(BotSightTest, BeamsAndMarksAreSeenAsTheirLinesAndOnlyEnemiesMarkEntrances) {
  Engine engine;
  GameObject* bolt = engine.createObject("Bolt");
  auto* line = bolt->addComponent<LineRenderer>();
  line->positions = {{-1, 2, 0}, {3, 2, 0}};
  line->width = 0.2f;
  engine.createObject("Strike", bolt)->setTag("ElectrocLaser");
  GameObject* mark = engine.createObject("Mark");
  mark->setTag("AttackWarning");
  mark->setPosition({0, -1, 0});
  mark->setLocalRotation(90);
  auto* dashes = mark->addComponent<LineRenderer>();
  dashes->useWorldSpace = false;
  dashes->positions = {{-2, 0, 0}, {2, 0, 0}};
  dashes->width = 0.1f;
  engine.frame();

  const BotSight first = lookAtLevel(engine, nullptr, 1.0f / 35);
  ASSERT_EQ(first.threats.size(), 2u);
  for (const SeenObject& s : first.threats) {
    const bool isMark = s.id == mark->creationOrder();
    SCOPED_TRACE(isMark ? "the mark" : "the strike");
    EXPECT_NEAR(clearance(s, isMark ? Vec2{0.3f, -1} : Vec2{1, 2.5f}), isMark ? 0.25f : 0.4f, 1e-4f);
    EXPECT_NEAR(clearance(s, isMark ? Vec2{0, 1.5f} : Vec2{3.5f, 2}), 0.5f, 1e-4f) << "past its end";
  }

  GameObject* enemy = engine.createObject("Enemy");
  enemy->setTag("Enamy");
  GameObject* laser = engine.createObject("Laser");
  laser->setTag("SooterLaser");
  engine.frame();
  const BotSight next = lookAtLevel(engine, &first, 1.0f / 35);
  ASSERT_EQ(next.newcomers.size(), 1u);
  EXPECT_EQ(next.newcomers[0], enemy->position().xy());

  line->setEnabled(false);
  engine.frame();
  for (const SeenObject& s : lookAtLevel(engine, &next, 1.0f / 35).threats) {
    if (s.id != bolt->child(0)->creationOrder()) continue;
    EXPECT_NEAR(clearance(s, {1, 0}), 0.6f, 1e-4f)
        << "a strike whose bolt is off counts as about an enemy's size";
  }
}

// Things are matched to the last look by their ids while the lists shift under them: one goes, the
// others move on, one comes in; a look into a sight used before keeps nothing of it.
TEST(BotSightTest, EachThingGetsItsOwnVelocityWhenOthersComeAndGo) {
  Engine engine;
  std::vector<GameObject*> enemies;
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    enemies.push_back(engine.createObject("Enemy"));
    enemies.back()->setTag(x < 1 ? "Enamy" : "PowerEnemy");  // the last one is prey only
    enemies.back()->setPosition({x, 0, 0});
  }
  engine.frame();
  const BotSight first = lookAtLevel(engine, nullptr, 0.5f);

  engine.destroy(enemies[0]);
  engine.frame();  // gone at the end of this frame
  enemies[1]->setPosition({0, 1, 0});
  enemies[2]->setPosition({1, 0, 0});
  GameObject* newcomer = engine.createObject("Enemy");
  newcomer->setTag("Enamy");
  newcomer->setPosition({0, 3, 0});
  BotSight reused = first;  // a sight of earlier frames, its lists full
  reused.entrances.push_back({9, 9});
  lookAtLevel(engine, &first, 0.5f, reused);

  ASSERT_EQ(reused.threats.size(), 2u);
  ASSERT_EQ(reused.prey.size(), 3u);
  const auto velocityOf = [&](const GameObject* object) {
    for (const SeenObject& s : reused.prey)
      if (s.id == object->creationOrder()) return s.velocity;
    ADD_FAILURE() << "not seen";
    return Vec2{};
  };
  EXPECT_EQ(velocityOf(enemies[1]), (Vec2{0, 2}));
  EXPECT_EQ(velocityOf(enemies[2]), (Vec2{-2, 0}));
  EXPECT_EQ(velocityOf(newcomer), Vec2{}) << "first seen now";
  ASSERT_EQ(reused.newcomers.size(), 1u);
  EXPECT_EQ(reused.newcomers[0], (Vec2{0, 3}));
  EXPECT_TRUE(reused.entrances.empty()) << "the bot remembers entrances, the look does not";
}

// --- where it steers -----------------------------------------------------------------------------

BotSight field() {
  BotSight s;
  s.heroInPlay = true;
  s.hero = {0, 0};
  s.knifeReach = 1.0f;
  s.viewCenter = {0, 0};
  s.viewHalfSize = {2.8f, 5};
  return s;
}

float gapAfter(const BotSight& s, Vec2 step, const SeenObject& threat) {
  SeenObject ahead = threat;
  ahead.position = threat.position + threat.velocity / 35.0f;
  return clearance(ahead, s.hero + step) - s.heroRadius;
}

TEST(BotSteeringTest, TheHeroGivesWayToAThreatThatComesAtIt) {
  BotSight s = field();
  const SeenObject rusher = thing({0.95f, 0.1f}, {0.35f, 0.35f}, 0, {-4, 0});
  s.threats.push_back(rusher);
  s.prey.push_back(rusher);
  const Vec2 step = chooseStep(s, {});
  EXPECT_LT(step.x, 0);
  EXPECT_GT(gapAfter(s, step, rusher), gapAfter(s, {}, rusher));
}

TEST(BotSteeringTest, TheHeroHuntsItsNearestPreyAndStopsWhereItsKnivesReachIt) {
  BotSight s = field();
  s.prey.push_back(thing({2.5f, 0}, {0.35f, 0.35f}));
  s.prey.push_back(thing({-2.7f, 2}, {0.35f, 0.35f}));
  const Vec2 far = chooseStep(s, {});
  EXPECT_GT(far.x, 0.2f);  // straight at it, at full speed

  s.hero = {1.45f, 0};  // the prey sits just inside the outer knives' sweep
  EXPECT_LT(chooseStep(s, {}).length(), 0.05f);
}

TEST(BotSteeringTest, TheHeroStaysOnTheScreenEvenForPreyBeyondIt) {
  BotSight s = field();
  s.hero = {2.3f, 0};  // at the kept margin of the right edge
  s.prey.push_back(thing({4.5f, 0}, {0.35f, 0.35f}));
  EXPECT_LT(s.hero.x + chooseStep(s, {}).x, 2.36f);
}

TEST(BotSteeringTest, ABeamAcrossTheWayIsNotCrossed) {
  BotSight s = field();
  s.threats.push_back(thing({0, 0.75f}, {3, 0.2f}));   // a beam just above the hero
  s.prey.push_back(thing({0, 2.5f}, {0.35f, 0.35f}));  // and prey beyond it
  const Vec2 step = chooseStep(s, {});
  EXPECT_GT(gapAfter(s, step, s.threats[0]), 0.1f);
}

// The choice is the cheapest candidate, the first weighed among equals, on fields crowded enough that
// most steps meet something: leaving hopeless steps unfinished changes no choice.
TEST(BotSteeringTest, TheChosenStepIsTheCheapestCandidateOnCrowdedFields) {
  std::mt19937 rng(7);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
  };
  for (int n = 0; n < 200; ++n) {
    BotSight s = field();
    s.hero = {uniform(-2, 2), uniform(-4, 4)};
    for (int i = 0; i < n % 40; ++i) {
      const Vec2 half = i % 7 == 0 ? Vec2{uniform(0.5f, 3), 0.15f} : Vec2{0.35f, 0.35f};  // beams and foes
      s.threats.push_back(thing(s.hero + Vec2{uniform(-2, 2), uniform(-2, 2)}, half, uniform(0, 360),
                                {uniform(-4, 4), uniform(-4, 4)}));
    }
    for (int i = 0; i < n % 5; ++i)
      s.prey.push_back(thing(s.hero + Vec2{uniform(-3, 3), uniform(-3, 3)}, {0.35f, 0.35f}));
    for (int i = 0; i < n % 3; ++i) s.entrances.push_back(s.hero + Vec2{uniform(-1, 1), uniform(-1, 1)});
    const Vec2 previous{uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f)};
    Vec2 cheapest{};
    float lowest = std::numeric_limits<float>::infinity();
    for (Vec2 step : candidateSteps()) {
      const float cost = stepCost(s, step, previous);
      if (cost < lowest) {
        lowest = cost;
        cheapest = step;
      }
    }
    const Vec2 chosen = chooseStep(s, previous);
    EXPECT_TRUE(chosen == cheapest) << "field " << n << ": chose (" << chosen.x << ", " << chosen.y
                                    << "), the cheapest is (" << cheapest.x << ", " << cheapest.y << ")";
  }
}

// --- its presses -----------------------------------------------------------------------------------

// Clicks on a level scene with nothing but one button, whose click may hide it, over `frames` frames.
int clicksOnLoneButton(bool clickHides, int frames) {
  Engine engine;
  int clicks = 0;
  engine.scenes().add({1, "Level1", [&clicks, clickHides](Engine& e) {
                         GameObject* canvas = content::makeCanvas(e, "Canvas");
                         ui::Button* button = content::makeButton(e, canvas, "ReviveButton", {0, 300},
                                                                  {400, 120}, "REVIVE", {0, 160, 0, 255});
                         GameObject* object = button->gameObject();
                         button->addListener([&clicks, clickHides, object] {
                           ++clicks;
                           if (clickHides) object->setActive(false);
                         });
                       }});
  engine.loadScene(1);
  HeadlessHost host(std::make_unique<Bot>(engine));
  engine.setHost(&host);
  for (int i = 0; i < frames; ++i) engine.frame();
  return clicks;
}

TEST(BotPressTest, APanelButtonIsPressedOnceAndAgainOnlyWhileItStaysShown) {
  EXPECT_EQ(clicksOnLoneButton(true, 88), 1);
  // The revive button, its advert perhaps still loading, is pressed again every 1.5 s: in 2.5 s at
  // the start and once more.
  EXPECT_EQ(clicksOnLoneButton(false, 88), 2);
}

// Counts the back key's presses and notes when the first one came.
struct BackKeyProbe : Component {
  int presses = 0;
  double firstAt = -1;
  void update() override {
    if (!engine().input().keyDown(Key::Escape)) return;
    if (presses++ == 0) firstAt = time().unscaledTime;
  }
};

TEST(BotPressTest, WithNeitherHeroNorPanelTheBotGoesBackAfterFiveSeconds) {
  for (const bool heroThere : {false, true}) {
    Engine engine;
    BackKeyProbe* probe = nullptr;
    engine.scenes().add({1, "Level1", [&probe, heroThere](Engine& e) {
                           probe = e.createObject("Probe")->addComponent<BackKeyProbe>();
                           if (heroThere)
                             e.createObject("Player")->setTag("Player");  // down, its knives hidden
                         }});
    engine.loadScene(1);
    HeadlessHost host(std::make_unique<Bot>(engine));
    engine.setHost(&host);
    for (int i = 0; i < 8 * 35; ++i) engine.frame();
    ASSERT_NE(probe, nullptr);
    if (heroThere) {
      EXPECT_EQ(probe->presses, 0) << "a hero that is down waits for its panels";
    } else {
      EXPECT_EQ(probe->presses, 1);
      EXPECT_NEAR(probe->firstAt, 5.0, 0.1);
    }
  }
}

// --- whole levels ------------------------------------------------------------------------------------

using testing::runTrevalon;
using testing::ScratchFolder;

TEST(BotSimTest, TheBotWinsLevelOneAndCollects) {
  ScratchFolder scratch;
  const auto trace = scratch / "trace.jsonl";
  const auto r =
      runTrevalon("sim --bot --level 1 --seconds 120 --until button=VictoryCollectButton --trace '" +
                      trace.string() + "'",
                  scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lines = testing::readFile(trace);
  EXPECT_NE(lines.find(R"("ev":"active","name":"VictoryPanel","active":true)"), std::string::npos);
  EXPECT_NE(lines.find(R"("ev":"store","key":"gamelevel","value":2)"), std::string::npos);
  EXPECT_EQ(lines.find(R"("name":"playerdead")"), std::string::npos) << "level 1 is won without a death";

  // The finger lifts in play only to grip again at the centre: the game never stays slowed for more
  // than the one frame of each lift.
  std::istringstream in(lines);
  long long slowedAt = -1;  // the frame the game slowed in, while it is slowed
  int lifts = 0;
  for (std::string line; std::getline(in, line);) {
    const auto event = nlohmann::json::parse(line);
    if (event["ev"] != "timescale") continue;
    const long long frame = event["f"];
    if (event["scale"] == 0.02) {
      slowedAt = frame;
      ++lifts;
    } else if (slowedAt >= 0) {
      EXPECT_EQ(frame, slowedAt + 1) << "slowed from frame " << slowedAt;
      slowedAt = -1;
    }
  }
  EXPECT_EQ(slowedAt, -1) << "the game is left slowed";
  EXPECT_GT(lifts, 0) << "a level's worth of dragging needs the finger to grip again";
}

TEST(BotSimTest, FromANewSaveTheBotGoesThroughTheHomeScreenAndWinsLevelAfterLevel) {
  ScratchFolder scratch;
  const auto trace = scratch / "trace.jsonl";
  const auto r = runTrevalon("sim --bot --seconds 100 --trace '" + trace.string() + "'", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lines = testing::readFile(trace);
  size_t at = lines.find(R"("ev":"scene","index":-1,"name":"HomeScene")");
  ASSERT_NE(at, std::string::npos) << "the splash leads home";
  for (int level = 1; level <= 3; ++level) {
    at = lines.find(R"("ev":"button","name":"StartButton")", at);
    ASSERT_NE(at, std::string::npos) << "level " << level << " is started from home";
    at = lines.find(R"("key":"gamelevel","value":)" + std::to_string(level + 1) + "}", at);
    ASSERT_NE(at, std::string::npos) << "level " << level << " is won and collected";
  }
  EXPECT_NE(lines.find(R"("ev":"button","name":"UpgradeAttackButton")"), std::string::npos)
      << "the coins of a new save buy an upgrade";
}

// The boss fights, each from the save its winning script is played from (`scriptSave`).
class BotBossFight : public ::testing::TestWithParam<int> {};

TEST_P(BotBossFight, TheBotWinsFromTheSaveOfAPlayerWithUpgrades) {
  const int level = GetParam();
  ScratchFolder scratch;
  const std::string save = testing::scriptSave(level, scratch);
  ASSERT_NE(save, "") << "no upgrades for level " << level;
  const auto trace = scratch / "trace.jsonl";
  const auto r =
      runTrevalon("sim --bot --level " + std::to_string(level) + " --seed 1 " + save +
                      " --seconds 200 --until active=VictoryPanel --trace '" + trace.string() + "'",
                  scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lines = testing::readFile(trace);
  EXPECT_NE(lines.find(R"("ev":"active","name":"VictoryPanel","active":true)"), std::string::npos);
  EXPECT_EQ(lines.find(R"("name":"playerdead")"), std::string::npos) << "won without a death";
}

INSTANTIATE_TEST_SUITE_P(Levels, BotBossFight, ::testing::Values(24, 36, 42),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The bot's finger written as a script and played again gives the very same run, from the home
// screen's presses to the level's kills: the traces differ only in the bot's own click lines.
TEST(BotSimTest, TheFingerItWritesPlaysTheSameRunAgain) {
  ScratchFolder scratch;
  const auto script = scratch / "finger.input";
  const auto played = scratch / "played.jsonl", replayed = scratch / "replayed.jsonl";
  const std::string run = "sim --now 2026-06-01T12:00:00 --seconds 40 ";
  ASSERT_EQ(runTrevalon(run + "--bot --save '" + (scratch / "a").string() + "' --write-input '" +
                            script.string() + "' --trace '" + played.string() + "'",
                        scratch)
                .status,
            0);
  ASSERT_EQ(runTrevalon(run + "--save '" + (scratch / "b").string() + "' --input '" + script.string() +
                            "' --trace '" + replayed.string() + "'",
                        scratch)
                .status,
            0);
  std::string withoutClicks;
  std::istringstream in(testing::readFile(played));
  for (std::string line; std::getline(in, line);)
    if (line.find(R"("ev":"click")") == std::string::npos) withoutClicks += line + "\n";
  const std::string again = testing::readFile(replayed);
  EXPECT_NE(again.find(R"("ev":"button","name":"StartButton")"), std::string::npos);
  EXPECT_NE(again.find(R"("name":"enemydeath")"), std::string::npos);
  EXPECT_EQ(again, withoutClicks);

  const auto alone = runTrevalon("sim --level 1 --write-input '" + script.string() + "'", scratch);
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--write-input"), std::string::npos) << alone.err;
}

TEST(BotSimTest, TheBotAndAnInputScriptCannotBothPlay) {
  ScratchFolder scratch;
  std::ofstream(scratch / "input.txt") << "0.5 down 540 960\n";
  const auto r =
      runTrevalon("sim --bot --level 1 --input '" + (scratch / "input.txt").string() + "'", scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--bot and --input"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace trevalon
