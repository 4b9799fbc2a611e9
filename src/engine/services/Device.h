#pragma once
// The device the game runs on: vibration, whether the network is there, the application's version
// text, opening a link in the browser or store, and a cache folder for temporary files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Services.h"

namespace trevalon {

// As phones tell it; the game only asks whether it is None.
enum class Reachability : uint8_t { None, Carrier, LocalArea };

class Device {
 public:
  virtual ~Device() = default;
  virtual void vibrate() = 0;
  virtual Reachability reachability() const = 0;
  bool hasNetwork() const { return reachability() != Reachability::None; }
  virtual std::string versionText() const = 0;
  // Opens a web, mail or store link; others are refused. False when it was not opened.
  virtual bool openLink(std::string_view url) = 0;
  // Where temporary files go (the shared screenshot); it exists.
  virtual std::filesystem::path cacheFolder() const = 0;
};

// Network access as the game asks for it before an advert: a build without a device counts as offline.
inline bool networkReachable(const Services& services) {
  const Device* device = services.get<Device>();
  return device && device->hasNetwork();
}

}  // namespace trevalon
