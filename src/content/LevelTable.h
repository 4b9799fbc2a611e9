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

// A wave of hero-chasing enemies created at a spawn point.
struct FollowWave {
  float timeCounter = 2;                // the script timer before the first enemy
  std::array<int, 2> randomHardness{};  // lowest health, and the bound never reached
  Vec2 spawnPoint;
};

// A wave of random movers created at a spawn point, wandering between waypoints.
struct RandomWave {
  std::array<int, 2> randomHardness{};
  Vec2 spawnPoint;
  std::vector<Vec2> wayPoints;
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
