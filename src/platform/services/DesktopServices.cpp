/*
 * Builds the desktop's services from the settings and registers the same shared objects with the
 * engine and in the returned struct. The notice queue is made first because adverts, the record
 * and push messages all post to it, and the device comes before the crash reporter, which needs
 * its version text. The record is read over HTTP or from a file, whichever makeRemoteRecord
 * settles on.
 */
#include "platform/services/DesktopServices.h"

#include "engine/Log.h"
#include "engine/services/SettingsFile.h"
#include "platform/services/FileRemoteRecord.h"
#include "platform/services/HttpRemoteRecord.h"

namespace trevalon {

std::shared_ptr<RemoteRecord> makeRemoteRecord(const Settings& settings, std::shared_ptr<NoticeQueue> notices,
                                               const std::filesystem::path& contentFolder) {
  HttpRecordOptions http = HttpRecordOptions::fromSettings(settings);
  if (!http.url.empty()) {
    std::string why;
    // The queue is passed as a copy because the file record below still needs it when create
    // returns null.
    if (auto record = HttpRemoteRecord::create(notices, std::move(http), &why)) return record;
    logError("setting record.url: {}; the record is read from its file", why);
  }
  std::filesystem::path file = settings.get("record.file", "remote-record.json");
  if (file.is_relative()) file = contentFolder / file;
  // A limit below 1 falls back to the default of 1048576 bytes, and a negative setting never
  // reaches the cast to an unsigned type.
  const auto maxBytes = settingNumber(settings, "record.maxBytes", FileRemoteRecord::kDefaultMaxBytes);
  return std::make_shared<FileRemoteRecord>(
      std::move(notices), std::move(file),
      maxBytes >= 1 ? static_cast<uintmax_t>(maxBytes) : FileRemoteRecord::kDefaultMaxBytes);
}

DesktopServices installDesktopServices(Engine& engine, const DesktopServiceOptions& options) {
  const Settings& settings = engine.settings();
  LinkOpener opener = options.window ? LinkOpener(openWithPlatform) : LinkOpener();
  DesktopServices s;
  s.notices = std::make_shared<NoticeQueue>(engine.clock());
  s.device = std::make_shared<DesktopDevice>(engine, options.saveFolder / "cache", opener);
  // The two flags combine differently: a recorded window session asks the viewer yet loads on the
  // frame clock, while only an unrecorded window uses the worker thread.
  s.adverts = SimulatedAdvertService::create(
      engine, s.notices, SimulatedAdvertConfig::fromSettings(settings, options.window || options.recorded),
      options.seed,
      options.window && !options.recorded ? AdvertLoading::WorkerThread : AdvertLoading::FrameClock);
  s.record = makeRemoteRecord(settings, s.notices, options.contentFolder);
  s.push = std::make_shared<LocalPushMessages>(engine.trace(), s.notices,
                                               settings.get("push.token", "desktop-local-token"));
  s.crashReporter =
      std::make_shared<LocalCrashReporter>(options.saveFolder / "crash-reports", s.device->versionText());
  std::filesystem::path shareFolder = settings.get("share.folder");
  if (shareFolder.empty()) shareFolder = defaultShareFolder(options.saveFolder, options.window);
  s.share = std::make_shared<DesktopShareSheet>(engine.trace(), std::move(shareFolder), opener);

  Services& services = engine.services();
  services.put<NoticeQueue>(s.notices);
  services.put<Device>(s.device);
  services.put<AdvertService>(s.adverts);
  services.put<RemoteRecord>(s.record);
  services.put<PushMessages>(s.push);
  services.put<CrashReporter>(s.crashReporter);
  services.put<ShareSheet>(s.share);
  // With startCrashReporter false the reporter is still registered, but the process's signal
  // handlers stay as they were.
  if (options.startCrashReporter) s.crashReporter->start();
  return s;
}

}  // namespace trevalon
