/*
 * Shares a screenshot in two stages: the click hides the home scene's settings panel and picks up
 * the store link, then a routine waits for the end of the frame, captures, encodes, writes the
 * file and opens the share sheet. Each step depends on the one before, and a failure ends the
 * routine through showFailure().
 */
#include "shell/ShareOnSocialMedia.h"

#include "engine/Engine.h"
#include "engine/FileWrite.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"
#include "engine/services/Device.h"
#include "engine/services/ShareSheet.h"
#include "home/HomeUIManager.h"

namespace trevalon {

namespace {

void hideSettingsPanel() {
  if (const HomeUIManager* home = HomeUIManager::instance.get()) {
    if (GameObject* panel = home->settingPanel.get()) panel->setActive(false);
  }
}

}  // namespace

void ShareOnSocialMedia::OnShareButtonClick() {
  const SceneDefinition* scene = engine().activeScene();
  if (scene && scene->name == "HomeScene") hideSettingsPanel();
  // In a level the home manager is the carried one: its link is still there.
  if (const HomeUIManager* home = HomeUIManager::instance.get()) share_URL = home->android_rate_URL;
  startRoutine(TakeSSAndShare(std::string(kBody)));
}

Routine ShareOnSocialMedia::TakeSSAndShare(std::string message) {
  co_await EndOfFrame{};  // the frame is fully drawn
  Services& services = engine().services();
  ScreenCapture* screen = services.get<ScreenCapture>();
  const Device* device = services.get<Device>();
  // A missing capture service and a failed capture both give an empty result, so past the check
  // below screen is not null.
  const std::optional<Image> shot = screen ? screen->capture() : std::nullopt;
  if (!shot) {
    showFailure("the screen could not be read");
    co_return;
  }
  const std::vector<uint8_t> png = screen->encodePng(*shot);
  if (png.empty()) {
    showFailure("the screenshot could not be encoded");
    co_return;
  }
  if (!device) {
    showFailure("there is no cache folder to write the screenshot into");
    co_return;
  }
  const std::filesystem::path file = device->cacheFolder() / kFileName;
  if (!writeFileWhole(file, {reinterpret_cast<const char*>(png.data()), png.size()})) {
    showFailure("the screenshot could not be written to " + file.string());
    co_return;
  }
  if (ShareSheet* sheet = services.get<ShareSheet>()) {
    sheet->share({file, std::string(kSubject), message + share_URL});
  } else {
    logInfo("share: there is no share sheet on this device");
  }
  // Reached only when no step failed, and in every scene, unlike the hiding at the click.
  hideSettingsPanel();
}

void ShareOnSocialMedia::showFailure(std::string_view why) {
  logWarning("share: {}; nothing shared", why);
  if (GameObject* notice = failedNotice.get()) {
    notice->setActive(true);
    // Captures the handle, not the pointer, because the notice may be destroyed before the timer
    // fires.
    runAfter(kNoticeSeconds, [notice = failedNotice] {
      if (GameObject* shown = notice.get()) shown->setActive(false);
    });
  }
}

}  // namespace trevalon
