#pragma once
// `trevalon`: the game in a window, from the splash (or a scene or level given for development).

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace trevalon {

struct WindowRunOptions {
  std::optional<std::string> save;
  std::vector<std::string> settings;  // KEY=VALUE
  std::string scene = "0";
  std::optional<int> level;
  unsigned long long seed = 0;  // 0: a fresh seed each start
  std::optional<std::string> record;  // --record FILE: the session, for `sim --replay`
  std::optional<std::string> trace;   // --trace FILE
};

int runWindow(const WindowRunOptions& options, std::ostream& err);

}  // namespace trevalon
