// The home manager's update prompt (the remote version record, read every frame), the rate-us stages
// and the store and privacy links. This build plays the Android part: it shows the Android settings
// button and compares with the record's Android values.

#include <bit>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/Store.h"
#include "engine/services/Device.h"
#include "home/HomeUIManager.h"

namespace trevalon {

namespace {

constexpr std::string_view kVersionRecord = "VersionManagement";

VersionNumber versionAt(const nlohmann::json& record, std::string_view path) {
  return VersionNumber::fromRecord(findRecordChild(record, path));
}
std::string textAt(const nlohmann::json& record, std::string_view path) {
  const nlohmann::json* value = findRecordChild(record, path);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

// The same record to the last bit: json's own == takes 1 and 1.0 for equal, whose versions may differ.
bool sameRecord(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_number_float())
    return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
  if (a.is_object() || a.is_array()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if ((a.is_object() && i.key() != j.key()) || !sameRecord(*i, *j)) return false;
    return true;
  }
  return a == b;
}

void openLink(Engine& engine, const std::string& url) {
  if (Device* device = engine.services().get<Device>()) device->openLink(url);
}

}  // namespace

void HomeUIManager::requestVersionRecord() {
  RemoteRecord* record = engine().services().get<RemoteRecord>();
  if (!record) return;
  Handle<HomeUIManager> self = this;
  record->read(kVersionRecord, [self](const RecordAnswer& answer) {
    // The answer may come after the home screen is gone.
    if (HomeUIManager* home = self.get()) home->handleVersionRecord(answer);
  });
}

void HomeUIManager::handleVersionRecord(const RecordAnswer& answer) {
  if (!answer.completed) return;
  const nlohmann::json& record = answer.value;
  // The record comes every frame and seldom changes: its versions and messages are read again only
  // when it does (what follows still runs every frame).
  if (!versionRecordRead_ || !sameRecord(record, *versionRecordRead_)) {
    androidMinVersion = versionAt(record, "Android/MinVersion");
    androidCurrentVersion = versionAt(record, "Android/CurrentVersion");
    androidHardUpdateMsg = textAt(record, "Android/HardMessage");
    androidSoftUpdateMsg = textAt(record, "Android/SoftMessage");
    iOSMinVersion = versionAt(record, "iOS/MinVersion");
    iOSCurrentVersion = versionAt(record, "iOS/CurrentVersion");
    iOSHardUpdateMsg = textAt(record, "iOS/HardMessage");
    iOSSoftUpdateMsg = textAt(record, "iOS/SoftMessage");
    versionRecordRead_ = record;
  }

  GameObject* panel = appUpdatepanel.get();
  GameObject* box = panel ? panel->child(0) : nullptr;
  auto show = [box](bool hard, const std::string& message) {
    if (!box) return;
    if (GameObject* h = box->child(0)) h->setActive(hard);
    if (GameObject* s = box->child(1)) s->setActive(!hard);
    if (GameObject* t = box->child(3))
      if (auto* text = t->getComponentInChildren<ui::Text>(true)) text->setText(message);
  };
  // A version text the game cannot read gives no prompt: a hard one would lock the player out.
  if (!deviceVersion) return;
  const VersionNumber& installed = *deviceVersion;
  if (androidMinVersion > installed) {
    if (panel) panel->setActive(true);
    show(true, androidHardUpdateMsg);
  } else if (androidMinVersion < installed && androidCurrentVersion > installed) {
    if (prefs().getInt("ShowAppUpdate") != 0) {
      if (panel) panel->setActive(false);
    } else {
      if (panel) panel->setActive(true);
      show(false, androidSoftUpdateMsg);
    }
  }
}

void HomeUIManager::openRateUsStage(int gamelevel) {
  const int stage = prefs().getInt("isRateUsOpen");
  const bool open =
      (gamelevel == 2 && stage == 0) || (gamelevel == 5 && stage == 1) || (gamelevel == 7 && stage == 2);
  if (open) prefs().setInt("isRateUsOpen", stage + 1);
  if (GameObject* panel = rateUsPanel.get()) panel->setActive(open);
}

void HomeUIManager::onClickLaterButtonn() {
  prefs().setInt("ShowAppUpdate", 1);
  if (GameObject* panel = appUpdatepanel.get()) panel->setActive(false);
}

void HomeUIManager::onClkOfRateUsLinkBtn() {
  const std::string url = android_rate_URL;
  prefs().setInt("ShowAppUpdate", 1);
  if (GameObject* panel = rateUsPanel.get()) panel->setActive(false);
  openLink(engine(), url);
}

void HomeUIManager::onClkOfRateUsOnSettingButton() {
  if (GameObject* panel = settingPanel.get()) panel->setActive(false);
  openLink(engine(), android_rate_URL);
}

void HomeUIManager::onClkOfprivacyPolicyLinkBtn() {
  openLink(engine(), privacy_URL);
}

void HomeUIManager::OnTokenReceived(const std::string& /*token*/) {}
void HomeUIManager::OnMessageReceived(const std::string& /*sender*/, const std::string& /*message*/) {}

}  // namespace trevalon
