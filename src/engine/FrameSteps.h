#pragma once
// Where a frame's wall time goes, step by step. The engine measures it only while asked to
// (`trevalon sim --frame-times`), so a frame costs nothing more otherwise.

#include <array>
#include <cstddef>
#include <cstdint>

namespace trevalon {

// The steps of Engine::frame(), grouped as a profile reads them.
enum class FrameStep : uint8_t {
  Load,         // 1. a requested scene replaces the current one
  Input,        // 2-3. input (the autoplay player's look included), notices, the clock
  Starts,       // 4, 6. pending start()s
  Physics,      // 5. fixedUpdate, the physics steps, contacts
  Updates,      // 7. update()
  Calls,        // 8. delayed and repeating calls
  Routines,     // 9. routines whose wait is over
  LateUpdates,  // 10. lateUpdate()
  Draw,         // 11. drawing and end-of-frame routines
  Removal,      // 12. destroyed objects removed
  Store,        // 13. the store's commit
  Wait,         // 14. the window's wait for the next frame
  Count
};

inline constexpr std::array<const char*, size_t(FrameStep::Count)> kFrameStepNames = {
    "load",     "input",        "starts", "physics", "updates", "calls",
    "routines", "late_updates", "draw",   "removal", "store",   "wait"};

// Wall seconds spent in each step of one frame.
struct FrameStepTimes {
  std::array<double, size_t(FrameStep::Count)> seconds{};

  double& operator[](FrameStep step) { return seconds[size_t(step)]; }
  double operator[](FrameStep step) const { return seconds[size_t(step)]; }
};

}  // namespace trevalon
