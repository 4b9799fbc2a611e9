// The saved progress: reads from memory against a plain hash map, the per-frame commit through
// SQLite, and the slowest commit of a long run with checkpoints kept off the frame.

#include <benchmark/benchmark.h>
#include <sqlite3.h>  // the checkpoint on the frame that the store keeps off it, for comparison

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/SavedProgress.h"
#include "engine/Store.h"
#include "platform/SaveFolder.h"
#include "platform/SqliteStore.h"

namespace trevalon {
namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

std::vector<std::string> tableKeys() {
  std::vector<std::string> keys;
  for (const SavedKey& key : kSavedKeys) keys.emplace_back(key.name);
  keys.emplace_back("notAKeyOfTheGame");  // the table holds 59: one more, to read 60
  return keys;
}

void BM_StoreGetInt(benchmark::State& state) {
  const std::vector<std::string> keys = tableKeys();
  KeyValueStore store;
  for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i));
  for (auto _ : state) {
    int sum = 0;
    for (const std::string& key : keys) sum += store.getInt(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_StoreGetInt);

void BM_UnorderedMapFind(benchmark::State& state) {
  const std::vector<std::string> keys = tableKeys();
  std::unordered_map<std::string, int> map;
  for (size_t i = 0; i < keys.size(); ++i) map[keys[i]] = static_cast<int>(i);
  for (auto _ : state) {
    int sum = 0;
    for (const std::string& key : keys) sum += map.find(key)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_UnorderedMapFind);

// A store on a fresh save in a temporary folder, holding the first-start values.
struct BenchSave {
  explicit BenchSave(SqliteStoreBackend::Options options) {
    auto opened = SqliteStoreBackend::open(folder.path(), options);
    if (!opened.backend) return;
    backend = opened.backend.get();
    store = std::make_unique<KeyValueStore>(std::move(opened.backend));
    writeFirstStartValues(*store, "1");
    store->commit();
  }
  // What a busy frame writes: the level's coins, the meter and an energy time.
  void writeFrame(int frame) {
    store->setInt("LevelScore", frame);
    store->setInt("currentProgressAmt", frame * 5);
    store->setInt("coinAmtText", frame * 5);
    store->setInt("isEnemyDead", frame & 1);
    store->setString("nextEnergyTime", std::to_string(frame));
  }
  // What SQLite's own automatic checkpoint would do inside a commit: copy the log back on the
  // frame's thread, waiting for the disk.
  void checkpointOnTheFrame() {
    if (!inlineDb) {
      sqlite3_open(backend->file().c_str(), &inlineDb);
      // A connection learns that the database is in WAL mode on its first read.
      sqlite3_exec(inlineDb, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    sqlite3_wal_checkpoint_v2(inlineDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  ~BenchSave() {
    if (inlineDb) sqlite3_close(inlineDb);
  }
  uintmax_t logBytes() const {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(backend->file().string() + "-wal", ec);
    return ec ? 0 : size;
  }

  TemporarySaveFolder folder;
  SqliteStoreBackend* backend = nullptr;  // owned by store
  std::unique_ptr<KeyValueStore> store;
  sqlite3* inlineDb = nullptr;
};

// The commit alone: no checkpoint is asked for in between.
void BM_SqliteCommitFiveKeys(benchmark::State& state) {
  SqliteStoreBackend::Options options;
  options.backgroundCheckpointPages = 0;
  BenchSave save(options);
  if (!save.store) return state.SkipWithError("no save");
  int frame = 0;
  for (auto _ : state) {
    save.writeFrame(++frame);
    if (!save.store->commit()) return state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_SqliteCommitFiveKeys)->Unit(benchmark::kMicrosecond);

// A long run of frames, each committing five keys, with no quiet moment (idle) in between.
// Arguments: frames; background checkpoint threshold in pages (0: none); a checkpoint inside the
// frame every N frames (0: never), which is what SQLite's own automatic checkpoint would do; the
// time between two commits in microseconds (a real frame leaves 28 ms; 0 floods the log). A commit
// that waits for a restarting pass counts as the time it took to answer, and is made again.
void BM_SqliteWorstCommitOverFrames(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const int backgroundPages = static_cast<int>(state.range(1));
  const int inlineEvery = static_cast<int>(state.range(2));
  const auto gap = std::chrono::microseconds(state.range(3));
  for (auto _ : state) {
    SqliteStoreBackend::Options options;
    options.backgroundCheckpointPages = backgroundPages;
    BenchSave save(options);
    if (!save.store) return state.SkipWithError("no save");
    std::vector<double> commitMicros;
    commitMicros.reserve(static_cast<size_t>(frames));
    uintmax_t largestLog = 0;
    int deferred = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      save.writeFrame(frame);
      const auto start = Clock::now();
      if (!save.store->commit()) ++deferred;
      if (inlineEvery > 0 && frame % inlineEvery == 0) save.checkpointOnTheFrame();
      commitMicros.push_back(microseconds(Clock::now() - start));
      if (frame % 50 == 0) largestLog = std::max(largestLog, save.logBytes());
      if (gap.count() > 0) std::this_thread::sleep_for(gap);
    }
    const auto idleStart = Clock::now();
    save.store->idle();
    const double idleMicros = microseconds(Clock::now() - idleStart);

    std::sort(commitMicros.begin(), commitMicros.end());
    state.counters["median_us"] = commitMicros[commitMicros.size() / 2];
    state.counters["p99_us"] = commitMicros[commitMicros.size() * 99 / 100];
    state.counters["worst_us"] = commitMicros.back();
    state.counters["idle_us"] = idleMicros;  // the frame's part of the checkpoint at a quiet moment
    state.counters["log_max_KiB"] = static_cast<double>(largestLog) / 1024;
    state.counters["bg_checkpoints"] = save.backend->backgroundCheckpoints();
    state.counters["deferred"] = deferred;  // commits that left their entries for a later frame
  }
}
BENCHMARK(BM_SqliteWorstCommitOverFrames)
    ->ArgNames({"frames", "bg_pages", "inline_every", "gap_us"})
    ->Args({3000, 1000, 0, 1000})  // ours, frames 1 ms apart: the log stays under 1000 pages
    ->Args({20000, 1000, 0, 0})    // ours, flooded: commits wait in memory while a pass runs
    ->Args({20000, 0, 0, 0})       // only at the end: the log grows for the whole run
    ->Args({20000, 0, 1000, 0})    // a checkpoint on the frame every 1000 frames: the stall we avoid
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trevalon
