#include "platform/services/BackgroundWorker.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace trevalon {

void BackgroundWorker::after(double seconds, std::function<void()> job) {
  const auto delay = std::chrono::duration<double>(std::max(0.0, seconds));
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  const Due due =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(delay);
  jobs_.emplace(std::make_pair(due, nextSeq_++), std::move(job));
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
}

void BackgroundWorker::stop() {
  decltype(jobs_) dropped;  // released outside the lock: what a job holds may stop other things
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const Due due = jobs_.begin()->first.first;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;  // an earlier job may have come in meanwhile
    }
    auto job = std::move(jobs_.begin()->second);
    jobs_.erase(jobs_.begin());
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      logError("a background job failed: {}", e.what());
    }
    job = nullptr;  // what it holds goes on this thread, outside the lock
    lock.lock();
  }
}

}  // namespace trevalon
