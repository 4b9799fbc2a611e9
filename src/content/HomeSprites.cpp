#include "content/HomeSprites.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace trevalon {

namespace {

constexpr Color kInk{25, 22, 35, 255};

void add(Resources& r, std::string name, int w, int h, Vec2 worldSize,
         std::function<void(PixelCanvas&)> recipe) {
  r.add<SpriteAsset>(std::move(name),
                     std::make_shared<const SpriteAsset>(SpriteAsset{std::move(recipe), w, h, worldSize}));
}

}  // namespace

void registerHomeSprites(Resources& r) {
  // A dusk sky over two ridges of hills, with a glow behind where the hero stands.
  add(r, "HomeBackground", 90, 160, {5.625f, 10}, [](PixelCanvas& c) {
    c.fill(Paint::linear({0, 0}, Color{28, 24, 70, 255}, {0, 160}, Color{120, 60, 110, 255}));
    c.fillCircle({45, 78}, 40,
                 Paint::radial({45, 78}, 40, Color{255, 190, 120, 150}, Color{255, 190, 120, 0}));
    for (int i = 0; i < 24; ++i) {
      const float x = static_cast<float>((i * 41) % 90), y = static_cast<float>((i * 29) % 60);
      c.fillCircle({x, y}, 0.25f + static_cast<float>(i % 3) * 0.12f, Color{255, 255, 230, 200});
    }
    c.fillPolygon(std::array<Vec2, 6>{Vec2{0, 112}, Vec2{22, 96}, Vec2{48, 108}, Vec2{70, 92}, Vec2{90, 104},
                                      Vec2{90, 160}},
                  Color{58, 36, 84, 255});
    c.fillPolygon(
        std::array<Vec2, 5>{Vec2{0, 132}, Vec2{30, 118}, Vec2{62, 128}, Vec2{90, 116}, Vec2{90, 160}},
        Color{36, 24, 60, 255});
    c.fillPolygon(std::array<Vec2, 4>{Vec2{0, 160}, Vec2{0, 140}, Vec2{90, 138}, Vec2{90, 160}},
                  Color{22, 16, 40, 255});
  });

  // The power (energy) bolt of the top bar.
  add(r, "PowerIcon", 64, 64, {0.4f, 0.4f}, [](PixelCanvas& c) {
    const std::array<Vec2, 6> bolt{Vec2{38, 2},  Vec2{12, 36}, Vec2{30, 36},
                                   Vec2{22, 62}, Vec2{52, 24}, Vec2{34, 24}};
    c.fillPolygon(bolt,
                  Paint::linear({32, 0}, Color{255, 250, 160, 255}, {32, 64}, Color{255, 170, 20, 255}));
    c.strokePolyline(bolt, 3, kInk, true);
  });

  // A gear for the settings button.
  add(r, "GearIcon", 64, 64, {0.4f, 0.4f}, [](PixelCanvas& c) {
    const Vec2 centre{32, 32};
    std::vector<Vec2> teeth;
    for (int i = 0; i < 16; ++i) {
      const float a = static_cast<float>(i) * 3.14159265f / 8;
      const float radius = i % 2 == 0 ? 30.0f : 22.0f;
      teeth.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    c.fillPolygon(teeth, Color{230, 232, 240, 255});
    c.strokePolyline(teeth, 2.5f, kInk, true);
    c.fillCircle(centre, 9, Color{60, 64, 90, 255});
  });

  // A settings switch: a rounded key like the buttons beside it, lit from above; the home manager's
  // colour (on or off) tints it.
  add(r, "SettingSwitch", 240, 100, {1.25f, 0.52f}, [](PixelCanvas& c) {
    c.fillRoundedRect({0, 0}, {240, 100}, 30,
                      Paint::linear({0, 0}, Color{255, 255, 255, 255}, {0, 100}, Color{200, 200, 200, 255}));
    c.fillRoundedRect({10, 6}, {230, 40}, 20, Color{255, 255, 255, 70});
    c.strokeRoundedRect({1.5f, 1.5f}, {238.5f, 98.5f}, 29, 3, Color{0, 0, 0, 60});
  });

  // The play arrow of the start button.
  add(r, "PlayArrow", 64, 64, {0.4f, 0.4f}, [](PixelCanvas& c) {
    const std::array<Vec2, 3> arrow{Vec2{16, 8}, Vec2{58, 32}, Vec2{16, 56}};
    c.fillPolygon(arrow, Color{255, 255, 255, 255});
  });
}

}  // namespace trevalon
