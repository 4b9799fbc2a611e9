#pragma once
// `--level N`: start level N as the home screen's start button would, for testing and development.

#include <string>

namespace trevalon {

class Engine;

// On a new save the first-start values are written; "gamelevel" becomes N, the level's energy is spent,
// the kill-kind flags are set to 1 as every home start does, the carried values are computed and level
// scene N is requested. Answers an empty text, or one line
// saying why the level cannot start (no such level, a faulty row of the level table, too little energy).
std::string startLevelFromHome(Engine& engine, int level);

}  // namespace trevalon
