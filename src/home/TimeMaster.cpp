#include "home/TimeMaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "engine/Store.h"

namespace trevalon {

Handle<TimeMaster> TimeMaster::instance;

namespace {
// What a reader takes when "lastSavedDate1" was never written: tick 1 of year 1.
constexpr std::string_view kAbsentSavedDate = "1";
constexpr int64_t kAbsentSavedTicks = 1;
}  // namespace

void TimeMaster::awake() {
  instance = this;
  savelocation = "lastSavedDate1";
}

void TimeMaster::SaveDate() {
  const WallClock& clock = engine().wallClock();
  currentDate = fromTicks(clock.now());
  prefs().setString(savelocation, std::to_string(encodeLocalDateTime(currentDate, clock.utcOffsetSeconds())));
}

float TimeMaster::CheckDate() {
  const WallClock& clock = engine().wallClock();
  const LocalTicks now = clock.now();
  currentDate = fromTicks(now);
  // A damaged entry counts as one never written.
  const int64_t stored =
      parseStoredDateTime(prefs().getString(savelocation, kAbsentSavedDate)).value_or(kAbsentSavedTicks);
  const LocalDateTime saved = decodeLocalDateTime(stored, clock.utcOffsetSeconds());
  const int64_t elapsed = std::max<int64_t>(0, now - toTicks(saved));
  return static_cast<float>(static_cast<double>(elapsed) / kWallTicksPerSecond);
}

OfflineCoinLimits offlineCoinLimits(int gamelevel) {
  if (gamelevel <= 15) return {200, 100};
  if (gamelevel <= 25) return {400, 150};
  if (gamelevel <= 35) return {1000, 200};
  return {1000, 250};
}

int offlineCoinsAtStart(float timer) {
  // A meter that was never emptied counts from year 1: more seconds than an int holds.
  const double whole = std::floor(std::clamp<double>(timer, 0, std::numeric_limits<int>::max()));
  const int seconds = static_cast<int>(whole);
  return seconds - seconds % 5;
}

}  // namespace trevalon
