#pragma once
// `trevalon sim`: the game with no window and no audio device, on a simulated clock, with scripted
// input, an event trace and scene dumps. Same seed, clock start, input and save give the same run.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace trevalon {

struct SimOptions {
  std::string scene = "0";           // build index or name
  std::optional<int> level;          // --level N: as if the home screen started level N
  std::optional<long long> frames;   // --frames N
  std::optional<double> seconds;     // --seconds S, unscaled
  std::optional<std::string> until;  // --until EVENT=VALUE
  std::optional<std::string> input;  // --input FILE
  std::optional<std::string> replay;  // --replay FILE: a session recorded in the window
  std::optional<std::string> trace;  // --trace FILE, "-" for standard output
  std::optional<std::string> save;   // --save DIR
  unsigned long long seed = 1;
  std::optional<std::string> now;  // --now YYYY-MM-DDTHH:MM:SS
  std::vector<std::string> settings;
  std::vector<std::string> dumps;        // SECONDS=FILE.json
  std::vector<std::string> screenshots;  // SECONDS=FILE.png
  bool bot = false;
  std::optional<std::string> writeInput;  // --write-input FILE: the autoplay player's finger as a script
  std::optional<std::string> frameTimes;  // --frame-times FILE.csv
  std::optional<std::string> report;      // --report FILE.json, with --bot
};

// Answers the exit status: 0 after a run, 2 for bad usage or input (one line on err), 1 when the run
// could not be carried out (e.g. the save could not be opened) or the autoplay player got stuck.
int runSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace trevalon
