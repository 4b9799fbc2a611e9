#pragma once
// The local date and time, for what runs on real time (energy, the offline coin meter): the system
// clock in a window, a simulated one in the sim that starts at a given moment and advances with the
// unscaled frame time, so that runs repeat exactly.

#include <cstdint>

#include "engine/Clock.h"

namespace trevalon {

// 100-nanosecond ticks since 0001-01-01 00:00:00 local time.
using LocalTicks = int64_t;
inline constexpr int64_t kWallTicksPerSecond = 10'000'000;

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTicks now() const = 0;
  // The local zone's offset from UTC, for the stored binary date-time form.
  virtual int64_t utcOffsetSeconds() const = 0;
};

// The machine's clock, in its local time zone.
class SystemWallClock : public WallClock {
 public:
  LocalTicks now() const override;
  int64_t utcOffsetSeconds() const override;
};

class SimulatedWallClock : public WallClock {
 public:
  // A simulated clock has the zone it is given (none by default), so that runs repeat the same on
  // every machine; a recorded window session keeps the zone it was played in.
  SimulatedWallClock(const Clock& clock, LocalTicks start, int64_t utcOffsetSeconds = 0)
      : clock_(clock), start_(start), utcOffset_(utcOffsetSeconds) {}
  LocalTicks now() const override;
  int64_t utcOffsetSeconds() const override { return utcOffset_; }

 private:
  const Clock& clock_;
  LocalTicks start_;
  int64_t utcOffset_;
};

}  // namespace trevalon
