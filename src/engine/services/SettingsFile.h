#pragma once
// The settings file: a JSON object of settings with dotted names ("ads.fillRate"), flat or nested
// ({"ads": {"fillRate": 1}} names the same setting). Texts, numbers and booleans are settings; an
// array or null is a fault of the file. `//` comments are allowed.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Settings.h"

namespace trevalon {

struct SettingsFileResult {
  std::string error;  // empty on success: one line saying what is wrong with the file
  int applied = 0;    // settings taken from the file
};

// Adds the file's settings to `settings`, leaving alone the ones already there, so that values given
// on the command line win whichever comes first. A faulty file adds nothing: the defaults written in
// the code stay.
SettingsFileResult loadSettings(const std::filesystem::path& file, Settings& settings);
SettingsFileResult parseSettings(std::string_view text, Settings& settings);

// A setting read as a number; the fallback, with a warning, when it is set but not a finite number.
double settingNumber(const Settings& settings, std::string_view key, double fallback);

}  // namespace trevalon
