/*
 * Runs the game without a window for `trevalon sim`, from checked options to an exit status.
 * Options and input files are turned into an engine configuration, the save is opened as the
 * engine's store, and one input source (script, autoplay player or recording) is handed to the
 * headless host. The start scene must be accepted before output files are truncated. The loop then
 * plays frames until a limit, a quit, a matched event, a stuck player or the recording's end.
 * Trace events feed the report, the progress watch and --until through one observer, whose results
 * the loop reads between frames.
 */
#include "app/SimCommand.h"

#include "app/Bot.h"
#include "app/BotProgress.h"
#include "app/BotReport.h"
#include "app/CommandLineNumbers.h"
#include "app/FramePicture.h"
#include "app/FrameTimesFile.h"
#include "app/LevelShortcut.h"
#include "app/OutputFiles.h"
#include "app/ScriptedWidgets.h"
#include "app/SessionReplay.h"
#include "app/StartOptions.h"
#include "app/TraceFields.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

#include "core/LocalDateTime.h"
#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneDump.h"
#include "platform/HeadlessHost.h"
#include "platform/InputRecording.h"
#include "platform/InputScript.h"
#include "platform/SaveFolder.h"
#include "platform/Screenshot.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {

namespace {

// The limit in unscaled seconds when there is no --seconds and no --replay; --frames takes its
// place too.
constexpr double kDefaultRunSeconds = 600;

// Thrown for whatever the user can correct. The message carries no program name or line end:
// runSim's catch adds both and answers 2.
struct UsageError {
  std::string message;
};

// One dump or screenshot to make at the first frame that reaches `seconds` on the unscaled clock.
// `done` keeps later frames from making it again.
struct TimedFile {
  double seconds;
  std::string file;
  bool done = false;
};

// "KEY=VALUE" with a non-empty key.
std::pair<std::string, std::string> splitAssignment(const std::string& text, const char* option) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    throw UsageError{fmt::format("{} takes KEY=VALUE, not \"{}\"", option, text)};
  }
  // Only the first '=' splits, so the value may hold more of them: "0.5=a=b.json" gives "0.5" and
  // "a=b.json". The value may be empty here; callers that need one check for it.
  return {text.substr(0, eq), text.substr(eq + 1)};
}

void checkOutputFile(const std::string& file, const char* option) {
  if (std::string why = outputFileProblem(file, option); !why.empty()) throw UsageError{why};
}

// Parses and checks every entry before the engine exists, so a bad time or file name is refused
// before any frame is played.
std::vector<TimedFile> parseTimedFiles(const std::vector<std::string>& assignments, const char* option) {
  std::vector<TimedFile> files;
  for (const auto& assignment : assignments) {
    auto [secondsText, file] = splitAssignment(assignment, option);
    if (file.empty()) throw UsageError{fmt::format("{} {}: no file named", option, assignment)};
    const std::optional<double> seconds = parseSeconds(secondsText);
    if (!seconds) throw UsageError{fmt::format("{}: \"{}\" is not a number of seconds", option, secondsText)};
    checkOutputFile(file, option);
    files.push_back({*seconds, file});
  }
  return files;
}

// Takes the files of all options in one list, since a clash is between two of them and no single
// option's check could see it.
void refuseSharedFiles(const std::vector<NamedFile>& files) {
  if (std::string why = sharedFileProblem(files); !why.empty()) throw UsageError{why};
}

LocalTicks parseNow(const std::string& text) {
  const std::optional<LocalDateTime> t = parseSecondsDateTime(text);
  if (!t) throw UsageError{fmt::format("--now takes YYYY-MM-DDTHH:MM:SS, not \"{}\"", text)};
  return toTicks(*t);
}

// An event matches EVENT=VALUE when its "ev" is EVENT and one of its own fields reads VALUE.
bool matchesUntil(const nlohmann::ordered_json& line, const std::string& event, const std::string& value) {
  // An event without a text "ev" reads as empty here, and splitAssignment never lets EVENT be
  // empty, so such an event cannot match.
  if (textField(line, "ev") != event) return false;
  for (const auto& [key, field] : line.items()) {
    // These keys do not count as the event's own fields: with --until button=3, a "button" event
    // whose "f" happens to be 3 must not end the run.
    if (key == "f" || key == "t" || key == "u" || key == "ev") continue;
    // Texts are compared without their JSON quotes and everything else as JSON writes it, so 3
    // matches "3" and true matches "true".
    const std::string text = field.is_string() ? field.get<std::string>() : field.dump();
    if (text == value) return true;
  }
  return false;
}

