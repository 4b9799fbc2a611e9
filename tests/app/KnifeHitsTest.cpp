// Knife hits played through `trevalon sim`: every effect a knife can show exists, so the boss and
// army levels show their own; an enemy that two knives meet at once pays once; a knife enemy drawn
// stronger than its spawner's top colour band is hurt by a hit, not killed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::LevelRun;
using testing::ScratchFolder;

size_t createdCount(const LevelRun& run, const std::string& name) {
  return run.count([&](const json& e) { return e["ev"] == "create" && e["name"] == name; });
}

TEST(KnifeHits, ALevelStartFindsEveryEffectItsKnivesLoad) {
  // Missing resources are reported on the debug log.
  setenv("TREVALON_DEBUG", "1", 1);
  for (int level : {1, 6, 12}) {
    SCOPED_TRACE(level);
    ScratchFolder scratch;
    const auto r = testing::runTrevalon("sim --level " + std::to_string(level) + " --seconds 1", scratch);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("no template"), std::string::npos) << r.err;
  }
  unsetenv("TREVALON_DEBUG");
}

TEST(KnifeHits, TheSandAndSooterLevelsAndTheRedBandShowTheirOwnEffects) {
  struct Case {
    int level;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {6, {"SandBossHitting", "SandArmyDeadParticle", "SandBossDeadParticle"}},
      {12, {"SooterArmyHitting", "SooterBossHitting", "SooterArmyDeadParticle", "SooterBossDeadParticle"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ScratchFolder scratch;
    const LevelRun run = testing::playLevel(c.level, 7, scratch, testing::scriptSave(c.level, scratch));
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    for (const std::string& effect : c.effects) EXPECT_GT(createdCount(run, effect), 0u) << effect;
  }
  // Speedo runners in their third band flash red; the autoplay player hurts a few that far.
  ScratchFolder scratch;
  const LevelRun run = testing::simWithTrace("--bot --level 7 --seed 3 --seconds 60", scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_GT(createdCount(run, "RedEnemyEffect"), 0u);
}

bool isEnemyTag(const std::string& tag) {
  for (const char* t : {"Enamy", "RandomMoveEnemy", "SpeedoEnemy", "SpeedoEnemy2", "PowerEnemy", "BonusEnemy",
                        "SandArmy", "SandMonster", "SooterArmy", "SooterBoss"})
    if (tag == t) return true;
  return false;
}

// Knives of both rings often reach an enemy in the same physics step; the autoplay player's first
// levels meet that a few times a minute.
TEST(KnifeHits, AnEnemyMetByTwoKnivesAtOncePaysOnce) {
  ScratchFolder scratch;
  const LevelRun run = testing::simWithTrace("--bot --level 4 --seed 3 --seconds 150", scratch);
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  std::map<int, int> deathSounds, coinSounds, enemiesGone;
  for (const auto& e : run.events) {
    const int f = e["f"];
    if (e["ev"] == "sound" && e["name"] == "enemydeath") ++deathSounds[f];
    if (e["ev"] == "sound" && e["name"] == "coins") ++coinSounds[f];
    if (e["ev"] == "destroy" && isEnemyTag(e["tag"])) ++enemiesGone[f];
  }
  int kills = 0;
  for (const auto& [frame, deaths] : deathSounds) {
    kills += deaths;
    EXPECT_LE(deaths, enemiesGone[frame]) << "frame " << frame << ": more kills than enemies gone";
    EXPECT_EQ(coinSounds[frame], deaths) << "frame " << frame;
  }
  EXPECT_GT(kills, 50);
}

// Level 20 draws knife enemies up to 82 health against its chasers' top band of 68. Whether the
// autoplay player's knives meet one above 72 depends on the seed; over these they do.
TEST(KnifeHits, AKnifeEnemyStrongerThanTheTopBandIsHurtByAHit) {
  int hurtAboveTheBands = 0;
  for (int seed : {3, 7, 11, 19}) {
    ScratchFolder scratch;
    const LevelRun run =
        testing::simWithTrace("--bot --level 20 --seconds 30 --seed " + std::to_string(seed), scratch);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    // A hit writes the lowered health right after its sound; a kill writes none.
    for (size_t i = 0; i + 1 < run.events.size(); ++i) {
      const json& hit = run.events[i];
      const json& next = run.events[i + 1];
      if (hit["ev"] != "sound" || hit["name"] != "enemyHit") continue;
      if (next["ev"] != "text" || next["name"] != "Health") continue;
      const std::string health = next["text"];
      if (!health.empty() && health.find_first_not_of("0123456789") == std::string::npos &&
          std::stoi(health) > 68)
        ++hurtAboveTheBands;
    }
  }
  EXPECT_GT(hurtAboveTheBands, 0);
}

}  // namespace
}  // namespace trevalon
