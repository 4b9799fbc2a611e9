/*
 * Turns the arguments into one run and an exit status: the window when no subcommand is named,
 * else the headless sim, the stored values or the number format. The parser fills option structs,
 * with numbers held back as texts; after the parse those texts are converted, leftover words are
 * refused, and the chosen run starts. Conversion has to come before the run, which is handed the
 * finished options. A bad argument found after the parse is thrown as UsageError and, like the
 * parser's own errors, ends as one line on standard error and status 2.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <limits>

#include "app/CommandLineNumbers.h"
#include "app/NumberCommand.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"
#include "app/WindowCommand.h"
#include "content/LevelTable.h"
#include "platform/SaveFolder.h"

namespace trevalon {

namespace {

// Thrown by the checks that follow the parse and caught at the end of runCommandLine, so helpers
// need not pass a status back.
struct UsageError {
  std::string message;
};

// One line on standard error, whatever the parser's text held.
int usageError(std::string message) {
  std::replace_if(
      message.begin(), message.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  std::cerr << "trevalon: " << message << '\n';
  return 2;
}

// The numbers of a command's options, taken as texts so that only plain decimal gets through.
struct NumberTexts {
  // An empty optional means the option was not given, so a default can be left alone.
  std::optional<std::string> level, frames, seconds, seed;
};

// Int is deduced from both bounds, so they must have the same type; hence 0ull and 1ll at the
// callers. The bounds themselves are allowed. With `--level 0` the text parses as 0, falls below
// the lowest level 1, and is refused with the range and the text as typed.
template <class Int>
Int wholeNumber(const std::string& text, const char* option, Int lowest, Int highest, const char* what) {
  const std::optional<Int> value = parseDecimal<Int>(text);
  if (!value || *value < lowest || *value > highest)
    throw UsageError{
        fmt::format("{} takes {} from {} to {}, not \"{}\"", option, what, lowest, highest, text)};
  return *value;
}

std::optional<int> levelNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return wholeNumber(*text, "--level", 1, kLevelCount, "a level");
}

// The unsigned type makes the parse refuse a minus sign, so `-1` is an error instead of wrapping
// round to a huge seed.
unsigned long long seedNumber(const std::string& text) {
  return wholeNumber(text, "--seed", 0ull, std::numeric_limits<unsigned long long>::max(), "a whole number");
}

// Frames, seconds and seed are written only when given, so the values already in `sim` survive;
// the level is assigned either way and is empty when absent. The first bad number throws, and
// later ones are not looked at.
void readSimNumbers(const NumberTexts& texts, SimOptions& sim) {
  sim.level = levelNumber(texts.level);
  if (texts.frames)
    sim.frames = wholeNumber(*texts.frames, "--frames", 1ll, std::numeric_limits<long long>::max(),
                             "a number of frames");
  if (texts.seconds) {
    const std::optional<double> seconds = parseSeconds(*texts.seconds);
    // parseSeconds refuses negatives, infinities and trailing text but lets 0 through; a run of no
    // length is refused here.
    if (!seconds || *seconds <= 0)
      throw UsageError{
          fmt::format("--seconds takes a positive number of seconds, not \"{}\"", *texts.seconds)};
    sim.seconds = seconds;
  }
  if (texts.seed) sim.seed = seedNumber(*texts.seed);
}

void readWindowNumbers(const NumberTexts& texts, WindowRunOptions& window) {
  window.level = levelNumber(texts.level);
  if (texts.seed) window.seed = seedNumber(*texts.seed);
}

// A word the parser did not take: an option no command has, or a command that does not exist.
std::string unexpectedWord(const std::string& word, const char* command) {
  // `trevalon sim --foo` gives `unknown option "--foo" (trevalon sim --help lists the options)`. A
  // word without a leading dash is "unexpected" inside a command, and an unknown command when
  // `command` is empty.
  const std::string help = command[0] ? fmt::format("trevalon {} --help", command) : "trevalon --help";
  if (word.starts_with("-")) return fmt::format("unknown option \"{}\" ({} lists the options)", word, help);
  if (command[0]) return fmt::format("unexpected \"{}\" ({} lists the options)", word, help);
  return fmt::format("unknown command \"{}\" ({} lists the commands)", word, help);
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Trevalon: drag the hero, spin the knives, clear the waves."};
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.require_subcommand(0, 1);
  app.allow_extras();  // reported below in one line of our own

  // The parser keeps references to these variables and writes into them during parse(), so they
  // must stay alive and in place until then; the same holds for the sim and prefs variables below.
  WindowRunOptions window;
  NumberTexts windowNumbers;
  app.add_option("--save", window.save, "Save folder (default: the per-user data folder)");
  app.add_option("--set", window.settings, "Override a setting, KEY=VALUE (repeatable)");
  app.add_option("--scene", window.scene, "Start scene, build index or name (developers; default 0)");
  app.add_option("--level", windowNumbers.level, "Start level N at once (developers)");
  app.add_option("--seed", windowNumbers.seed, "Seed of the game's random numbers (default: a fresh one)");
  app.add_option("--record", window.record, "Record the session into FILE, for sim --replay");
  app.add_option("--trace", window.trace, "Write the event trace (JSON lines) to FILE");

  SimOptions sim;
  NumberTexts simNumbers;
  CLI::App* simCommand = app.add_subcommand("sim", "Run the game headless: simulated clock, scripted input");
  simCommand->allow_extras();
  simCommand->add_option("--scene", sim.scene, "Scene to start: build index or name (default 0, the splash)");
  simCommand->add_option("--level", simNumbers.level,
                         "Start level N as the home screen's start button would");
  simCommand->add_option("--frames", simNumbers.frames, "Run this many frames");
  simCommand->add_option("--seconds", simNumbers.seconds, "Run this many unscaled seconds (default 600)");
  simCommand->add_option("--until", sim.until,
                         "Stop after the first trace event EVENT whose field reads VALUE");
  simCommand->add_option("--input", sim.input, "Input script");
  simCommand->add_option("--trace", sim.trace, "Write the event trace (JSON lines) to FILE, - for stdout");
  simCommand->add_option("--save", sim.save, "Save folder (default: a fresh temporary one)");
  simCommand->add_option("--seed", simNumbers.seed, "Seed of the game's random numbers (default 1)");
  simCommand->add_option("--now", sim.now, "Local wall clock at start, YYYY-MM-DDTHH:MM:SS");
  simCommand->add_option("--set", sim.settings, "Override a setting, KEY=VALUE (repeatable)");
  simCommand->add_option("--dump", sim.dumps, "Write the scene tree at SECONDS to FILE.json (repeatable)");
  simCommand->add_option("--screenshot", sim.screenshots,
                         "Write what the window would show at SECONDS to FILE.png (repeatable)");
  simCommand->add_flag("--bot", sim.bot, "Let the autoplay player play");
  simCommand->add_option("--write-input", sim.writeInput,
                         "With --bot: write its finger to FILE as an input script that --input replays");
  simCommand->add_option("--replay", sim.replay, "Play back a session recorded in the window (--record)");
  simCommand->add_option("--report", sim.report, "With --bot: write its per-level figures to FILE.json");
  simCommand->add_option("--frame-times", sim.frameTimes,
                         "Write each frame's wall time and the time of each of its steps to FILE.csv");

  std::string prefsSave;
  CLI::App* prefsCommand = app.add_subcommand("prefs", "Read and change a save folder's stored values");
  prefsCommand->add_option("--save", prefsSave, "Save folder (default: the window's)");
  prefsCommand->footer("Commands: list | get KEY | set KEY VALUE | reset");
  prefsCommand->prefix_command();  // everything from the first word on is the command: -5 is a value

  CLI::App* numberCommand = app.add_subcommand("number", "The game's number format");
  numberCommand->footer("Commands: format N | parse TEXT");
  // As with prefs, a negative number reaches the command as a plain word: `number format -5`.
  numberCommand->prefix_command();

  // Help requests arrive as exceptions. Both help types derive from ParseError, so their handlers
  // have to stand before its handler, which would otherwise take them.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    // Help for a subcommand comes through here too.
    if (e.get_exit_code() == 0) {
      for (CLI::App* sub : {simCommand, prefsCommand, numberCommand}) {
        if (sub->parsed()) {
          std::cout << sub->help();
          return 0;
        }
      }
      std::cout << app.help();
      return 0;
    }
    return usageError(e.what());
  } catch (const std::exception& e) {
    return usageError(e.what());
  }

  try {
    if (simCommand->parsed()) {
      if (!simCommand->remaining().empty())
        throw UsageError{unexpectedWord(simCommand->remaining()[0], "sim")};
      // Runs before the replay check, so a malformed --seed is reported as a bad number even when
      // --replay is given too.
      readSimNumbers(simNumbers, sim);
      // count() tells an option that was typed from one left at its default. Options outside this
      // list, such as --trace or --frames, pass the check.
      if (sim.replay) {
        // The recording holds where the session started and what played it.
        for (const char* option :
             {"--scene", "--level", "--input", "--bot", "--save", "--seed", "--now", "--set"})
          if (simCommand->count(option) > 0)
            throw UsageError{fmt::format(
                "--replay plays the session from the start it recorded: {} cannot be given with it", option)};
      }
      return runSim(sim, std::cout, std::cerr);
    }
    if (!app.remaining().empty()) throw UsageError{unexpectedWord(app.remaining()[0], "")};
    if (prefsCommand->parsed()) {
      // With no --save the default folder is looked up. Failing to get one is not a usage mistake,
      // so it returns 1 rather than 2.
      std::filesystem::path folder = prefsSave;
      if (prefsSave.empty()) {
        SaveFolderResult chosen = defaultSaveFolder();
        if (!chosen.error.empty()) {
          std::cerr << "trevalon: " << chosen.error << '\n';
          return 1;
        }
        folder = chosen.folder;
      }
      return runPrefsCommand(folder, prefsCommand->remaining(), std::cout, std::cerr);
    }
    if (numberCommand->parsed()) return runNumberCommand(numberCommand->remaining(), std::cout, std::cerr);
    readWindowNumbers(windowNumbers, window);
    return runWindow(window, std::cerr);
  } catch (const UsageError& e) {
    return usageError(e.message);
  }
}

}  // namespace trevalon