bool writeReport(const BotReport& report, const std::optional<StuckScreen>& stuck, const std::string& file) {
  nlohmann::ordered_json json = report.json();
  // The key is there in every report: null when the player did not get stuck, so a reader need not
  // test for its presence.
  json["stuck"] = stuck ? stuck->json() : nlohmann::ordered_json();
  std::ofstream out(file, std::ios::trunc);
  out << json.dump(2) << '\n';
  return static_cast<bool>(out);
}

bool writeDump(const Engine& engine, const std::string& file) {
  std::ofstream out(file, std::ios::trunc);
  out << dumpScene(engine).dump(2) << '\n';
  return static_cast<bool>(out);
}

}  // namespace

// Besides the statuses the header lists, this passes on kSaveNotWritten from finishSave.
int runSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
  try {
    if (options.bot && options.input) throw UsageError{"--bot and --input both play the finger: give one"};
    if (options.writeInput && !options.bot)
      throw UsageError{"--write-input writes the autoplay player's finger: give --bot"};
    if (options.report && !options.bot)
      throw UsageError{"--report is the autoplay player's: give it with --bot"};
    if (options.level && (*options.level < 1 || *options.level > 48)) {
      throw UsageError{fmt::format("--level takes a level from 1 to 48, not {}", *options.level)};
    }
    if (options.frames && *options.frames <= 0)
      throw UsageError{"--frames takes a positive number of frames"};
    // Not-a-number and infinity are refused as well as zero and below; infinity is kept for a
    // replay's default, where it means no time limit.
    if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds > 0)) {
      throw UsageError{"--seconds takes a positive number of seconds"};
    }
    // A replay runs as long as its recording unless told to stop sooner.
    const double seconds = options.seconds.value_or(options.replay ? std::numeric_limits<double>::infinity()
                                                                   : kDefaultRunSeconds);
    std::optional<std::pair<std::string, std::string>> until;
    if (options.until) until = splitAssignment(*options.until, "--until");

    // A replay starts from what the recording says: its seed, clock, settings, save and scene.
    std::optional<Recording> recording;
    if (options.replay) {
      RecordingResult loaded = loadRecording(*options.replay);
      if (!loaded.error.empty()) throw UsageError{loaded.error};
      recording = std::move(loaded.recording);
    }
    EngineConfig config;
    // The recorded seed wins over --seed. It stays in a local because the services need the same
    // value after `config` has been moved into the engine.
    const uint64_t seed = recording ? recording->start.seed : options.seed;
    config.seed = seed;
    // With a recording, the settings come from it alone and the --set values are not applied.
    if (recording) {
      applyRecordedSettings(recording->start.settings, config.settings);
      config.wallClockStart = recording->start.wallClock;
      config.wallClockUtcOffset = recording->start.utcOffsetSeconds;
    } else if (std::string why = applySettings(options.settings, config.settings); !why.empty()) {
      throw UsageError{why};
    }
    // Comes after the recorded clock is set, so --now overrides the start time of a replay too.
    if (options.now) config.wallClockStart = parseNow(*options.now);

    std::unique_ptr<InputSource> input;
    ScriptedInput* script = nullptr;
    if (options.input) {
      InputScriptResult parsed = loadInputScript(*options.input);
      if (parsed.error) throw UsageError{parsed.error->describe()};
      auto scripted = std::make_unique<ScriptedInput>(std::move(parsed.script));
      script = scripted.get();
      input = std::move(scripted);
    }

    // "-" means standard output, so it is neither checked as a file nor opened later.
    const bool traceToFile = options.trace && *options.trace != "-";
    if (traceToFile) checkOutputFile(*options.trace, "--trace");
    if (options.writeInput) checkOutputFile(*options.writeInput, "--write-input");
    std::vector<TimedFile> dumps = parseTimedFiles(options.dumps, "--dump");
    std::vector<TimedFile> screenshots = parseTimedFiles(options.screenshots, "--screenshot");
    if (options.frameTimes) checkOutputFile(*options.frameTimes, "--frame-times");
    if (options.report) checkOutputFile(*options.report, "--report");
    {
      // The files read are listed beside those written, so that an output cannot be aimed at the
      // script or recording the run plays from.
      std::vector<NamedFile> files;
      if (options.input) files.push_back({"--input", *options.input});
      if (options.replay) files.push_back({"--replay", *options.replay});
      if (traceToFile) files.push_back({"--trace", *options.trace});
      if (options.writeInput) files.push_back({"--write-input", *options.writeInput});
      for (const auto& d : dumps) files.push_back({"--dump", d.file});
      for (const auto& s : screenshots) files.push_back({"--screenshot", s.file});
      if (options.frameTimes) files.push_back({"--frame-times", *options.frameTimes});
      if (options.report) files.push_back({"--report", *options.report});
      refuseSharedFiles(files);
    }
    // Until the run is sure to start, the trace is held here: a run refused below leaves an existing
    // trace file as it was.
    std::ostringstream earlyTrace;
    // Declared before the engine, and so destroyed after it: the engine's trace may point at this
    // stream until the engine is gone.
    std::ofstream traceFile;
    std::ostream* traceOut = !options.trace ? nullptr : traceToFile ? &earlyTrace : &out;

    // The save: the folder given, or a fresh one that goes away with the run.
    std::optional<TemporarySaveFolder> temporary;
    std::filesystem::path saveFolder;
    if (options.save) {
      saveFolder = *options.save;
      if (std::string why = prepareSaveFolder(saveFolder); !why.empty()) {
        throw UsageError{fmt::format("--save: {}", why)};
      }
    } else {
      // The folder outlives the engine, which holds the store opened inside it, because locals are
      // destroyed in reverse order.
      temporary.emplace();
      if (!temporary->error().empty()) {
        err << "trevalon: " << temporary->error() << '\n';
        return 1;
      }
      saveFolder = temporary->path();
      // The recorded save goes only into a fresh folder. With --save the replay plays on what that
      // folder already holds. The write must come before openSave, which holds the folder for the
      // run.
      if (recording) {
        if (std::string why = writeSave(saveFolder, recording->start.save); !why.empty()) {
          err << "trevalon: " << why << '\n';
          return 1;
        }
      }
    }
    if (std::string why = openSave(saveFolder, config); !why.empty()) {
      err << "trevalon: " << why << '\n';
      return 1;
    }

    Engine engine(std::move(config));
    DesktopServiceOptions serviceOptions;
    serviceOptions.seed = seed;
    serviceOptions.saveFolder = saveFolder;
    serviceOptions.recorded = recording.has_value();
    const DesktopServices services = startContentAndServices(engine, serviceOptions);
    // Null when the engine has no advert service or one of another type; advertOnScreen then
    // answers false.
    const auto* adverts = dynamic_cast<const SimulatedAdvertService*>(engine.services().get<AdvertService>());
    auto advertOnScreen = [adverts] { return adverts && adverts->screen().showing; };
    // Stands before the host so that it outlives the input source writing to it.
    std::ofstream writtenInput;
    if (options.bot) {  // plays from what each frame shows, an advert on the screen included
      input = std::make_unique<Bot>(engine, advertOnScreen);
      // Opened below, once the run is sure to start; the player writes nothing before its first frame.
      if (options.writeInput) input = std::make_unique<RecordedInput>(std::move(input), writtenInput);
    }
    // A borrowed pointer: the host takes ownership of the replay below and lives until the
    // function returns.
    SessionReplay* replay = nullptr;
    if (recording) {
      auto recorded =
          std::make_unique<SessionReplay>(std::move(recording->frames), engine, services.adverts.get());
      replay = recorded.get();
      input = std::move(recorded);
    }
    HeadlessHost host(std::move(input));
    // Each replayed frame gets its recorded length, which keeps the clock in step with the
    // recording.
    if (replay) host.setFrameTimes([replay] { return replay->frameTime(); });
    engine.setHost(&host);
    bool outputFailed = false;
    const ScreenPass screen = screenPass();
    engine.services().put<ScreenCapture>(std::make_shared<OffscreenScreenCapture>(engine, 540, 960, screen));
    host.setOnDraw([&](Engine& e) {
      for (auto& shot : screenshots) {
        if (shot.done || e.clock().unscaledTime + 1e-9 < shot.seconds) continue;
        // Marked before the attempt, so a failed screenshot is reported once and not again at
        // every later frame.
        shot.done = true;
        std::string why;
        if (!writeScreenshot(e, shot.file, 540, 960, &why, screenPassUnderAdverts(adverts))) {
          err << "trevalon: could not write the screenshot \"" << shot.file << "\": " << why << '\n';
          outputFailed = true;
        }
      }
    });
    engine.trace().setOutput(traceOut);
    bool untilMet = false;
    // The autoplay player's report and its progress are read off the trace as it is emitted.
    std::optional<BotReport> report;
    BotProgress progress;
    // Read before the start scene is requested, so the report knows the score and level the save
    // began with.
    if (options.bot) report.emplace(engine.prefs().getInt("HomeScore"), engine.prefs().getInt("gamelevel"));
    if (until || report) {
      // Only what the observer reads: the report and its progress read these kinds (an event kind they
      // come to read joins the list), and --until its own.
      std::vector<std::string> observed;
      if (report) observed = {"scene", "sound", "active", "button", "store"};
      if (until) observed.push_back(until->first);
      engine.trace().setObserver(
          [&](const nlohmann::ordered_json& line) {
            // Once met it stays met. The loop looks at it after the frame, so the frame that
            // emitted the event is still completed.
            if (until && !untilMet && matchesUntil(line, until->first, until->second)) untilMet = true;
            if (report) {
              report->observe(line);
              progress.observe(line);
            }
          },
          std::move(observed));
    }

    // A recording decides both level and scene, and the options for them are ignored. A level,
    // where there is one, takes precedence over the scene.
    const std::optional<int> level = recording ? recording->start.level : options.level;
    if (level) {
      if (std::string why = startLevelFromHome(engine, *level); !why.empty()) throw UsageError{why};
    } else if (std::string why =
                   requestStartScene(engine, recording ? recording->start.scene : options.scene);
               !why.empty()) {
      throw UsageError{why};
    }
    if (options.writeInput) {
      writtenInput.open(*options.writeInput, std::ios::trunc);
      if (!writtenInput)
        throw UsageError{fmt::format("--write-input: cannot write \"{}\"", *options.writeInput)};
    }
    if (traceToFile) {
      traceFile.open(*options.trace, std::ios::trunc);
      if (!traceFile) throw UsageError{fmt::format("--trace: cannot write \"{}\"", *options.trace)};
      // The held events are copied before the output is switched, so the file has them from the
      // first one on and in order.
      traceFile << earlyTrace.str();
      engine.trace().setOutput(&traceFile);
    }
    FrameTimesFile frameTimes;
    if (options.frameTimes) {
      if (std::string why; !frameTimes.open(*options.frameTimes, &why))
        throw UsageError{fmt::format("--frame-times: {}", why)};
    }

    // No device: the mixer keeps its voices' places and sums them only while a listener reads them.
    AudioMixer& mixer = AudioMixer::of(engine);
    engine.setMeasuringSteps(frameTimes.isOpen());
    std::optional<StuckScreen> stuck;  // where the autoplay player got nowhere
    for (long long frame = 1;; ++frame) {
      // Tested before the frame, so an empty recording plays no frame and the replay is not
      // sampled past its last one.
      if (replay && replay->finished()) break;
      frameTimes.frameBegins();
      engine.frame();
      frameTimes.audioBegins();
      mixer.mixFrame();
      frameTimes.audioEnds();
      if (script) deliverGameEvents(engine, host, *script, advertOnScreen);
      for (auto& d : dumps) {
        // The small margin absorbs rounding in the summed clock: for a dump at 0.5, a clock at
        // 0.4999999999 counts as there instead of waiting one more frame.
        if (d.done || engine.clock().unscaledTime + 1e-9 < d.seconds) continue;
        d.done = true;
        if (!writeDump(engine, d.file)) {
          err << "trevalon: could not write the dump \"" << d.file << "\"\n";
          outputFailed = true;
        }
      }
      if (frameTimes.isOpen()) frameTimes.frameEnds(engine);
      // Tested before the other endings: a player found stuck in the very frame that meets --until
      // still ends the run with status 1. It goes by the scaled clock, unlike the time limits.
      if (report && progress.stuck(engine.clock().time)) {
        stuck = StuckScreen::look(engine);
        break;
      }
      if (engine.quitRequested() || untilMet) break;
      // Frames count from 1 and this follows the frame, so --frames 3 plays exactly three.
      if (options.frames && frame >= *options.frames) break;
      // With --frames the seconds are not looked at, even if --seconds is given. A replay's
      // default of infinity is never reached.
      if (!options.frames && engine.clock().unscaledTime + 1e-9 >= seconds) break;
    }
    // A recording that ends without the game quitting was cut off (the window killed): the game never
    // heard of its end, and neither does the replay.
    if (!replay || !replay->finished() || engine.quitRequested()) engine.notifyQuit();
    if (traceOut) traceOut->flush();
    if (report) {
      // Waits until after notifyQuit, since the observer still passes on what the game emits while
      // quitting.
      report->finish(engine.clock().unscaledTime);
      // The table goes to standard output, unless the trace is being written there.
      (traceOut == &out ? err : out) << report->table();
      if (options.report && !writeReport(*report, stuck, *options.report)) {
        err << "trevalon: could not write the report \"" << *options.report << "\"\n";
        outputFailed = true;
      }
    }
    if (frameTimes.isOpen()) {
      frameTimes.close();
      // Asked after closing, so that a write failing only at the close is counted.
      if (!frameTimes.good()) {
        err << "trevalon: could not write the frame times \"" << *options.frameTimes << "\"\n";
        outputFailed = true;
      }
    }
    if (stuck) err << "trevalon: " << stuck->line() << '\n';
    // A lost save outranks the other failures: its status is returned even if an output failed or
    // the player got stuck.
    if (const int status = finishSave(engine.prefs(), err); status != 0) return status;
    return outputFailed || stuck ? 1 : 0;
  } catch (const UsageError& e) {
    err << "trevalon: " << e.message << '\n';
    return 2;
  }
}

}  // namespace trevalon
