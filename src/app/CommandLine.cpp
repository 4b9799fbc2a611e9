#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/NumberCommand.h"
#include "app/PrefsCommand.h"
#include "app/SimCommand.h"
#include "app/WindowCommand.h"
#include "platform/SaveFolder.h"

namespace trevalon {

namespace {

constexpr const char* kUsage =
    "usage: trevalon [--save DIR] [--set KEY=VALUE]...          the game in a window\n"
    "       trevalon sim [options]                              the game headless (see: trevalon sim "
    "--help)\n"
    "       trevalon prefs [--save DIR] list | get KEY | set KEY VALUE | reset\n"
    "       trevalon number format N | parse TEXT\n";

int usageError(const std::string& message) {
  std::cerr << "trevalon: " << message << '\n' << kUsage;
  return 2;
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{"Trevalon: drag the hero, spin the knives, clear the waves."};
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.require_subcommand(0, 1);

  WindowRunOptions window;
  app.add_option("--save", window.save, "Save folder (default: the per-user data folder)");
  app.add_option("--set", window.settings, "Override a setting, KEY=VALUE (repeatable)");
  app.add_option("--scene", window.scene, "Start scene, build index or name (developers; default 0)");
  app.add_option("--level", window.level, "Start level N at once (developers)");
  app.add_option("--seed", window.seed, "Seed of the game's random numbers (default: a fresh one)");

  SimOptions sim;
  CLI::App* simCommand = app.add_subcommand("sim", "Run the game headless: simulated clock, scripted input");
  simCommand->add_option("--scene", sim.scene, "Scene to start: build index or name (default 0, the splash)");
  simCommand->add_option("--level", sim.level, "Start level N as the home screen's start button would");
  simCommand->add_option("--frames", sim.frames, "Run this many frames");
  simCommand->add_option("--seconds", sim.seconds, "Run this many unscaled seconds (default 600)");
  simCommand->add_option("--until", sim.until,
                         "Stop after the first trace event EVENT whose field reads VALUE");
  simCommand->add_option("--input", sim.input, "Input script");
  simCommand->add_option("--trace", sim.trace, "Write the event trace (JSON lines) to FILE, - for stdout");
  simCommand->add_option("--save", sim.save, "Save folder (default: a fresh temporary one)");
  simCommand->add_option("--seed", sim.seed, "Seed of the game's random numbers (default 1)");
  simCommand->add_option("--now", sim.now, "Local wall clock at start, YYYY-MM-DDTHH:MM:SS");
  simCommand->add_option("--set", sim.settings, "Override a setting, KEY=VALUE (repeatable)");
  simCommand->add_option("--dump", sim.dumps, "Write the scene tree at SECONDS to FILE.json (repeatable)");
  simCommand->add_option("--screenshot", sim.screenshots,
                         "Write what the window would show at SECONDS to FILE.png (repeatable)");
  simCommand->add_flag("--bot", sim.bot, "Let the autoplay player play");

  std::string prefsSave;
  CLI::App* prefsCommand = app.add_subcommand("prefs", "Read and change a save folder's stored values");
  prefsCommand->add_option("--save", prefsSave, "Save folder (default: the window's)");
  prefsCommand->footer("Commands: list | get KEY | set KEY VALUE | reset");
  prefsCommand->prefix_command();  // everything from the first word on is the command: -5 is a value

  CLI::App* numberCommand = app.add_subcommand("number", "The game's number format");
  numberCommand->footer("Commands: format N | parse TEXT");
  numberCommand->prefix_command();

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

  if (simCommand->parsed()) return runSim(sim, std::cout, std::cerr);
  if (prefsCommand->parsed()) {
    const std::vector<std::string> words = prefsCommand->remaining();
    std::filesystem::path folder = prefsSave;
    if (prefsSave.empty()) {
      SaveFolderResult chosen = defaultSaveFolder();
      if (!chosen.error.empty()) {
        std::cerr << "trevalon: " << chosen.error << '\n';
        return 1;
      }
      folder = chosen.folder;
    }
    return runPrefsCommand(folder, words, std::cout, std::cerr);
  }
  if (numberCommand->parsed()) {
    return runNumberCommand(numberCommand->remaining(), std::cout, std::cerr);
  }
  return runWindow(window, std::cerr);
}

}  // namespace trevalon
