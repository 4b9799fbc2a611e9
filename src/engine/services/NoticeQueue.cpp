/*
 * Keeps callbacks in a map sorted by due time and then push order. The pushes and the drain share
 * one mutex, and the callbacks run after it is released.
 */
#include "engine/services/NoticeQueue.h"

#include <exception>
#include <vector>

#include "engine/Log.h"

namespace trevalon {

void NoticeQueue::push(Notice notice) {
  std::lock_guard lock(mutex_);
  // Dated at the last drain, so the next one finds it due. With a last drain at 5.0, a notice set
  // for 4.9 still runs first, even if pushed later.
  notices_.emplace(std::make_pair(lastDrain_, nextSeq_++), std::move(notice));
}

void NoticeQueue::pushAt(double unscaledTime, Notice notice) {
  std::lock_guard lock(mutex_);
  notices_.emplace(std::make_pair(unscaledTime, nextSeq_++), std::move(notice));
}

size_t NoticeQueue::drain() {
  std::vector<Notice> due;
  {
    std::lock_guard lock(mutex_);
    lastDrain_ = clock_.unscaledTime;
    auto it = notices_.begin();
    while (it != notices_.end() && it->first.first <= lastDrain_) {
      due.push_back(std::move(it->second));
      it = notices_.erase(it);
    }
  }
  // Outside the lock: a notice may push more (they wait for the next drain).
  for (auto& notice : due) {
    try {
      notice();
    } catch (const std::exception& e) {
      logError("a service notice failed: {}", e.what());
    }
  }
  return due.size();
}

size_t NoticeQueue::pending() const {
  std::lock_guard lock(mutex_);
  return notices_.size();
}

}  // namespace trevalon
