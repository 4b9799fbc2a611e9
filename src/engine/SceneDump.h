#pragma once
// The scene tree as JSON, for `sim --dump` and for tests: every object with its name, tag, layer,
// own and hierarchy active flags, world position, rotation, scale, text if it has one, and its
// components with their enabled flags. The format is documented in docs/trace.md.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace trevalon {

class Component;
class Engine;

// Names a component for the dump (the game's class name).
std::string componentTypeName(const Component& component);

nlohmann::ordered_json dumpScene(const Engine& engine);

}  // namespace trevalon
