#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"

namespace trevalon {

namespace {
// A wait stamped with this much slack still resumes in the frame that reaches its end in exact
// arithmetic: game time is a running sum of float frame times.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void detail::WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  Routine::promise_type& p = h.promise();
  const Clock& clock = p.scheduler->clock();
  p.wait = kind;
  p.frame = clock.frameCount;
  switch (kind) {
    case WaitKind::Seconds:
      p.until = clock.time + seconds;
      break;
    case WaitKind::RealSeconds:
      p.until = clock.unscaledTime + seconds;
      break;
    default:
      p.until = 0;
  }
}

RoutineScheduler::~RoutineScheduler() {
  // The owners may be gone already: only the coroutine frames are freed here.
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
}

void RoutineScheduler::countFor(Component* owner, int delta) {
  if (owner) owner->scheduledCount_ += delta;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, std::string name) {
  Routine::Handle h = routine.release();
  if (!h) return 0;
  h.promise().scheduler = this;
  const RoutineId id = nextRoutineId_++;
  routines_.push_back({id, owner, std::move(name), h});
  countFor(owner, +1);
  // Runs at once up to its first wait. The entry may move while it runs (it can start others).
  RoutineEntry& entry = routines_.back();
  if (resume(entry)) {
    for (auto& e : routines_) {
      if (e.id == id) {
        stopEntry(e);
        break;
      }
    }
    return 0;
  }
  return id;
}

bool RoutineScheduler::resume(RoutineEntry& entry) {
  const RoutineId id = entry.id;
  Routine::Handle h = entry.handle;
  const RoutineId outer = running_;
  running_ = id;
  h.resume();
  running_ = outer;
  // The vector may have grown while the routine ran: find the entry again.
  for (auto& e : routines_) {
    if (e.id != id) continue;
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        logError("routine \"{}\" ended by an error: {}", e.name, ex.what());
      } catch (...) {
        logError("routine \"{}\" ended by an error", e.name);
      }
      return true;
    }
    return e.stopped || h.done();
  }
  return true;
}

void RoutineScheduler::stopEntry(RoutineEntry& entry) {
  if (!entry.handle) return;
  if (entry.id == running_) {
    // It is executing now: it is dropped as soon as it next suspends.
    entry.stopped = true;
    return;
  }
  entry.handle.destroy();
  entry.handle = {};
  entry.stopped = true;
  countFor(entry.owner, -1);
  entry.owner = nullptr;
  routinesDirty_ = true;
}

void RoutineScheduler::stop(RoutineId id) {
  if (id == 0) return;
  for (auto& e : routines_)
    if (e.id == id) stopEntry(e);
}

void RoutineScheduler::stopNamed(const Component* owner, std::string_view name) {
  for (auto& e : routines_)
    if (e.owner == owner && e.handle && e.name == name) stopEntry(e);
}

void RoutineScheduler::stopOwner(const Component* owner) {
  for (auto& e : routines_)
    if (e.owner == owner && e.handle) stopEntry(e);
  // Unnamed delayed calls are timed routines of their owner as well.
  for (auto& c : calls_) {
    if (c.owner == owner && !c.cancelled && c.name.empty()) {
      c.cancelled = true;
      countFor(c.owner, -1);
      callsDirty_ = true;
    }
  }
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  for (const auto& e : routines_)
    if (e.id == id) return e.handle && !e.stopped;
  return false;
}

size_t RoutineScheduler::routineCount() const {
  size_t n = 0;
  for (const auto& e : routines_) n += (e.handle && !e.stopped) ? 1 : 0;
  return n;
}

bool RoutineScheduler::due(const Routine::promise_type& p) const {
  if (p.frame >= clock_.frameCount) return false;  // never in the frame it began waiting
  switch (p.wait) {
    case WaitKind::Seconds:
      return clock_.time + kTimeSlack >= p.until;
    case WaitKind::RealSeconds:
      return clock_.unscaledTime + kTimeSlack >= p.until;
    case WaitKind::NextFrame:
      return true;
    default:
      return false;
  }
}

