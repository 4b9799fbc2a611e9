#pragma once
// The services of a desktop run, made from the settings and put into the engine: the notice queue,
// adverts, remote record, push messages, crash reporter, share sheet and device. The window and the
// sim differ only where a person is involved: the window waits for adverts on a real worker thread,
// opens links and folders, and asks the player about adverts when told to; the sim times everything
// on the frame clock and opens nothing, so that its runs repeat.

#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/services/NoticeQueue.h"
#include "engine/services/RemoteRecord.h"
#include "platform/services/DesktopDevice.h"
#include "platform/services/DesktopShareSheet.h"
#include "platform/services/LocalCrashReporter.h"
#include "platform/services/LocalPushMessages.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {

struct DesktopServiceOptions {
  bool window = false;
  uint64_t seed = 1;                    // the run's seed: advert fills repeat with it
  std::filesystem::path saveFolder;     // cache, shared files and crash reports go under it
  std::filesystem::path contentFolder;  // a relative `record.file` is found here
  bool startCrashReporter = true;
  // A recorded or replayed session: adverts wait on the frame clock as in the sim, and the viewer is
  // asked as in the window (the recording holds the player's choices), so both make the same moves.
  bool recorded = false;
};

// What was made, for the host: it drains the notices each frame, and the window draws the advert
// screen and sets the device's vibration hook.
struct DesktopServices {
  std::shared_ptr<NoticeQueue> notices;
  std::shared_ptr<SimulatedAdvertService> adverts;
  std::shared_ptr<RemoteRecord> record;
  std::shared_ptr<LocalPushMessages> push;
  std::shared_ptr<LocalCrashReporter> crashReporter;
  std::shared_ptr<DesktopShareSheet> share;
  std::shared_ptr<DesktopDevice> device;
};

// `record.url` set: the HTTP record (refused or unavailable: an error line, and the file instead);
// otherwise the file `record.file` (default "remote-record.json" in the content folder).
std::shared_ptr<RemoteRecord> makeRemoteRecord(const Settings& settings, std::shared_ptr<NoticeQueue> notices,
                                               const std::filesystem::path& contentFolder);

DesktopServices installDesktopServices(Engine& engine, const DesktopServiceOptions& options);

}  // namespace trevalon
