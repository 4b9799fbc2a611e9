/*
 * Holds object templates by path and looks them up, logging a miss through the same record that
 * the header's typed asset lookup uses.
 */
#include "engine/Resources.h"

#include <algorithm>

#include "engine/Log.h"

namespace trevalon {

void Resources::addTemplate(std::string path, Template recipe) {
  templates_[std::move(path)] = std::move(recipe);
}

// The answer points into the map, so adding the same path again changes the recipe behind it.
const Template* Resources::findTemplate(std::string_view path) const {
  auto it = templates_.find(std::string(path));
  if (it != templates_.end()) return &it->second;
  reportMissing("template", path);
  return nullptr;
}

std::vector<std::string> Resources::templatePaths() const {
  std::vector<std::string> paths;
  paths.reserve(templates_.size());
  for (const auto& [path, recipe] : templates_) paths.push_back(path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Resources::reportMissing(std::string_view kind, std::string_view path) const {
  std::string key = std::string(kind) + ':' + std::string(path);
  // A path missing under two kinds is logged once for each.
  if (reported_.insert(key).second) logDebug("no {} at resource path \"{}\"", kind, path);
}

}  // namespace trevalon
