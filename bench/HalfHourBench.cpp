// Half an hour of the autoplay player on a real save, as `trevalon sim --bot --seconds 1800` plays
// it: the slowest frame of the whole run, scene loads included, with the save's commits and its log
// copied back in the background, and the largest the save's log grew.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Bot.h"
#include "app/StartOptions.h"
#include "core/LocalDateTime.h"
#include "engine/AudioMixer.h"
#include "engine/Engine.h"
#include "platform/HeadlessHost.h"
#include "platform/SaveFolder.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_BotHalfHourFrames(benchmark::State& state) {
  constexpr double kSeconds = 1800;
  for (auto _ : state) {
    TemporarySaveFolder folder;
    EngineConfig config;
    applySettings({}, config.settings);
    config.wallClockStart = toTicks(LocalDateTime{2026, 1, 10, 10, 0, 0});
    if (std::string why = openSave(folder.path(), config); !why.empty())
      return state.SkipWithError(why.c_str());
    Engine engine(std::move(config));
    DesktopServiceOptions options;
    options.saveFolder = folder.path();
    options.startCrashReporter = false;
    const DesktopServices services = startContentAndServices(engine, options);
    const auto adverts = services.adverts;
    HeadlessHost host(
        std::make_unique<Bot>(engine, [adverts] { return adverts && adverts->screen().showing; }));
    engine.setHost(&host);
    requestStartScene(engine, "0");
    AudioMixer& mixer = AudioMixer::of(engine);
    const std::filesystem::path log = folder.path() / "progress.db-wal";

    std::vector<double> frames, loads, plays;  // milliseconds: every frame, those that load a scene, the rest
    frames.reserve(static_cast<size_t>(kSeconds * 35) + 1);
    uintmax_t largestLog = 0;
    double worstCpu = 0;
    const auto begun = Clock::now();
    while (engine.clock().unscaledTime < kSeconds && !engine.quitRequested()) {
      const uint64_t scenesBefore = engine.sceneGeneration();
      const auto start = Clock::now();
      const double cpuStart = threadCpuMilliseconds();
      rusage usageStart{};
      getrusage(RUSAGE_THREAD, &usageStart);
      engine.frame();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      worstCpu = std::max(worstCpu, threadCpuMilliseconds() - cpuStart);
      if (frames.empty() || ms > *std::max_element(frames.begin(), frames.end())) {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        // Why the slowest frame took long: waits of its own (a lock, the disk) or its core taken away.
        state.counters["worst_waits"] = static_cast<double>(usage.ru_nvcsw - usageStart.ru_nvcsw);
        state.counters["worst_preempted"] = static_cast<double>(usage.ru_nivcsw - usageStart.ru_nivcsw);
      }
      mixer.mixFrame();
      frames.push_back(ms);
      (engine.sceneGeneration() != scenesBefore ? loads : plays).push_back(ms);
      std::error_code ec;
      largestLog = std::max(largestLog, std::filesystem::file_size(log, ec) * !ec);
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["sim_seconds"] = engine.clock().unscaledTime;
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["p9999_ms"] = sorted[sorted.size() * 9999 / 10000];
    state.counters["worst_ms"] = sorted.back();
    state.counters["worst_frame"] =
        static_cast<double>(std::max_element(frames.begin(), frames.end()) - frames.begin() + 1);
    state.counters["second_worst_ms"] = sorted[sorted.size() - 2];
    state.counters["scene_loads"] = static_cast<double>(loads.size());
    state.counters["worst_load_ms"] = loads.empty() ? 0 : *std::max_element(loads.begin(), loads.end());
    state.counters["worst_play_ms"] = plays.empty() ? 0 : *std::max_element(plays.begin(), plays.end());
    // The frame thread's own time: without the moments the system gave its core to something else.
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["log_max_KiB"] = static_cast<double>(largestLog) / 1024;
  }
}
BENCHMARK(BM_BotHalfHourFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace trevalon
