#pragma once
// Runs the timed routines, delayed calls and repeating calls of every component.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace trevalon {

class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  const Clock& clock() const { return clock_; }

  // --- routines ---------------------------------------------------------------------------
  // Runs the routine at once up to its first wait; answers 0 if it finished before waiting.
  RoutineId start(Component* owner, Routine routine, std::string name = {});
  void stop(RoutineId id);
  void stopNamed(const Component* owner, std::string_view name);
  void stopOwner(const Component* owner);
  bool isRunning(RoutineId id) const;
  size_t routineCount() const;
  void resumeDue();         // frame step 9
  void resumeEndOfFrame();  // frame step 11, after drawing

  // --- delayed and repeating calls ----------------------------------------------------------
  // period < 0: run once after delay; otherwise first after delay, then every period.
  void schedule(Component* owner, std::string name, std::function<void()> action, double delay,
                double period);
  void cancelNamed(const Component* owner, std::string_view name);
  void cancelOwner(const Component* owner);
  bool isScheduled(const Component* owner, std::string_view name) const;
  void runDueCalls();  // frame step 8

  // Drops everything (scene unload); the owners are going away.
  void clear();

 private:
  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    std::string name;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct CallEntry {
    uint64_t seq;
    Component* owner;
    std::string name;
    std::function<void()> action;
    double due;
    double period;
    uint64_t frame;  // the frame it was scheduled in: never due in that frame
    bool cancelled = false;
  };

  // Resumes one routine; true when it is finished (returned, failed or stopped meanwhile).
  bool resume(RoutineEntry& entry);
  void stopEntry(RoutineEntry& entry);
  bool due(const Routine::promise_type& p) const;
  void compactRoutines();
  void compactCalls();
  static void countFor(Component* owner, int delta);

  const Clock& clock_;
  std::vector<RoutineEntry> routines_;
  std::vector<CallEntry> calls_;
  RoutineId nextRoutineId_ = 1;
  uint64_t nextCallSeq_ = 1;
  RoutineId running_ = 0;  // the routine whose code is executing now
  bool routinesDirty_ = false;
  bool callsDirty_ = false;
};

}  // namespace trevalon
