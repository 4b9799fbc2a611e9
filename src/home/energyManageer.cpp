#include "home/energyManageer.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/LocalDateTime.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "home/DateText.h"

namespace trevalon {

Handle<energyManageer> energyManageer::instance;

namespace {
constexpr std::string_view kEnergyKey = "PlayerEnergy";
constexpr std::string_view kNextKey = "nextEnergyTime";
constexpr std::string_view kLastAddedKey = "LastAddedTime";
}  // namespace

void energyManageer::start() {
  instance = this;
  Load();
  startRoutine(RestoreRoutine());
}

LocalTicks energyManageer::now() const {
  return engine().wallClock().now();
}

LocalTicks energyManageer::AddDuration(LocalTicks dateTime, int seconds) {
  return dateTime + static_cast<LocalTicks>(seconds) * kWallTicksPerSecond;
}

LocalTicks energyManageer::StringToDate(std::string_view text) const {
  const std::optional<LocalDateTime> parsed = parseDateText(text);
  return parsed ? toTicks(*parsed) : now();
}

void energyManageer::Load() {
  // A negative balance can only come from a damaged save; the energy text shows the stored one.
  totalEnergy = prefs().getInt(kEnergyKey);
  if (totalEnergy < 0) {
    totalEnergy = 0;
    prefs().setInt(kEnergyKey, 0);
  }
  nextEnergyTime = StringToDate(prefs().getString(kNextKey));
  lastAddedTime = StringToDate(prefs().getString(kLastAddedKey));
  keepTimesWithinReach(now());
  // A stored text that is not in the fixed form (garbled, or an old locale's form) is written again
  // at once: at the cap the restore routine ends before it saves anything.
  for (std::string_view key : {kNextKey, kLastAddedKey}) {
    const std::string stored = prefs().getString(key);
    const std::optional<LocalDateTime> parsed = parseDateText(stored);
    if (!stored.empty() && (!parsed || formatDateText(*parsed) != stored)) {
      saveDates();
      break;
    }
  }
}

void energyManageer::Save() {
  prefs().setInt(kEnergyKey, totalEnergy);
  saveDates();
}

void energyManageer::saveDates() {
  prefs().setString(kNextKey, formatDateText(fromTicks(nextEnergyTime)));
  prefs().setString(kLastAddedKey, formatDateText(fromTicks(lastAddedTime)));
}

void energyManageer::keepTimesWithinReach(LocalTicks at) {
  nextEnergyTime = std::min(nextEnergyTime, AddDuration(at, DurationInMinutes));
  lastAddedTime = std::min(lastAddedTime, at);
}

void energyManageer::UpdateEnergy() {
  if (ui::Text* text = textEnergy.get()) text->setText(std::to_string(prefs().getInt(kEnergyKey)));
}

std::string energyManageer::timerText(LocalTicks next, LocalTicks at) {
  // Whole seconds still to wait, counting the current instant as inside the first of them: right
  // after a spend with a 10 s period it reads 09, and 00 in the last second.
  const int64_t left = std::max<int64_t>(0, (next - at - 1) / kWallTicksPerSecond);
  return fmt::format(" {:02} : {:02}", left / 60 % 60, left % 60);
}

void energyManageer::UpdateTimer() {
  if (ui::Text* text = textTimer.get())
    text->setText(totalEnergy < maxEnergy ? timerText(nextEnergyTime, now()) : " ");
}

Routine energyManageer::RestoreRoutine() {
  UpdateTimer();
  UpdateEnergy();
  Restoring = true;
  // A period that adds nothing would never reach the cap: catching up would not end.
  while (totalEnergy < maxEnergy && increaseNumberEnergy > 0) {
    const LocalTicks at = now();
    keepTimesWithinReach(at);
    LocalTicks next = nextEnergyTime;
    bool added = false;
    while (at > next && totalEnergy < maxEnergy) {
      totalEnergy += increaseNumberEnergy;
      prefs().setInt(kEnergyKey, totalEnergy);
      next = AddDuration(std::max(lastAddedTime, next), DurationInMinutes);
      added = true;
    }
    if (added) {
      nextEnergyTime = next;
      lastAddedTime = now();
    }
    UpdateTimer();
    UpdateEnergy();
    Save();
    co_await NextFrame{};
  }
  Restoring = false;
}

void energyManageer::UseEnergy() {
  // Below the cost the balance would go negative; the start button never offers that.
  if (totalEnergy < kLevelCost) return;
  totalEnergy -= kLevelCost;
  // Stored at once: at or above the cap the routine ends before it saves anything.
  prefs().setInt(kEnergyKey, totalEnergy);
  UpdateEnergy();
  if (Restoring) return;
  if (totalEnergy < maxEnergy) nextEnergyTime = AddDuration(now(), DurationInMinutes);
  startRoutine(RestoreRoutine());
}

}  // namespace trevalon
