// Drawing a busy level frame: 300 sprites and 100 world texts (enemies with their health numbers),
// built into a draw list by the world pass and drawn by the software renderer at 540x960.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/HealthNumber.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/WorldDraw.h"
#include "platform/OffscreenRenderer.h"
#include "platform/Screenshot.h"

namespace trevalon {
namespace {

void addEnemySprite(Engine& engine, const std::string& name, Color body) {
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->recipe = [body](PixelCanvas& c) {
    c.fillCircle({32, 32}, 30, Paint::radial({24, 22}, 34, Color{255, 255, 255, 255}, body));
    c.strokeCircle({32, 32}, 29, 3, Color{30, 10, 10, 255});
    c.drawFace({32, 34}, 48, Color{255, 255, 255, 255}, Color{20, 10, 10, 255});
  };
  sprite->worldSize = {0.8f, 0.8f};
  engine.resources().add<SpriteAsset>(name, sprite);
}

// 300 sprites spread over the view, every third carrying a health text as its child: a plain one, or
// the game's own outlined number (`outlined`).
std::vector<TextMesh*> buildLevel(Engine& engine, bool outlined = false) {
  addEnemySprite(engine, "MaskEnemy", Color{200, 30, 40, 255});
  addEnemySprite(engine, "Pakya", Color{40, 90, 220, 255});
  std::vector<TextMesh*> texts;
  engine.scenes().add(
      {1, "Bench", [&texts, outlined](Engine& e) {
         GameObject* cam = e.createObject("Main Camera");
         cam->setTag("MainCamera");
         cam->addComponent<Camera>();
         for (int i = 0; i < 300; ++i) {
           GameObject* enemy = e.createObject("enemy");
           enemy->setPosition({-2.6f + float(i % 15) * 0.37f, -4.6f + float(i / 15) * 0.46f, 0});
           enemy->setRotation(float(i * 37 % 360));
           auto* r = enemy->addComponent<SpriteRenderer>(i % 2 ? "MaskEnemy" : "Pakya");
           r->sortingOrder = i;
           if (i % 3 == 0) {
             TextMesh* t = outlined ? content::addHealthNumber(e, enemy, 0.4f)
                                    : e.createObject("health", enemy)->addComponent<TextMesh>();
             t->setText(std::to_string(100 + i));
             t->sortingOrder = i;
             texts.push_back(t);
           }
         }
       }});
  engine.loadScene(1);
  engine.frame();
  return texts;
}

void BM_WorldDrawList(benchmark::State& state) {
  Engine engine;
  buildLevel(engine);
  for (auto _ : state) {
    DrawList list;
    buildWorldDrawList(engine, list);
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(BM_WorldDrawList)->Unit(benchmark::kMicrosecond);

// The whole frame: world pass and offscreen drawing. First arg 1: every health text changes every
// frame (no text is reused), the worst case for the text cache; second arg 1: the game's outlined
// health numbers instead of plain texts.
void BM_BuildAndDrawFrame(benchmark::State& state) {
  Engine engine;
  std::vector<TextMesh*> texts = buildLevel(engine, state.range(1) != 0);
  OffscreenRenderer renderer(engine.resources(), 540, 960);
  const bool changing = state.range(0) != 0;
  int frame = 0;
  for (auto _ : state) {
    if (changing) {
      ++frame;
      for (size_t i = 0; i < texts.size(); ++i) texts[i]->setText(std::to_string(frame * 1000 + int(i)));
    }
    DrawList list;
    buildWorldDrawList(engine, list);
    renderer.render(list);
  }
}
BENCHMARK(BM_BuildAndDrawFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// A sim screenshot from scratch: renderer and fonts made, frame drawn, PNG encoded and written.
void BM_Screenshot(benchmark::State& state) {
  Engine engine;
  buildLevel(engine);
  const auto file = std::filesystem::temp_directory_path() / "trevalon-bench-shot.png";
  for (auto _ : state) benchmark::DoNotOptimize(writeScreenshot(engine, file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trevalon
