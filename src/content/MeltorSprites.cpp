#include "content/MeltorSprites.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/PixelCanvas.h"
#include "engine/Sprite.h"

namespace trevalon {

namespace {

constexpr Color kInk{25, 14, 18, 255};
constexpr Color kBasalt{62, 40, 44, 255};
constexpr Color kBasaltLight{110, 76, 70, 255};
constexpr Color kLava{255, 110, 20, 255};
constexpr Color kHot{255, 232, 150, 255};
constexpr Color kClear{255, 110, 20, 0};

void add(Resources& r, std::string name, int w, int h, Vec2 worldSize,
         std::function<void(PixelCanvas&)> recipe) {
  r.add<SpriteAsset>(std::move(name),
                     std::make_shared<const SpriteAsset>(SpriteAsset{std::move(recipe), w, h, worldSize}));
}

// Glowing cracks over dark rock.
void lavaCracks(PixelCanvas& c, std::span<const std::array<Vec2, 3>> cracks, float thickness) {
  for (const auto& crack : cracks) {
    c.strokePolyline(crack, thickness + 3, Color{200, 50, 10, 200});
    c.strokePolyline(crack, thickness, kLava);
  }
}

// The head: a horned block of cooled lava, cracked and glowing, with burning eyes and the upper row
// of teeth over the mouth, where the jaw hangs below.
void paintHead(PixelCanvas& c) {
  // Horns first, behind the skull.
  c.fillPolygon(std::array<Vec2, 4>{Vec2{38, 70}, Vec2{6, 8}, Vec2{30, 26}, Vec2{62, 52}},
                Paint::linear({6, 8}, kHot, {50, 62}, kBasaltLight));
  c.fillPolygon(std::array<Vec2, 4>{Vec2{154, 70}, Vec2{186, 8}, Vec2{162, 26}, Vec2{130, 52}},
                Paint::linear({186, 8}, kHot, {142, 62}, kBasaltLight));
  const std::array<Vec2, 10> skull{Vec2{28, 96},  Vec2{40, 44},  Vec2{74, 22},   Vec2{118, 22},
                                   Vec2{152, 44}, Vec2{164, 96}, Vec2{150, 150}, Vec2{128, 172},
                                   Vec2{64, 172}, Vec2{42, 150}};
  c.fillPolygon(skull, Paint::radial({80, 70}, 120, kBasaltLight, kBasalt));
  c.strokePolyline(skull, 6, kInk, true);
  const std::array<std::array<Vec2, 3>, 4> cracks{{{Vec2{96, 26}, Vec2{88, 50}, Vec2{100, 66}},
                                                   {Vec2{48, 74}, Vec2{62, 90}, Vec2{56, 112}},
                                                   {Vec2{146, 80}, Vec2{132, 96}, Vec2{140, 118}},
                                                   {Vec2{70, 140}, Vec2{84, 130}, Vec2{78, 156}}}};
  lavaCracks(c, cracks, 3);
  // A heavy brow over two burning eyes.
  c.fillPolygon(std::array<Vec2, 6>{Vec2{44, 82}, Vec2{96, 96}, Vec2{148, 82}, Vec2{148, 94}, Vec2{96, 108},
                                    Vec2{44, 94}},
                kInk);
  for (float x : {68.0f, 124.0f}) {
    c.fillCircle({x, 112}, 17, Paint::radial({x, 112}, 17, kHot, kLava));
    c.fillCircle({x, 114}, 6, Color{255, 255, 235, 255});
  }
  // The upper teeth over the mouth's glow.
  c.fillRoundedRect({58, 146}, {134, 176}, 8, Paint::radial({96, 176}, 40, kHot, Color{160, 30, 10, 255}));
  for (int i = 0; i < 5; ++i) {
    const float x = 62 + 15.0f * static_cast<float>(i);
    c.fillPolygon(std::array<Vec2, 3>{Vec2{x, 146}, Vec2{x + 13, 146}, Vec2{x + 6.5f, 164}},
                  Color{240, 226, 200, 255});
  }
}

// The lower jaw: a rocky chin with a row of teeth on top, lava showing behind them.
void paintJaw(PixelCanvas& c) {
  c.fillRoundedRect({24, 10}, {136, 40}, 10, Paint::radial({80, 10}, 60, kHot, Color{170, 40, 10, 255}));
  const std::array<Vec2, 7> chin{Vec2{10, 20}, Vec2{150, 20}, Vec2{140, 56}, Vec2{112, 76},
                                 Vec2{48, 76}, Vec2{20, 56},  Vec2{10, 20}};
  c.fillPolygon(std::span<const Vec2>(chin.data() + 1, 5),
                Paint::linear({80, 30}, kBasaltLight, {80, 76}, kBasalt));
  c.fillPolygon(std::array<Vec2, 6>{Vec2{10, 20}, Vec2{40, 28}, Vec2{120, 28}, Vec2{150, 20}, Vec2{140, 56},
                                    Vec2{20, 56}},
                Paint::linear({80, 20}, kBasaltLight, {80, 60}, kBasalt));
  c.fillPolygon(std::array<Vec2, 4>{Vec2{20, 56}, Vec2{140, 56}, Vec2{112, 76}, Vec2{48, 76}}, kBasalt);
  c.strokePolyline(chin, 5, kInk);
  for (int i = 0; i < 6; ++i) {
    const float x = 34 + 16.0f * static_cast<float>(i);
    c.fillPolygon(std::array<Vec2, 3>{Vec2{x, 30}, Vec2{x + 14, 30}, Vec2{x + 7, 10}},
                  Color{240, 226, 200, 255});
  }
  const std::array<std::array<Vec2, 3>, 2> cracks{
      {{Vec2{50, 44}, Vec2{62, 56}, Vec2{58, 70}}, {Vec2{112, 42}, Vec2{100, 54}, Vec2{108, 68}}}};
  lavaCracks(c, cracks, 2.5f);
}

// A hand: a clawed fist of rock, knuckles glowing, claws pointing down at the field. The right hand
// is the same picture mirrored.
void paintHand(PixelCanvas& c) {
  // Wrist at the top, claws at the bottom.
  c.fillRoundedRect({44, 0}, {84, 40}, 10, Paint::linear({64, 0}, kBasalt, {64, 40}, kBasaltLight));
  const std::array<Vec2, 8> fist{Vec2{18, 44},  Vec2{40, 28},  Vec2{88, 28},  Vec2{110, 44},
                                 Vec2{114, 84}, Vec2{96, 100}, Vec2{32, 100}, Vec2{14, 84}};
  c.fillPolygon(fist, Paint::radial({50, 50}, 80, kBasaltLight, kBasalt));
  c.strokePolyline(fist, 5, kInk, true);
  for (int i = 0; i < 4; ++i) {
    const float x = 26 + 22.0f * static_cast<float>(i);
    c.fillPolygon(std::array<Vec2, 3>{Vec2{x, 94}, Vec2{x + 16, 94}, Vec2{x + 8, 126}},
                  Paint::linear({x + 8, 94}, kBasaltLight, {x + 8, 126}, kHot));
    c.fillCircle({x + 8, 60}, 7, Paint::radial({x + 8, 60}, 7, kHot, kLava));
  }
}

// The army: a molten imp, a drop of lava with a cooled crust and two angry eyes.
void paintImp(PixelCanvas& c) {
  c.fillPolygon(std::array<Vec2, 3>{Vec2{64, 0}, Vec2{40, 40}, Vec2{88, 40}},
                Paint::linear({64, 0}, kHot, {64, 40}, kLava));
  c.fillCircle({64, 74}, 50, Paint::radial({52, 60}, 64, kHot, kLava));
  c.strokeCircle({64, 74}, 50, 8, kBasalt);
  c.strokeCircle({64, 74}, 50, 3, kInk);
  c.drawFace({64, 80}, 56, Color{255, 250, 220, 255}, kInk, -0.7f);
  c.strokePolyline(std::array<Vec2, 2>{Vec2{36, 58}, Vec2{58, 68}}, 6, kInk);
  c.strokePolyline(std::array<Vec2, 2>{Vec2{92, 58}, Vec2{70, 68}}, 6, kInk);
}

}  // namespace

void registerMeltorSprites(Resources& r) {
  add(r, "MeltorHead", 192, 192, {2.6f, 2.6f}, paintHead);
  add(r, "MeltorJaw", 160, 80, {1.7f, 0.85f}, paintJaw);
  add(r, "MeltorHand", 128, 128, {1.5f, 1.5f}, paintHand);
  add(r, "MeltorArmy", 128, 128, {0.8f, 0.8f}, paintImp);
  // The fire beam's band: a white-hot core fading out through orange at its edges, one unit square,
  // stretched along the beam.
  add(r, "MeltorBeam", 32, 8, {1, 1}, [](PixelCanvas& c) {
    c.fillRoundedRect({0, 0}, {16, 8}, 0, Paint::linear({0, 4}, kClear, {16, 4}, kHot));
    c.fillRoundedRect({16, 0}, {32, 8}, 0, Paint::linear({16, 4}, kHot, {32, 4}, kClear));
  });
}

}  // namespace trevalon
