#pragma once
// A device whose network a test switches on and off; it vibrates and opens nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/Device.h"

namespace trevalon::testing {

struct SwitchableNetwork : Device {
  void vibrate() override {}
  Reachability reachability() const override { return online ? Reachability::LocalArea : Reachability::None; }
  std::string versionText() const override { return "1.0"; }
  bool openLink(std::string_view) override { return false; }
  std::filesystem::path cacheFolder() const override { return {}; }
  bool online = true;
};

}  // namespace trevalon::testing
