#pragma once
// Settings that are not progress: advert unit identifiers, links, the database endpoint and how the
// services behave. Defaults come from the settings file in the repository; `--set KEY=VALUE` overrides.

#include <optional>
#include <string>
#include <string_view>

#include "engine/StringMap.h"

namespace trevalon {

class Settings {
 public:
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  std::string get(std::string_view key, std::string_view fallback = {}) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
  }
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  // Every setting, in no particular order.
  template <class F>
  void forEach(F&& visit) const {
    for (const auto& [key, value] : values_) visit(key, value);
  }

 private:
  StringMap<std::string> values_;
};

}  // namespace trevalon
