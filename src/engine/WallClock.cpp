/*
 * Gives local time in ticks, either from the system clock shifted by its zone or from a start
 * moment plus the unscaled time elapsed.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace trevalon {

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysToUnixEpoch = 719'162;
}  // namespace

LocalTicks SystemWallClock::now() const {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const int64_t micros = duration_cast<microseconds>(sinceEpoch).count();
  const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t localSeconds = static_cast<int64_t>(seconds) + local.tm_gmtoff;
  // A microsecond is 10 ticks, so 1.5 seconds past the Unix epoch at offset 0 adds 15,000,000
  // ticks.
  return (kDaysToUnixEpoch * 86'400 + localSeconds) * kWallTicksPerSecond + (micros % 1'000'000) * 10;
}

int64_t SystemWallClock::utcOffsetSeconds() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_gmtoff;
}

LocalTicks SimulatedWallClock::now() const {
  // Computed from the total elapsed time at each call, so rounding errors do not accumulate.
  return start_ + static_cast<LocalTicks>(std::llround(clock_.unscaledTime * kWallTicksPerSecond));
}

}  // namespace trevalon
