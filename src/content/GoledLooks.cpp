#include "content/GoledLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

namespace trevalon {

namespace {

constexpr Color kInk{28, 22, 20, 255};
constexpr Color kStoneLight{178, 166, 146, 255};
constexpr Color kStoneDark{88, 80, 72, 255};
constexpr Color kMoss{92, 136, 70, 255};
constexpr Color kEmber{255, 150, 40, 255};
constexpr Color kEmberGlow{255, 190, 90, 0};
constexpr Color kWarningRed{255, 64, 44, 255};

void add(Resources& r, std::string_view name, int size, float worldSize,
         std::function<void(PixelCanvas&)> recipe) {
  r.add<SpriteAsset>(std::string(name), std::make_shared<const SpriteAsset>(SpriteAsset{
                                            std::move(recipe), size, size, {worldSize, worldSize}}));
}

// A rough ring of rock: `corners` points around `centre`, each pushed in or out by its own amount.
std::vector<Vec2> boulder(Vec2 centre, float radius, std::initializer_list<float> bumps) {
  std::vector<Vec2> outline;
  const float n = static_cast<float>(bumps.size());
  float i = 0;
  for (float bump : bumps) {
    const float a = i++ * 2 * 3.14159265f / n;
    outline.push_back({centre.x + std::cos(a) * radius * bump, centre.y + std::sin(a) * radius * bump});
  }
  return outline;
}

// Dark zigzag cracks running out from `centre`.
void cracks(PixelCanvas& c, Vec2 centre, float length, float thickness, int count, Color ink) {
  for (int k = 0; k < count; ++k) {
    const float a = (static_cast<float>(k) + 0.3f * static_cast<float>(k % 2)) * 2 * 3.14159265f /
                    static_cast<float>(count);
    const Vec2 out{std::cos(a), std::sin(a)};
    const Vec2 side{-out.y, out.x};
    const float reach = length * (0.7f + 0.3f * static_cast<float>((k * 7) % 3) / 2);
    const std::array<Vec2, 4> line = {centre, centre + out * (reach * 0.35f) + side * (reach * 0.12f),
                                      centre + out * (reach * 0.7f) - side * (reach * 0.1f),
                                      centre + out * reach + side * (reach * 0.06f)};
    c.strokePolyline(line, thickness, ink);
  }
}

// The boss from above, facing down the screen: a hulking boulder of a body with moss on its
// shoulders, a heavy brow over two ember eyes and a jagged mouth.
void paintBoss(PixelCanvas& c) {
  const Vec2 centre{128, 122};
  const std::vector<Vec2> body =
      boulder(centre, 112, {1.0f, 0.93f, 1.02f, 0.95f, 1.0f, 0.9f, 1.03f, 0.94f, 1.0f, 0.92f, 1.02f, 0.96f});
  c.fillPolygon(body, Paint::radial({110, 96}, 150, kStoneLight, kStoneDark));
  c.strokePolyline(body, 7, kInk, true);
  for (Vec2 moss : {Vec2{62, 52}, Vec2{194, 52}, Vec2{84, 34}, Vec2{170, 36}})
    c.fillCircle(moss, 20, Paint::radial(moss, 22, mix(kMoss, Color{255, 255, 255, 255}, 0.25f), kMoss));
  c.strokePolyline(std::array<Vec2, 4>{Vec2{40, 110}, Vec2{70, 120}, Vec2{84, 104}, Vec2{104, 116}}, 4, kInk);
  c.strokePolyline(std::array<Vec2, 3>{Vec2{214, 96}, Vec2{188, 110}, Vec2{196, 128}}, 4, kInk);
  // The brow, the eyes glowing under it, the mouth.
  c.fillPolygon(std::array<Vec2, 6>{Vec2{56, 150}, Vec2{128, 134}, Vec2{200, 150}, Vec2{196, 166},
                                    Vec2{128, 154}, Vec2{60, 166}},
                kStoneDark);
  for (float x : {94.0f, 162.0f}) {
    c.fillCircle({x, 174}, 24, Paint::radial({x, 174}, 24, Color{255, 200, 110, 200}, kEmberGlow));
    const float lean = x < 128 ? 1.0f : -1.0f;
    c.fillPolygon(std::array<Vec2, 4>{Vec2{x - 16, 168 - 4 * lean}, Vec2{x + 16, 168 + 4 * lean},
                                      Vec2{x + 14, 180 + 2 * lean}, Vec2{x - 14, 180 - 2 * lean}},
                  kEmber);
  }
  c.fillPolygon(std::array<Vec2, 8>{Vec2{92, 204}, Vec2{106, 214}, Vec2{118, 204}, Vec2{128, 216},
                                    Vec2{138, 204}, Vec2{150, 214}, Vec2{164, 204}, Vec2{128, 226}},
                kInk);
}

// A fist of stone, knuckles down the screen.
void paintHand(PixelCanvas& c) {
  c.fillRoundedRect({16, 14}, {112, 104}, 28, Paint::radial({52, 40}, 110, kStoneLight, kStoneDark));
  for (float x : {34.0f, 56.0f, 78.0f, 98.0f}) {
    c.fillCircle({x, 100}, 14, Paint::radial({x - 4, 94}, 18, kStoneLight, kStoneDark));
    c.strokeCircle({x, 100}, 14, 3, kInk);
  }
  c.strokeRoundedRect({16, 14}, {112, 104}, 28, 5, kInk);
  c.strokePolyline(std::array<Vec2, 3>{Vec2{40, 30}, Vec2{58, 50}, Vec2{52, 70}}, 3, kInk);
}

// A small stone soldier: a jagged pebble with ember eyes.
void paintSoldier(PixelCanvas& c) {
  const std::vector<Vec2> body = boulder({64, 66}, 54, {1.0f, 0.82f, 1.0f, 0.86f, 1.0f, 0.8f, 0.98f, 0.84f});
  c.fillPolygon(body, Paint::radial({50, 48}, 80, Color{196, 170, 136, 255}, Color{110, 86, 64, 255}));
  c.strokePolyline(body, 5, kInk, true);
  for (float x : {46.0f, 82.0f}) {
    c.fillCircle({x, 76}, 12, Paint::radial({x, 76}, 12, Color{255, 210, 120, 220}, kEmberGlow));
    c.fillRoundedRect({x - 9, 72}, {x + 9, 80}, 3, kEmber);
  }
  c.strokePolyline(std::array<Vec2, 3>{Vec2{50, 98}, Vec2{64, 92}, Vec2{78, 98}}, 4, kInk);
}

// Where a soldier is about to climb out: a red ring with a warning mark.
void paintWarning(PixelCanvas& c) {
  c.fillCircle({64, 64}, 60, Paint::radial({64, 64}, 60, Color{255, 70, 50, 150}, Color{255, 70, 50, 30}));
  c.strokeCircle({64, 64}, 54, 8, kWarningRed);
  c.fillRoundedRect({57, 26}, {71, 78}, 6, Color{255, 255, 255, 255});
  c.fillCircle({64, 94}, 8, Color{255, 255, 255, 255});
}

// Where a fist is about to land: a red target on the ground.
void paintSlamTarget(PixelCanvas& c) {
  c.fillCircle({64, 64}, 62, Paint::radial({64, 64}, 62, Color{255, 60, 40, 40}, Color{255, 60, 40, 120}));
  c.strokeCircle({64, 64}, 56, 7, kWarningRed);
  c.strokeCircle({64, 64}, 30, 5, kWarningRed);
  c.strokePolyline(std::array<Vec2, 2>{Vec2{64, 16}, Vec2{64, 112}}, 4, kWarningRed);
  c.strokePolyline(std::array<Vec2, 2>{Vec2{16, 64}, Vec2{112, 64}}, 4, kWarningRed);
}

// The ground split by a fist: a dark dent with cracks running out of it.
void paintCrack(PixelCanvas& c) {
  c.fillCircle({96, 96}, 40, Paint::radial({96, 96}, 40, Color{40, 30, 24, 220}, Color{40, 30, 24, 0}));
  cracks(c, {96, 96}, 86, 7, 7, kInk);
  cracks(c, {96, 96}, 50, 3, 5, Color{70, 56, 46, 255});
}

// The ground giving way where the boss climbs out: a dark pit in a ring of heaved earth and rubble.
void paintEntry(PixelCanvas& c) {
  c.fillCircle({128, 128}, 120,
               Paint::radial({128, 128}, 120, Color{120, 96, 70, 230}, Color{120, 96, 70, 0}));
  const std::vector<Vec2> pit =
      boulder({128, 128}, 78, {1.0f, 0.9f, 1.05f, 0.92f, 1.0f, 0.88f, 1.04f, 0.95f, 1.0f, 0.9f});
  c.fillPolygon(pit, Paint::radial({128, 128}, 80, Color{10, 8, 8, 255}, Color{46, 36, 30, 255}));
  c.strokePolyline(pit, 6, Color{88, 70, 52, 255}, true);
  cracks(c, {128, 128}, 118, 6, 6, kInk);
  for (int k = 0; k < 9; ++k) {
    const float a = static_cast<float>(k) * 0.698f + 0.2f;
    const float out = 92 + 10 * static_cast<float>(k % 3);
    const Vec2 at{128 + std::cos(a) * out, 128 + std::sin(a) * out};
    c.fillPolygon(boulder(at, 11 + 2 * static_cast<float>(k % 2), {1.0f, 0.7f, 1.1f, 0.8f, 0.9f}),
                  Paint::radial(at, 14, kStoneLight, kStoneDark));
  }
}

// The ember in the boss's chest.
void paintCore(PixelCanvas& c) {
  c.fillCircle({32, 32}, 30, Paint::radial({32, 32}, 30, Color{255, 220, 140, 220}, kEmberGlow));
  c.fillPolygon(std::array<Vec2, 4>{Vec2{32, 10}, Vec2{50, 32}, Vec2{32, 54}, Vec2{14, 32}}, kEmber);
  c.strokePolyline(std::array<Vec2, 4>{Vec2{32, 10}, Vec2{50, 32}, Vec2{32, 54}, Vec2{14, 32}}, 3, kInk,
                   true);
}

float clamp01(float x) {
  return std::clamp(x, 0.0f, 1.0f);
}

// The slam lasts as long as the animators are on, 3 s: the fists rest, rise, hang, fall.
constexpr float kSlamLength = 3;
constexpr float kRiseFrom = 0.4f, kRiseTo = 2.2f, kFallFrom = 2.7f;
// The targets show from here until the fists are down.
constexpr float kTargetFrom = 1.0f, kTargetTo = 2.9f;

// How high the fists are, 0 on the ground to 1 raised.
float fistLift(float t) {
  if (t < kRiseFrom) return 0;
  if (t < kRiseTo) {
    const float u = (t - kRiseFrom) / (kRiseTo - kRiseFrom);
    return u * u * (3 - 2 * u);
  }
  if (t < kFallFrom) return 1;
  const float u = clamp01((t - kFallFrom) / (kSlamLength - kFallFrom));
  return 1 - u * u;
}

void registerMotions(Resources& r) {
  auto bossSlam = std::make_shared<AnimationController>();
  bossSlam->state("Slam", [](GameObject& boss, float time) {
    const float t = std::min(time, kSlamLength);
    // The body swells as it rears up and squats into the blow.
    const float lift = fistLift(t);
    const float s = t < kFallFrom ? 1 + 0.07f * lift : 0.95f + 0.12f * lift;
    boss.setLocalScale({s, s, 1});
    const bool warn = t >= kTargetFrom && t < kTargetTo;
    for (int anchor : {3, 4}) {
      GameObject* target = childAt(&boss, {anchor, 0});
      if (!target) continue;
      target->setActive(warn);
      const float pulse = 1 + 0.12f * std::sin(t * 14);
      target->setLocalScale({pulse, pulse, 1});
    }
  });
  r.add<AnimationController>(std::string(goled::kBossSlam), bossSlam);

  auto handsSlam = std::make_shared<AnimationController>();
  handsSlam->state("Slam", [](GameObject& hands, float time) {
    const float t = std::min(time, kSlamLength);
    const float lift = fistLift(t);
    // A raised fist trembles before it falls.
    const float tremble = t >= kRiseTo && t < kFallFrom ? 0.04f * std::sin(t * 70) : 0;
    for (int side : {0, 1}) {
      GameObject* fist = hands.child(side);
      if (!fist) continue;
      const float sign = side == 0 ? -1.0f : 1.0f;
      const float x = sign * (goled::kFistX + 0.1f * lift) + tremble;
      const float y = goled::kFistY + 1.0f * lift;
      fist->setLocalPosition({x, y, 0});
      const float s = 1 + 0.35f * lift;
      fist->setLocalScale({s, s, 1});
    }
  });
  r.add<AnimationController>(std::string(goled::kHandsSlam), handsSlam);

  auto entry = std::make_shared<AnimationController>();
  entry->state("Open", [](GameObject& pit, float t) {
    const float u = clamp01(t / 2.5f);
    const float s = 0.25f + 0.95f * u;
    pit.setLocalScale({s, s, 1});
    pit.setLocalRotation(6 * std::sin(t * 9));
    if (auto* sprite = pit.getComponent<SpriteRenderer>())
      sprite->color.a = static_cast<uint8_t>(std::lround(120 + 135 * u));
  });
  r.add<AnimationController>(std::string(goled::kEntry), entry);

  auto shake = std::make_shared<AnimationController>();
  shake->state("Shake", [](GameObject& camera, float) {
    if (auto* view = camera.getComponent<Camera>(); view && !view->shaking()) view->shake(0.22f, 0.45f);
  });
  r.add<AnimationController>(std::string(goled::kCameraShake), shake);
}

}  // namespace

void registerGoledLooks(Resources& r) {
  add(r, goled::kBossSprite, 256, 2.2f, paintBoss);
  add(r, goled::kHandSprite, 128, 0.95f, paintHand);
  add(r, goled::kArmySprite, 128, 0.72f, paintSoldier);
  add(r, goled::kWarningSprite, 128, 0.95f, paintWarning);
  add(r, goled::kSlamTargetSprite, 128, 1.25f, paintSlamTarget);
  add(r, goled::kCrackSprite, 192, 1.7f, paintCrack);
  add(r, goled::kEntrySprite, 256, 2.6f, paintEntry);
  add(r, goled::kCoreSprite, 64, 0.45f, paintCore);
  registerMotions(r);
  // A slam's crack in the ground; the fight fades its sprite out.
  r.addTemplate(std::string(goled::kCrackTemplate), [](Engine& e) {
    GameObject* crack = e.createObject(std::string(goled::kCrackTemplate));
    crack->addComponent<SpriteRenderer>(std::string(goled::kCrackSprite))->sortingOrder = 3;
    return crack;
  });
}

}  // namespace trevalon
