#pragma once
// One background thread that runs jobs in due order, each after its delay of real time. It starts
// with the first job, so a run that never gives it one has no thread. Stopping drops the jobs not
// yet run and waits for the one running.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace trevalon {

class BackgroundWorker {
 public:
  BackgroundWorker() = default;
  ~BackgroundWorker() { stop(); }
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Any thread but the worker's own. Ignored once stopped.
  void after(double seconds, std::function<void()> job);
  void stop();

 private:
  using Due = std::chrono::steady_clock::time_point;

  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::pair<Due, uint64_t>, std::function<void()>> jobs_;
  uint64_t nextSeq_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace trevalon
