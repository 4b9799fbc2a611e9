#pragma once
// The desktop as the game's device. Vibration is traced and, in the window, shakes the picture
// briefly (the window sets the hook). Reachability is the setting `device.network` (`none`,
// `carrier` or `local`; default `local`), read at each call so a test can pull the cable mid-run.
// The version text is the setting `app.version`. Links are traced; in the window they are also
// handed to the desktop's launcher.
//
// Links the game opens are its store pages and its privacy page: only http, https, mailto and the
// two stores' own schemes (market, itms-apps) are opened; anything else (file:, javascript:, a
// text that is no link at all) is refused, so a link setting cannot start other programs or open
// local files.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/services/Device.h"
#include "platform/services/PlatformOpener.h"

namespace trevalon {

bool isOpenableLink(std::string_view url);

class DesktopDevice final : public Device {
 public:
  // The cache folder is made if missing. No opener: links are only traced (the sim).
  DesktopDevice(Engine& engine, std::filesystem::path cacheFolder, LinkOpener opener);

  void vibrate() override;
  Reachability reachability() const override;
  std::string versionText() const override;
  bool openLink(std::string_view url) override;
  std::filesystem::path cacheFolder() const override { return cacheFolder_; }

  // Called on every vibration: the window shakes its picture.
  void setVibrationHook(std::function<void()> hook) { vibrationHook_ = std::move(hook); }

 private:
  Engine& engine_;
  std::filesystem::path cacheFolder_;
  LinkOpener opener_;
  std::function<void()> vibrationHook_;
};

}  // namespace trevalon
