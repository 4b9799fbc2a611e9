#pragma once
// The fields of a trace event as the sim's readers of the trace (the autoplay player's report and its
// progress, --until) take them: in place, without copying a text, and empty or false where the event
// has no such field of that kind.

#include <nlohmann/json.hpp>
#include <string_view>

namespace trevalon {

inline std::string_view textField(const nlohmann::ordered_json& event, std::string_view key) {
  const auto it = event.find(key);
  if (it == event.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

inline bool flagField(const nlohmann::ordered_json& event, std::string_view key) {
  const auto it = event.find(key);
  return it != event.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace trevalon