void RoutineScheduler::resumeDue() {
  // Routines started while this runs already ran to their first wait; they are not due this frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle || e.stopped || !due(e.handle.promise())) continue;
    const RoutineId id = e.id;
    const bool finished = resume(e);
    if (finished) stop(id), routinesDirty_ = true;
  }
  compactRoutines();
}

void RoutineScheduler::resumeEndOfFrame() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.handle || e.stopped || e.handle.promise().wait != WaitKind::EndOfFrame) continue;
    const RoutineId id = e.id;
    if (resume(e)) stop(id), routinesDirty_ = true;
  }
  compactRoutines();
}

void RoutineScheduler::compactRoutines() {
  if (!routinesDirty_ || running_ != 0) return;
  for (auto& e : routines_) {
    // An entry stopped while it ran is dropped now that it is suspended.
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
      countFor(e.owner, -1);
      e.owner = nullptr;
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
  routinesDirty_ = false;
}

void RoutineScheduler::schedule(Component* owner, std::string name, std::function<void()> action,
                                double delay, double period) {
  calls_.push_back({nextCallSeq_++, owner, std::move(name), std::move(action), clock_.time + delay, period,
                    clock_.frameCount});
  countFor(owner, +1);
}

void RoutineScheduler::cancelNamed(const Component* owner, std::string_view name) {
  for (auto& c : calls_) {
    if (c.owner == owner && !c.cancelled && c.name == name) {
      c.cancelled = true;
      countFor(c.owner, -1);
      callsDirty_ = true;
    }
  }
}

void RoutineScheduler::cancelOwner(const Component* owner) {
  for (auto& c : calls_) {
    if (c.owner == owner && !c.cancelled) {
      c.cancelled = true;
      countFor(c.owner, -1);
      callsDirty_ = true;
    }
  }
}

bool RoutineScheduler::isScheduled(const Component* owner, std::string_view name) const {
  for (const auto& c : calls_)
    if (c.owner == owner && !c.cancelled && c.name == name) return true;
  return false;
}

void RoutineScheduler::runDueCalls() {
  // Due order: earliest due first; calls scheduled in this frame wait for the next one.
  std::vector<std::pair<double, uint64_t>> order;
  for (const auto& c : calls_) {
    if (!c.cancelled && c.frame < clock_.frameCount && clock_.time + kTimeSlack >= c.due) {
      order.emplace_back(c.due, c.seq);
    }
  }
  if (order.empty()) return;
  std::sort(order.begin(), order.end());
  for (const auto& [dueAt, seq] : order) {
    // Find it afresh: earlier calls may have scheduled or cancelled others.
    auto it =
        std::find_if(calls_.begin(), calls_.end(), [seq = seq](const CallEntry& c) { return c.seq == seq; });
    if (it == calls_.end() || it->cancelled) continue;
    std::function<void()> action = it->action;
    if (it->period < 0) {
      it->cancelled = true;
      countFor(it->owner, -1);
      callsDirty_ = true;
    } else {
      // A period of 0 would repeat forever within one frame: at most once a frame then.
      it->due = std::max(it->due + it->period, clock_.time + (it->period > 0 ? 0 : kTimeSlack * 2));
      it->frame = clock_.frameCount;
    }
    action();
  }
  compactCalls();
}

void RoutineScheduler::compactCalls() {
  if (!callsDirty_) return;
  std::erase_if(calls_, [](const CallEntry& c) { return c.cancelled; });
  callsDirty_ = false;
}

void RoutineScheduler::clear() {
  for (auto& e : routines_) {
    if (e.handle) {
      e.handle.destroy();
      countFor(e.owner, -1);
    }
  }
  for (auto& c : calls_)
    if (!c.cancelled) countFor(c.owner, -1);
  routines_.clear();
  calls_.clear();
  routinesDirty_ = callsDirty_ = false;
}

}  // namespace trevalon
