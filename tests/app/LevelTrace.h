#pragma once
// A level played through `trevalon sim` with one of the input scripts in tests/levels/, and its trace
// read back as JSON events.

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunTrevalon.h"

namespace trevalon::testing {

inline std::string levelScript(int level) {
  return std::string(TREVALON_SOURCE_DIR) + "/tests/levels/level" + std::to_string(level) + "-win.input";
}

struct LevelRun {
  RunResult result;
  std::vector<nlohmann::json> events;

  // The first event matching `match`, or nullptr.
  const nlohmann::json* first(const std::function<bool(const nlohmann::json&)>& match) const {
    for (const auto& e : events)
      if (match(e)) return &e;
    return nullptr;
  }
  const nlohmann::json* last(const std::function<bool(const nlohmann::json&)>& match) const {
    for (auto e = events.rbegin(); e != events.rend(); ++e)
      if (match(*e)) return &*e;
    return nullptr;
  }
  size_t count(const std::function<bool(const nlohmann::json&)>& match) const {
    size_t n = 0;
    for (const auto& e : events) n += match(e) ? 1 : 0;
    return n;
  }
};

// A save folder in `scratch` that has been through a first start, with the Ninja's attack and
// outer-knife attack set as upgrades would have left them; answers the sim's option for it.
inline std::string upgradedSave(const ScratchFolder& scratch, int attack, int outerKnifesAttack) {
  const auto save = scratch / "save";
  const std::string at = " --save '" + save.string() + "'";
  runTrevalon("sim --level 1 --seconds 0.1" + at, scratch);
  runTrevalon("prefs" + at + " set NinjaAttackText " + std::to_string(attack), scratch);
  runTrevalon("prefs" + at + " set NinjaOuterKnifesAttackText " + std::to_string(outerKnifesAttack), scratch);
  return at;
}

// The Ninja's upgrades a level's winning script is played with (docs/balance.md), as `--save`
// options for `playLevel`; empty where the script wins with a new Ninja.
inline std::string scriptSave(int level, const ScratchFolder& scratch) {
  struct Upgrades {
    int level, attack, outerKnifesAttack;
  };
  constexpr Upgrades kUpgrades[] = {{12, 10, 13}, {18, 22, 13}, {24, 22, 23}, {30, 34, 18},
                                    {36, 22, 38}, {42, 46, 28}, {48, 43, 43}};
  for (const Upgrades& u : kUpgrades)
    if (u.level == level) return upgradedSave(scratch, u.attack, u.outerKnifesAttack);
  return "";
}

// Plays `level` from a fresh save with its winning script: until the victory panel shows (at most
// 200 s), or for `seconds` when given; `extra` is added to the command line.
inline LevelRun playLevel(int level, int seed, const ScratchFolder& scratch, const std::string& extra = "",
                          double seconds = 0) {
  const auto trace = scratch / ("level" + std::to_string(level) + ".jsonl");
  const std::string length =
      seconds > 0 ? "--seconds " + std::to_string(seconds) : "--until active=VictoryPanel --seconds 200";
  LevelRun run;
  run.result =
      runTrevalon("sim --level " + std::to_string(level) + " --seed " + std::to_string(seed) + " --input '" +
                      levelScript(level) + "' --trace '" + trace.string() + "' " + length + " " + extra,
                  scratch);
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) run.events.push_back(nlohmann::json::parse(line));
  return run;
}

inline std::function<bool(const nlohmann::json&)> isEvent(const std::string& ev, const std::string& name) {
  return [ev, name](const nlohmann::json& e) { return e["ev"] == ev && e.value("name", "") == name; };
}

inline std::function<bool(const nlohmann::json&)> isShown(const std::string& name) {
  return [name](const nlohmann::json& e) {
    return e["ev"] == "active" && e["name"] == name && e["active"] == true;
  };
}

inline std::function<bool(const nlohmann::json&)> isHidden(const std::string& name) {
  return [name](const nlohmann::json& e) {
    return e["ev"] == "active" && e["name"] == name && e["active"] == false;
  };
}

// Game times of the events that match, in order.
inline std::vector<double> timesOf(const LevelRun& run,
                                   const std::function<bool(const nlohmann::json&)>& match) {
  std::vector<double> times;
  for (const auto& e : run.events)
    if (match(e)) times.push_back(e["t"].get<double>());
  return times;
}

// A kill that pays out coins comes with the "enemydeath" sound.
inline bool isKill(const nlohmann::json& e) {
  return e["ev"] == "sound" && e["name"] == "enemydeath";
}

}  // namespace trevalon::testing
