#include "app/WindowCommand.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/FramePicture.h"
#include "app/LevelShortcut.h"
#include "app/OutputFiles.h"
#include "app/SessionRecorder.h"
#include "app/StartOptions.h"
#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "platform/SaveFolder.h"
#include "platform/Screenshot.h"
#include "platform/SdlAudioDevice.h"
#include "platform/WindowHost.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/DesktopServices.h"

namespace trevalon {

namespace {

// What a recording starts from: the moment the clock starts at (a whole second, as the sim's --now
// takes it) and the zone the session was played in.
struct RecordedClock {
  LocalTicks start;
  int64_t utcOffset;
};

RecordedClock recordedClock() {
  const SystemWallClock system;
  const LocalTicks now = system.now();
  return {now - now % kWallTicksPerSecond, system.utcOffsetSeconds()};
}

std::vector<std::pair<std::string, std::string>> sortedSettings(const Settings& settings) {
  std::vector<std::pair<std::string, std::string>> all;
  settings.forEach([&](const std::string& key, const std::string& value) { all.emplace_back(key, value); });
  std::sort(all.begin(), all.end());
  return all;
}

// Empty, or one line: why these output files cannot be written.
std::string outputsProblem(const WindowRunOptions& options) {
  std::vector<NamedFile> files;
  if (options.record) files.push_back({"--record", *options.record});
  if (options.trace) files.push_back({"--trace", *options.trace});
  for (const NamedFile& f : files)
    if (std::string why = outputFileProblem(f.file, f.option); !why.empty()) return why;
  return sharedFileProblem(files);
}

}  // namespace

int runWindow(const WindowRunOptions& options, std::ostream& err) {
  EngineConfig config;
  const uint64_t seed =
      options.seed != 0 ? options.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.seed = seed;
  if (std::string why = applySettings(options.settings, config.settings); !why.empty()) {
    err << "trevalon: " << why << '\n';
    return 2;
  }
  const bool recording = options.record.has_value();
  if (recording && !config.settings.get("record.url").empty()) {
    err << "trevalon: --record: the remote record over HTTP (record.url) answers in real time, which a "
           "replay cannot repeat; record with the record file\n";
    return 2;
  }
  if (std::string why = outputsProblem(options); !why.empty()) {
    err << "trevalon: " << why << '\n';
    return 2;
  }

  // Before the save folder is made or opened: without a display nothing is left behind.
  if (std::string why = WindowHost::checkDisplay(); !why.empty()) {
    err << "trevalon: " << why << '\n';
    return 1;
  }
  std::filesystem::path folder;
  if (options.save) {
    folder = *options.save;
    if (std::string why = prepareSaveFolder(folder); !why.empty()) {
      err << "trevalon: --save: " << why << '\n';
      return 2;
    }
  } else {
    SaveFolderResult chosen = defaultSaveFolder();
    if (!chosen.error.empty()) {
      err << "trevalon: " << chosen.error << '\n';
      return 1;
    }
    folder = chosen.folder;
  }
  if (std::string why = openSave(folder, config); !why.empty()) {
    err << "trevalon: " << why << '\n';
    return 1;
  }
  RecordingStart start;
  if (recording) {
    // The clock runs on the frames, as the sim's does, and shares go where this window sends them,
    // so that the replay takes the same steps.
    const RecordedClock clock = recordedClock();
    config.wallClockStart = clock.start;
    config.wallClockUtcOffset = clock.utcOffset;
    if (config.settings.get("share.folder").empty())
      config.settings.set("share.folder", defaultShareFolder(folder, true).string());
    start.seed = seed;
    start.wallClock = clock.start;
    start.utcOffsetSeconds = clock.utcOffset;
    start.settings = sortedSettings(config.settings);
    start.scene = options.scene;
    start.level = options.level;
  }

  Engine engine(std::move(config));
  if (recording) {  // the save as the session found it, before anything below writes to it
    for (const auto& [key, value] : engine.prefs().sortedEntries()) start.save.push_back({key, value});
  }
  DesktopServiceOptions serviceOptions;
  serviceOptions.window = true;
  serviceOptions.recorded = recording;
  serviceOptions.seed = seed;
  serviceOptions.saveFolder = folder;
  const DesktopServices services = startContentAndServices(engine, serviceOptions);
  // Until the window is open the trace is held here: a run that does not start leaves the file as it was.
  std::ostringstream earlyTrace;
  if (options.trace) engine.trace().setOutput(&earlyTrace);
  if (const std::optional<int> level = options.level) {
    if (std::string why = startLevelFromHome(engine, *level); !why.empty()) {
      err << "trevalon: " << why << '\n';
      return 2;
    }
  } else if (std::string why = requestStartScene(engine, options.scene); !why.empty()) {
    err << "trevalon: " << why << '\n';
    return 2;
  }
  std::string why;
  auto window = WindowHost::open(engine, WindowOptions{}, &why);
  if (!window) {
    err << "trevalon: " << why << '\n';
    return 1;
  }
  std::ofstream traceFile;
  if (options.trace) {
    traceFile.open(*options.trace, std::ios::binary | std::ios::trunc);
    traceFile << earlyTrace.str();
    if (!traceFile) {
      err << "trevalon: --trace: cannot write \"" << *options.trace << "\"\n";
      return 1;
    }
    engine.trace().setOutput(&traceFile);
  }
  std::unique_ptr<SessionRecorder> recorder;
  if (recording) {
    recorder = SessionRecorder::open(*options.record, *window, start, &why);
    if (!recorder) {
      err << "trevalon: " << why << '\n';
      return 1;
    }
    window->setEventListener([&recorder](WindowHost::Event event) {
      using Kind = SessionEvent::Kind;
      const Kind kind = event == WindowHost::Event::Pause    ? Kind::Pause
                        : event == WindowHost::Event::Resume ? Kind::Resume
                                                             : Kind::Quit;
      recorder->note({kind, {}});
    });
  }
  const ScreenPass screen = screenPass();
  SimulatedAdvertService* adverts = services.adverts.get();
  const ScreenPass shown = screenPassUnderAdverts(adverts);
  window->setFrameBuilder([&shown](const Engine& e, DrawList& list) { list = buildFrameDrawList(e, shown); });
  if (adverts) {
    // While an advert is up the finger is the viewer's, not the game's.
    window->setOverlay({[adverts] { return adverts->screen().showing; },
                        [adverts, &recorder](Vec2 canvasPoint) {
                          const auto button = advertButtonAt(adverts->screen(), canvasPoint);
                          if (!button) return;
                          if (recorder)
                            recorder->note({*button == AdvertButton::Watch ? SessionEvent::Kind::AdvertWatch
                                                                           : SessionEvent::Kind::AdvertClose,
                                            {}});
                          *button == AdvertButton::Watch ? adverts->viewerWatches() : adverts->viewerCloses();
                        }});
  }
  if (services.device) services.device->setVibrationHook([&window] { window->shake(0.25f); });
  window->setTextListener([&engine, &recorder](const std::string& typed) {
    if (recorder) recorder->note({SessionEvent::Kind::Typed, typed});
    ui::typeIntoFocusedField(engine, typed);
  });
  engine.services().put<ScreenCapture>(std::make_shared<OffscreenScreenCapture>(engine, 540, 960, screen));
  engine.setHost(recorder ? static_cast<FrameHost*>(recorder.get()) : window.get());
  AudioMixer& mixer = AudioMixer::of(engine);
  SdlAudioDevice speaker(mixer);
  bool recordFailed = false;
  while (!engine.quitRequested()) {
    engine.frame();
    mixer.mixFrame();
    // The trace before the recording: a window killed between the two leaves a recording whose
    // replay is a prefix of the trace, never longer.
    if (traceFile.is_open()) traceFile.flush();
    if (recorder && !recorder->endFrame(engine.clock().unscaledDeltaTime) && !recordFailed) {
      err << "trevalon: --record: cannot write \"" << *options.record
          << "\"; the rest of the session is not recorded\n";
      recordFailed = true;
    }
  }
  engine.notifyQuit();
  engine.setHost(nullptr);
  const int saved = finishSave(engine.prefs(), err);
  return saved == 0 && recordFailed ? 1 : saved;
}

}  // namespace trevalon
