// The autoplay player through levels 1-17, each from the home screen's start to the moment its
// victory or defeat panel offers to collect: simulated seconds per wall second on one core (the sim's
// whole frame, the bot's look and steering included). Then one frame of the home scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/Bot.h"
#include "app/LevelShortcut.h"
#include "app/StartOptions.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "platform/HeadlessHost.h"
#include "platform/SaveFolder.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

constexpr double kMostSeconds = 300;  // a level the bot neither wins nor loses in this time ends here

// A game as `trevalon sim` builds it, with its save in memory.
struct BenchGame {
  TemporarySaveFolder folder;  // for the services' files; the save itself stays in memory
  Engine engine;
  DesktopServices services;
  BenchGame() : engine(config()) {
    DesktopServiceOptions options;
    options.saveFolder = folder.path();
    options.startCrashReporter = false;
    services = startContentAndServices(engine, options);
  }
  static EngineConfig config() {
    EngineConfig c;
    applySettings({}, c.settings);
    return c;
  }
};

bool outcomeOffered(const Engine& engine) {
  return buttonCentre(engine, "VictoryCollectButton") || buttonCentre(engine, "DefeatCollectButton");
}

struct Played {
  double simulated = 0;  // unscaled seconds of the game
  double wall = 0;       // seconds it took, without building the game
  bool started = false;
};

// One level, from its start to the collect button of its outcome panel.
Played playLevel(int level) {
  Played played;
  BenchGame game;
  const auto adverts = game.services.adverts;
  HeadlessHost host(
      std::make_unique<Bot>(game.engine, [adverts] { return adverts && adverts->screen().showing; }));
  game.engine.setHost(&host);
  if (!startLevelFromHome(game.engine, level).empty()) return played;
  played.started = true;
  const auto begun = std::chrono::steady_clock::now();
  do {
    game.engine.frame();
  } while (!outcomeOffered(game.engine) && game.engine.clock().unscaledTime < kMostSeconds);
  played.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  played.simulated = game.engine.clock().unscaledTime;
  return played;
}

void report(benchmark::State& state, const Played& total) {
  state.SetIterationTime(total.wall);
  state.counters["sim_seconds"] = total.simulated;
  state.counters["sim_per_wall"] = total.simulated / total.wall;
}

void BM_BotPlaysLevel(benchmark::State& state) {
  for (auto _ : state) {
    const Played played = playLevel(static_cast<int>(state.range(0)));
    if (!played.started) {
      state.SkipWithError("the level is not in this build");
      return;
    }
    report(state, played);
  }
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 17)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BotPlaysLevels1To17(benchmark::State& state) {
  for (auto _ : state) {
    Played total;
    for (int level = 1; level <= 17; ++level) {
      const Played played = playLevel(level);
      total.simulated += played.simulated;
      total.wall += played.wall;
    }
    report(state, total);
  }
}
BENCHMARK(BM_BotPlaysLevels1To17)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_HomeFrame(benchmark::State& state) {
  BenchGame game;
  HeadlessHost host;  // nobody touches: the home screen as it waits for the player
  game.engine.setHost(&host);
  if (!game.engine.loadScene("HomeScene")) {
    state.SkipWithError("the home scene is not in this build");
    return;
  }
  game.engine.frame();
  for (auto _ : state) game.engine.frame();
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trevalon
