#pragma once
// Hash maps keyed by text that can be searched with a string_view, without building a std::string.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace trevalon {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using StringMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;
using StringSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

}  // namespace trevalon
