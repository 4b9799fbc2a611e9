#include "app/WindowCommand.h"

#include <chrono>
#include <ostream>

#include "app/FramePicture.h"
#include "app/LevelShortcut.h"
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

  Engine engine(std::move(config));
  DesktopServiceOptions serviceOptions;
  serviceOptions.window = true;
  serviceOptions.seed = seed;
  serviceOptions.saveFolder = folder;
  const DesktopServices services = startContentAndServices(engine, serviceOptions);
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
  const ScreenPass screen = screenPass();
  SimulatedAdvertService* adverts = services.adverts.get();
  const ScreenPass shown = screenPassUnderAdverts(adverts);
  window->setFrameBuilder([&shown](const Engine& e, DrawList& list) { list = buildFrameDrawList(e, shown); });
  if (adverts) {
    // While an advert is up the finger is the viewer's, not the game's.
    window->setOverlay({[adverts] { return adverts->screen().showing; },
                        [adverts](Vec2 canvasPoint) {
                          const auto button = advertButtonAt(adverts->screen(), canvasPoint);
                          if (button == AdvertButton::Watch) adverts->viewerWatches();
                          if (button == AdvertButton::Close) adverts->viewerCloses();
                        }});
  }
  if (services.device) services.device->setVibrationHook([&window] { window->shake(0.25f); });
  // Typed characters go to the input field that has the focus.
  window->setTextListener([&engine](const std::string& typed) {
    if (ui::InputField* field = ui::focusedInputField(engine)) {
      typed == "\b" ? field->backspace() : field->appendText(typed);
    }
  });
  engine.services().put<ScreenCapture>(std::make_shared<OffscreenScreenCapture>(engine, 540, 960, screen));
  engine.setHost(window.get());
  AudioMixer& mixer = AudioMixer::of(engine);
  SdlAudioDevice speaker(mixer);
  while (!engine.quitRequested()) {
    engine.frame();
    mixer.mixFrame();
  }
  engine.notifyQuit();
  engine.setHost(nullptr);
  return finishSave(engine.prefs(), err);
}

}  // namespace trevalon
