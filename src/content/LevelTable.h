#pragma once
// The level table: one row per level (content/levels.json), read once, checked field by field. A row
// with a missing or bad field is reported with its level and field, and that level does not start.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace trevalon {

inline constexpr int kLevelCount = 48;

// The five hero objects of a level, by hero index ("IndexOfPlayer").
inline constexpr std::array<const char*, 5> kHeroObjectNames = {"Player", "Flame", "Mariner", "Electrod",
                                                                "Icer"};

struct RingSettings {
  int numberOfKnife = 6;
  float radius = 0.8f;
  float rotateSpeed = 300;
};

struct HeroRings {
  RingSettings outer, inner;
};

// The enemy waves of a level, one block per spawner in the row's "waves" object, keyed by the
// spawner's class name. Field names are the spawner's own; templates and paths are named (paths may
// also be written out as point lists). Health ranges are [lowest, bound never reached].

// NewEnamy: chasers, counted with the carried follow-enemy count.
struct FollowWave {
  float timeCounter = 2;  // the script timer before the first enemy
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  float moveSpeed = 1.2f;
  std::string Enamy = "Chaser";
};

struct RandomWave {  // CretaeRandomMoveEnemy: wanderers, counted with the carried random-mover count
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  std::vector<Vec2> wayPoints;
  float speed = 1;
  std::string enemyPrefeb = "RandomMover";
};

struct SpeedoWave {  // SpwanSpeedoEnemy: runners on one or two looping paths
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int noOfSpeedoEnemy = 0;
  std::vector<Vec2> speedoWayPoints;
  std::vector<Vec2> speedoWayPoints2;  // empty: every runner takes path 1
  float speed = 1.5f;
};

struct KnifeWave {  // SwapnKnifeEnemy: chasers that drop a knife for the hero's ring
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numberOfEnemy = 0;
  int timeCounter = 0;
  int coroutingTime = 1;
  float moveSpeed = 1;
  std::string EnamyPrefab = "KnifeEnemy";
};

struct PowerWave {  // SpawnPowerEnemy: the one power enemy, on the random movers' waypoints
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  float waitTime = 0;
  float speed = 0.8f;
  std::string powerEnemyPrefab = "PowerEnemy";
};

struct BonusWave {  // BonusEnemy: harmless patterns falling through the field, all of one health
  int enemyHardness = 1;
  int numofPattent = 0;
  int waitingTime = 0;
  Vec2 spawnPoint;
  std::vector<std::string> prefebpattern;
  float fallSpeed = 1;
};

struct KataWave {  // SpawnKataEnemy: only beside an Electroc boss, whose absence wins its check
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int noOfKataEnemy = 0;
  std::vector<Vec2> kataWayPoints;
  float speed = 1.2f;
  std::string kataEnemy = "KataEnemy";
};

// SpawnBossArmy: Sooter's army, and Sooter once the progress bar is full. The army keeps the pace of
// its template ("SooterArmy"), which the spawner loads itself.
struct SooterWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 5;
  float timeCounter = 0;
  int bossHardness = 1;
  Vec2 bossPoint;
  float bossMoveSpeed = 0.4f;
};

struct SandWave {  // SpawnSandArmy: the sand army, chasing the hero
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 5;
  float waittingTime = 2;
  float sciptTimer = 0;
};

struct SandMonsterWave {  // SpawnSandMonster: the monster, once the progress bar is full
  int bossHardness = 1;
};

// MeltorArmySpawn: the Meltor army, walking its waypoints in random order while the hero is up.
struct MeltorWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 5;
  float timeCounter = 0;
  std::vector<Vec2> meltorArmyWayPoints;
  float speed = 1;
};

struct MeltorFight {     // MeltorBoss: the boss at the top of the field
  int bossHardness = 1;  // the health written on the boss at the start
};

// GoledBossScript: the Goled boss, brought in by its entry, with its hand slams and its warning
// patterns, which are laid at the controller's point.
struct GoledBossWave {
  int bossHardness = 1;
  Vec2 bossPoint;
  Vec2 spawnPoint;
  float moveSpeed = 0.3f;   // the boss's chase (GoledMovement)
  int maxArmyOnField = 30;  // no pattern is laid while this many Goled enemies are out
};

struct GoledArmyWave {  // GoledArmySpawn: the enemy each warning marker turns into
  std::array<int, 2> randomHardness{};
  std::vector<Vec2> goledArmyWayPoints;
  float speed = 1;
  std::string ArmyPrefeb = "GoledArmy";
};

