/*
 * Answers the game's device requests on a desktop. Network state and version text are read from
 * the engine's settings at each call, so a changed setting shows at the next one. Vibrations and
 * links are written to the engine's trace before the hook or the opener acts on them.
 */
#include "platform/services/DesktopDevice.h"

#include <cctype>
#include <system_error>

#include "engine/Log.h"

namespace trevalon {

namespace {
constexpr std::string_view kVersionFallback = "1.0";
}  // namespace

bool isOpenableLink(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view rest = url.substr(colon + 1);
  // Looks at the whole URL, scheme included: one space or control character refuses it.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  if (scheme == "http" || scheme == "https")
    return rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
  if (scheme == "mailto") return rest.find('@') != std::string_view::npos;
  if (scheme == "market" || scheme == "itms-apps") return rest.starts_with("//") && rest.size() > 2;
  return false;
}

DesktopDevice::DesktopDevice(Engine& engine, std::filesystem::path cacheFolder, LinkOpener opener)
    : engine_(engine), cacheFolder_(std::move(cacheFolder)), opener_(std::move(opener)) {
  std::error_code ec;
  std::filesystem::create_directories(cacheFolder_, ec);
  // A failure is only logged, and the device works on without the folder.
  if (ec) logWarning("cannot make the cache folder {}: {}", cacheFolder_.string(), ec.message());
}

void DesktopDevice::vibrate() {
  engine_.trace().emit("vibrate");
  if (vibrationHook_) vibrationHook_();
}

Reachability DesktopDevice::reachability() const {
  const std::string network = engine_.settings().get("device.network", "local");
  if (network == "none") return Reachability::None;
  if (network == "carrier") return Reachability::Carrier;
  // An unknown value still counts as the local network.
  if (network != "local") logDebug("setting device.network: \"{}\" is not none, carrier or local", network);
  return Reachability::LocalArea;
}

std::string DesktopDevice::versionText() const {
  return engine_.settings().get("app.version", kVersionFallback);
}

bool DesktopDevice::openLink(std::string_view url) {
  const bool allowed = isOpenableLink(url);
  // Refused links are traced too, marked "refused".
  if (engine_.trace().wants("link")) {
    nlohmann::ordered_json fields = {{"url", url}};
    if (!allowed) fields["refused"] = true;
    engine_.trace().emit("link", std::move(fields));
  }
  if (!allowed) {
    logWarning("not a web, mail or store link; not opened: {}", url);
    return false;
  }
  // Without an opener the answer is false, as for a refused link.
  return opener_ && opener_(std::string(url));
}

}  // namespace trevalon
