/*
 * Turns JSON settings into dotted names with text values and adds them to a Settings store. The
 * document is first flattened into a list, and only a list completed without a fault is applied,
 * which keeps a faulty file from being half used. Loading wraps the same parse with a size limit
 * and puts the file's name into a parse error. Numbers stay text in the store until settingNumber
 * reads them.
 */
#include "engine/services/SettingsFile.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/FileText.h"
#include "engine/Log.h"

namespace trevalon {

namespace {

// The settings file is a page of text; anything larger is not one.
constexpr size_t kMaxSettingsBytes = 1 << 20;

using Flat = std::vector<std::pair<std::string, std::string>>;

// Empty on success; otherwise the first fault, naming its setting.
std::string flatten(const nlohmann::json& node, const std::string& prefix, Flat& out) {
  for (const auto& [name, value] : node.items()) {
    if (name.empty()) return fmt::format("a setting with an empty name under \"{}\"", prefix);
    // The top level has an empty prefix, so {"ads": {"fillRate": 1}} gives "ads" and then
    // "ads.fillRate".
    const std::string key = prefix.empty() ? name : prefix + "." + name;
    if (value.is_object()) {
      if (std::string why = flatten(value, key, out); !why.empty()) return why;
    } else if (value.is_string()) {
      out.emplace_back(key, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // Stored in JSON spelling, so 0.5 becomes the same text as "0.5" and true becomes "true".
      out.emplace_back(key, value.dump());
    } else {
      return fmt::format("\"{}\" is {}, not a text, number or boolean", key, value.type_name());
    }
  }
  return {};
}

}  // namespace

SettingsFileResult parseSettings(std::string_view text, Settings& settings) {
  const auto document =
      nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (document.is_discarded()) return {"not valid JSON"};
  if (!document.is_object()) return {"not a JSON object of settings"};
  Flat values;
  if (std::string why = flatten(document, "", values); !why.empty()) return {why};
  SettingsFileResult result;
  for (auto& [key, value] : values) {
    // Also settles a setting spelled both flat and nested in one file: the first one flattened
    // stays, and the second is neither set nor counted.
    if (settings.has(key)) continue;
    settings.set(std::move(key), std::move(value));
    ++result.applied;
  }
  return result;
}

SettingsFileResult loadSettings(const std::filesystem::path& file, Settings& settings) {
  const FileText read = readFileText(file, kMaxSettingsBytes);
  if (!read.error.empty()) return {fmt::format("the settings file: {}", read.error)};
  SettingsFileResult result = parseSettings(read.text, settings);
  if (!result.error.empty())
    result.error = fmt::format("the settings file {}: {}", file.string(), result.error);
  return result;
}

double settingNumber(const Settings& settings, std::string_view key, double fallback) {
  if (!settings.has(key)) return fallback;
  const std::string text = settings.get(key);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number, so "12px" and " 5" fall back. from_chars accepts "inf" and
  // "nan", hence the finite check.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
    logWarning("setting {}: \"{}\" is not a number; using {}", key, text, fallback);
    return fallback;
  }
  return value;
}

}  // namespace trevalon
