#pragma once
// Notices for the frame loop. Services answer from worker threads (an advert loaded, a record read)
// or after a while on the frame clock (an advert's countdown); the game handles every answer on the
// frame loop, in order. Anyone may push; the host drains the queue once a frame, right after input.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "engine/Clock.h"

namespace trevalon {

class NoticeQueue {
 public:
  using Notice = std::function<void()>;

  explicit NoticeQueue(const Clock& clock) : clock_(clock) {}
  NoticeQueue(const NoticeQueue&) = delete;
  NoticeQueue& operator=(const NoticeQueue&) = delete;

  // Any thread: handled at the next drain.
  void push(Notice notice);
  // Any thread: handled at the first drain that sees the unscaled frame clock at or past this time.
  // Times on the frame clock keep the sim repeatable: they pass with simulated frames, not real ones.
  void pushAt(double unscaledTime, Notice notice);

  // The frame loop, once a frame: runs every notice that is due, earliest due first, then in the
  // order pushed. A notice pushed while they run waits for the next drain. A notice that throws is
  // logged and the rest still run. Answers how many ran.
  size_t drain();

  size_t pending() const;
  // The unscaled frame clock, as the frame loop sees it (frame loop only).
  double now() const { return clock_.unscaledTime; }

 private:
  const Clock& clock_;
  mutable std::mutex mutex_;
  std::map<std::pair<double, uint64_t>, Notice> notices_;  // (due, push order)
  uint64_t nextSeq_ = 0;
  double lastDrain_ = 0;  // due time of a plain push: the moment of the last drain, never later
};

}  // namespace trevalon
