#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Routine Spawner::spawnLoop() {
//     co_await WaitForSeconds{timeCounter};
//     while (left > 0) { spawnOne(); co_await WaitForSeconds{interval}; }
//   }
//   startRoutine(spawnLoop());
//
// A routine runs at once, up to its first wait, when it is started. It resumes in step 9 of the frame
// (seconds of scaled game time, or one frame) or at the end of the frame (after drawing), never in
// the frame it began waiting, except for the end-of-frame wait. It stops when its owner's object is
// deactivated or destroyed, by stopRoutine / stopAllRoutines on the owner, or when it returns.

#include <coroutine>
#include <cstdint>
#include <exception>

namespace trevalon {

class RoutineScheduler;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame };

// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;    // game or unscaled time the wait ends at
    uint64_t frame = 0;  // the frame the wait began in
    RoutineScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

namespace detail {
// Stamps the wait on the promise; the scheduler reads it after the coroutine suspends.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits seconds of the scaled game clock.
struct WaitForSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::Seconds, seconds}; }
};
// Waits seconds of the unscaled clock (slow motion does not stretch it).
struct WaitForRealSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::RealSeconds, seconds}; }
};
// Waits one frame.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::NextFrame, 0}; }
};
// Waits until this frame has been drawn.
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const noexcept { return {WaitKind::EndOfFrame, 0}; }
};

}  // namespace trevalon
