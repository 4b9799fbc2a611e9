#pragma once
// Any `trevalon sim` run with its trace read back, and the scene dumps it wrote: the objects of a
// dump by tag or name, with their world positions.

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/LevelTrace.h"

namespace trevalon::testing {

inline std::string sourcePath(const std::string& path) {
  return std::string(TREVALON_SOURCE_DIR) + "/" + path;
}

// `args` go to `trevalon sim` as they stand, with `--trace` added.
inline LevelRun simWithTrace(const std::string& args, const ScratchFolder& scratch,
                             const std::string& name = "run") {
  const auto trace = scratch / (name + ".jsonl");
  LevelRun run;
  run.result = runTrevalon("sim " + args + " --trace '" + trace.string() + "'", scratch);
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) run.events.push_back(nlohmann::json::parse(line));
  return run;
}

// The objects of a `--dump` file, every level of the tree in one list.
class SceneDump {
 public:
  explicit SceneDump(const std::filesystem::path& file) {
    const std::string text = readFile(file);
    if (text.empty()) return;
    const auto root = nlohmann::json::parse(text);
    time = root.value("t", -1.0);
    for (const auto& o : root["objects"]) collect(o);
  }

  std::vector<nlohmann::json> shownWithTag(const std::string& tag) const {
    std::vector<nlohmann::json> found;
    for (const auto& o : objects_)
      if (o["tag"] == tag && o["activeInHierarchy"] == true) found.push_back(o);
    return found;
  }
  const nlohmann::json* shownNamed(const std::string& name) const {
    for (const auto& o : objects_)
      if (o["name"] == name && o["activeInHierarchy"] == true) return &o;
    return nullptr;
  }

  double time = -1;  // game time of the dump; -1 when there was none

 private:
  void collect(const nlohmann::json& o) {
    objects_.push_back(o);
    if (o.contains("children"))
      for (const auto& c : o["children"]) collect(c);
  }
  std::vector<nlohmann::json> objects_;
};

inline double planeDistance(const nlohmann::json& a, const nlohmann::json& b) {
  const double dx = a["position"][0].get<double>() - b["position"][0].get<double>();
  const double dy = a["position"][1].get<double>() - b["position"][1].get<double>();
  return std::hypot(dx, dy);
}

}  // namespace trevalon::testing