// ElectrocMove: the Electroc boss, on the field from the level's first frame (its spawner's won check
// reads a missing boss as a won level). It drifts between the first three points of `pathParent`.
struct ElectrocFight {
  Vec2 bossPoint;                // where it stands at the start
  std::vector<Vec2> pathParent;  // at least three waypoints
  int bossHardness = 1;          // its health
};

// spawnDarcshoArmy: four of Darcsho's shades at once, one every 4 s, chasing the hero.
struct DarcshoWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 4;
  float moveSpeed = 1;
  std::string ArmyPrefeb = "DarcshoArmy";
};

// DarcshoBoss on the object named "Boss": the boss comes at `bossPoint`, chases the hero at
// `moveSpeed` and drops groups of shades that chase at `armyMoveSpeed`.
struct DarcshoBossWave {
  int bossHardness = 6000;
  std::array<int, 2> randomHardness{};  // the dropped groups' health
  Vec2 bossPoint;
  float moveSpeed = 0.5f;
  float armyMoveSpeed = 1;
  std::string darcshoBossPrefab = "DarcshoBoss";
  std::string darcshoArmyPrefab = "DarcshoArmyGroup";
};

// SpawnNightMastorArmy and the boss it brings in, hidden at `bossPoint` until its arrival. The army
// keeps the pace of its template ("NightMastorArmy"), which the spawner loads itself.
struct NightMastorWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 5;
  float timeCounter = 0;
  int bossHardness = 1;
  Vec2 bossPoint;
  std::string nightMastorBossPrefab = "NightMastor";
};

struct NightMastorPatrol {  // NewNightMastorMove: the boss's loop of waypoints
  std::vector<Vec2> wayPoints;
};

// VolcaArmySpawn: Volca's army, walking its waypoints in random order while the hero is up.
struct VolcaWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  int numOfenemy = 5;
  float timeCounter = 0;
  std::vector<Vec2> volcaArmyWayPoints;
  float speed = 1;
  std::string ArmyPrefeb = "VolcaArmy";
};

struct VolcaFight {  // SpawnVolcaBoss: the boss, made at `spawnPoint` once the level is under way
  Vec2 spawnPoint;
  std::vector<Vec2> volcaWayPoints;  // its patrol, a loop of at least two waypoints
  int bossHardness = 15000;
};

struct LevelRow {
  int level = 0;
  float walkSpeed = 3;
  std::vector<Vec2> points;   // the hero's entry walk
  std::vector<Vec2> points1;  // the hero's walk through the gate
  std::vector<Vec2> cameraPath;
  float cameraSpeed = 3;
  float barSpeed = 2;              // progress bar units per second of game time
  std::array<HeroRings, 5> rings;  // by hero index
  std::optional<FollowWave> followWave;
  std::optional<RandomWave> randomWave;
  std::optional<SpeedoWave> speedoWave;
  std::optional<KnifeWave> knifeWave;
  std::optional<PowerWave> powerEnemy;
  std::optional<BonusWave> bonusWave;
  std::optional<KataWave> kataWave;
  std::optional<SooterWave> sooterWave;
  std::optional<SandWave> sandWave;
  std::optional<SandMonsterWave> sandMonster;
  std::optional<MeltorWave> meltorWave;
  std::optional<MeltorFight> meltorBoss;
  std::optional<GoledBossWave> goledBoss;
  std::optional<GoledArmyWave> goledArmy;
  std::optional<ElectrocFight> electrocBoss;
  std::optional<DarcshoWave> darcshoWave;
  std::optional<DarcshoBossWave> darcshoBoss;
  std::optional<NightMastorWave> nightMastorWave;
  std::optional<NightMastorPatrol> nightMastorPatrol;
  std::optional<VolcaWave> volcaWave;
  std::optional<VolcaFight> volcaBoss;
};

struct LevelTable {
  std::array<std::optional<LevelRow>, kLevelCount + 1> rows;  // by level number; 0 unused
  // One line a fault: "level 7: field \"barSpeed\": not a number".
  std::vector<std::string> errors;
  std::string rowError(int level) const;  // the first fault of that level, or empty

  const LevelRow* row(int level) const {
    return level >= 1 && level <= kLevelCount && rows[level] ? &*rows[level] : nullptr;
  }
};

LevelTable parseLevelTable(const std::string& json);
LevelTable loadLevelTable(const std::filesystem::path& file);

}  // namespace trevalon
