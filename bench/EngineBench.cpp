// The frame loop and the lookups, measured on scenes built in code.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace trevalon {
namespace {

// A mover with per-frame work and a routine, like an enemy on a path.
class BenchMover : public Component {
 public:
  void start() override { startRoutine(blink()); }
  void update() override {
    GameObject* o = gameObject();
    Vec3 p = o->localPosition();
    p.x += speed * deltaTime();
    if (p.x > 5) p.x = -5;
    o->setLocalPosition(p);
  }
  Routine blink() {
    for (;;) {
      co_await WaitForSeconds{0.25};
      ++blinks;
    }
  }
  float speed = 1;
  int blinks = 0;
};

void buildMovers(Engine& engine, int count) {
  engine.scenes().add({1, "Bench", [count](Engine& e) {
                         for (int i = 0; i < count; ++i) {
                           GameObject* o = e.createObject("mover");
                           o->setTag("Enamy");
                           o->addComponent<BenchMover>()->speed = 0.5f + float(i % 7);
                         }
                       }});
  engine.loadScene(1);
  engine.frame();
}

void BM_FrameWithMovers(benchmark::State& state) {
  Engine engine;
  buildMovers(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) engine.frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMovers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Lookup by tag: a handful of tagged objects among many others; the cost must follow the answer.
void BM_FindAllWithTag(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  Engine engine;
  engine.scenes().add({1, "Bench", [total](Engine& e) {
                         for (int i = 0; i < total; ++i) {
                           GameObject* o = e.createObject("thing" + std::to_string(i % 50));
                           o->setTag(i % (total / 10) == 0 ? "SpeedoEnemy" : "Untagged");
                         }
                       }});
  engine.loadScene(1);
  engine.frame();
  size_t found = 0;
  for (auto _ : state) {
    auto all = engine.findAllWithTag("SpeedoEnemy");
    found = all.size();
    benchmark::DoNotOptimize(all.data());
    benchmark::DoNotOptimize(engine.findWithTag("SpeedoEnemy"));
    benchmark::DoNotOptimize(engine.find("thing7"));
  }
  state.counters["results"] = static_cast<double>(found);
}
BENCHMARK(BM_FindAllWithTag)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace trevalon
