#include "content/LevelTable.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace trevalon {

namespace {

using Json = nlohmann::json;

// Reads one row, throwing the name of the first bad field.
struct FieldError {
  std::string field;
  std::string fault;
};

const Json& member(const Json& object, const std::string& name, const std::string& path) {
  auto it = object.find(name);
  if (it == object.end()) throw FieldError{path + name, "missing"};
  return *it;
}

float number(const Json& object, const std::string& name, const std::string& path, float min, float max) {
  const Json& v = member(object, name, path);
  if (!v.is_number()) throw FieldError{path + name, "not a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    throw FieldError{path + name, fmt::format("{} is outside {} to {}", d, min, max)};
  }
  return static_cast<float>(d);
}

int whole(const Json& object, const std::string& name, const std::string& path, int min, int max) {
  const Json& v = member(object, name, path);
  if (!v.is_number_integer()) throw FieldError{path + name, "not a whole number"};
  const auto i = v.get<int64_t>();
  if (i < min || i > max) throw FieldError{path + name, fmt::format("{} is outside {} to {}", i, min, max)};
  return static_cast<int>(i);
}

std::vector<Vec2> pointList(const Json& object, const std::string& name, size_t minCount) {
  const Json& v = member(object, name, "");
  if (!v.is_array()) throw FieldError{name, "not a list of points"};
  std::vector<Vec2> points;
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& p = v[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      throw FieldError{fmt::format("{}[{}]", name, i), "not a point [x, y]"};
    }
    const double x = p[0].get<double>(), y = p[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1000 || std::abs(y) > 1000) {
      throw FieldError{fmt::format("{}[{}]", name, i), "outside the level"};
    }
    points.push_back({static_cast<float>(x), static_cast<float>(y)});
  }
  if (points.size() < minCount) throw FieldError{name, fmt::format("needs at least {} points", minCount)};
  return points;
}

RingSettings ring(const Json& rings, const std::string& hero, const char* which) {
  const std::string path = fmt::format("rings.{}.{}.", hero, which);
  const Json& heroRings = member(rings, hero, "rings.");
  const Json& r = member(heroRings, which, fmt::format("rings.{}.", hero));
  if (!r.is_object()) throw FieldError{path, "not an object"};
  return {whole(r, "numberOfKnife", path, 0, 64), number(r, "radius", path, 0, 10),
          number(r, "rotateSpeed", path, -5000, 5000)};
}

LevelRow readRow(const Json& j, int level) {
  LevelRow row;
  row.level = level;
  row.walkSpeed = number(j, "walkSpeed", "", 0, 100);
  row.points = pointList(j, "points", 0);
  row.points1 = pointList(j, "points1", 0);
  row.cameraPath = pointList(j, "cameraPath", 2);
  row.cameraSpeed = number(j, "cameraSpeed", "", 0, 100);
  row.barSpeed = number(j, "barSpeed", "", 0, 100);
  if (auto wave = j.find("followWave"); wave != j.end()) {
    if (!wave->is_object()) throw FieldError{"followWave", "not an object"};
    FollowWave w;
    w.timeCounter = number(*wave, "timeCounter", "followWave.", 0, 600);
    w.randomHardness[0] = whole(*wave, "lowestHealth", "followWave.", 1, 1'000'000'000);
    w.randomHardness[1] = whole(*wave, "healthBound", "followWave.", w.randomHardness[0] + 1, 1'000'000'000);
    const std::vector<Vec2> at = pointList(*wave, "spawnPoint", 1);
    w.spawnPoint = at.front();
    row.followWave = w;
  }
  if (auto wave = j.find("randomWave"); wave != j.end()) {
    if (!wave->is_object()) throw FieldError{"randomWave", "not an object"};
    RandomWave w;
    w.randomHardness[0] = whole(*wave, "lowestHealth", "randomWave.", 1, 1'000'000'000);
    w.randomHardness[1] = whole(*wave, "healthBound", "randomWave.", w.randomHardness[0] + 1, 1'000'000'000);
    w.spawnPoint = pointList(*wave, "spawnPoint", 1).front();
    w.wayPoints = pointList(*wave, "wayPoints", 2);
    row.randomWave = w;
  }
  const Json& rings = member(j, "rings", "");
  if (!rings.is_object()) throw FieldError{"rings", "not an object"};
  for (size_t h = 0; h < kHeroObjectNames.size(); ++h) {
    row.rings[h] = {ring(rings, kHeroObjectNames[h], "outer"), ring(rings, kHeroObjectNames[h], "inner")};
  }
  return row;
}

}  // namespace

std::string LevelTable::rowError(int level) const {
  const std::string prefix = fmt::format("level {}:", level);
  for (const auto& e : errors)
    if (e.rfind(prefix, 0) == 0) return e;
  return row(level) ? std::string{} : fmt::format("level {}: not in the level table", level);
}

LevelTable parseLevelTable(const std::string& text) {
  LevelTable table;
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    table.errors.push_back("the level table is not a JSON object with a \"levels\" list");
    return table;
  }
  const Json& levels = doc["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    const Json& j = levels[i];
    const bool hasLevel = j.is_object() && j.contains("level") && j["level"].is_number_integer();
    const int64_t n = hasLevel ? j["level"].get<int64_t>() : 0;
    if (!hasLevel || n < 1 || n > kLevelCount) {
      table.errors.push_back(
          fmt::format("row {}: field \"level\": not a level from 1 to {}", i + 1, kLevelCount));
      continue;
    }
    const int level = static_cast<int>(n);
    if (table.rows[level]) {
      table.errors.push_back(fmt::format("level {}: field \"level\": a second row for this level", level));
      continue;
    }
    try {
      table.rows[level] = readRow(j, level);
    } catch (const FieldError& e) {
      table.errors.push_back(fmt::format("level {}: field \"{}\": {}", level, e.field, e.fault));
    }
  }
  return table;
}

LevelTable loadLevelTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LevelTable table;
    table.errors.push_back(fmt::format("cannot read the level table \"{}\"", file.string()));
    return table;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseLevelTable(text.str());
}

}  // namespace trevalon
