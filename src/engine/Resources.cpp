#include "engine/Resources.h"

#include "engine/Log.h"

namespace trevalon {

void Resources::addTemplate(std::string path, Template recipe) {
  templates_[std::move(path)] = std::move(recipe);
}

const Template* Resources::findTemplate(std::string_view path) const {
  auto it = templates_.find(std::string(path));
  if (it != templates_.end()) return &it->second;
  reportMissing("template", path);
  return nullptr;
}

void Resources::reportMissing(std::string_view kind, std::string_view path) const {
  std::string key = std::string(kind) + ':' + std::string(path);
  if (reported_.insert(key).second) logDebug("no {} at resource path \"{}\"", kind, path);
}

}  // namespace trevalon
