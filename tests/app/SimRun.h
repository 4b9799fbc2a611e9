#pragma once
// Any `trevalon sim` run with its trace read back, and the scene dumps it wrote: the objects of a
// dump by tag or name, with their world positions.

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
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

inline std::string quoted(const std::filesystem::path& p) {
  return fmt::format("'{}'", p.string());
}

// A save that has been played before: one home visit writes the first-start values, then `prefs
// set` puts in the values given.
inline std::filesystem::path playedSave(const ScratchFolder& scratch,
                                        const std::vector<std::pair<std::string, std::string>>& values) {
  const auto save = scratch / "save";
  const auto first = runTrevalon("sim --save " + quoted(save) + " --scene HomeScene --seconds 0.1", scratch);
  EXPECT_EQ(first.status, 0) << first.err;
  for (const auto& [key, value] : values) {
    const auto r = runTrevalon("prefs --save " + quoted(save) + " set " + key + " '" + value + "'", scratch);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  return save;
}

// What `trevalon prefs get` reads from the save.
inline std::string storedValue(const ScratchFolder& scratch, const std::filesystem::path& save,
                               const std::string& key) {
  auto r = runTrevalon("prefs --save " + quoted(save) + " get " + key, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  if (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
  return r.out;
}

// An input script in the scratch folder: the lines of `from` (a script of the repository) up to
// `untilSeconds`, if given, then `more`.
inline std::filesystem::path inputScript(const ScratchFolder& scratch, const std::string& name,
                                         const std::string& more, const std::string& from = "",
                                         double untilSeconds = 0) {
  const auto path = scratch / (name + ".input");
  std::ofstream out(path);
  if (!from.empty()) {
    std::ifstream in(from);
    for (std::string line; std::getline(in, line);)
      if (line.empty() || line[0] == '#' || std::stod(line) <= untilSeconds) out << line << '\n';
  }
  out << more;
  return path;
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
