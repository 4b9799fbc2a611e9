#include "content/HomeEffects.h"

#include <cmath>

#include "content/WorldBuilder.h"
#include "effects/Ball.h"
#include "effects/Main.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

namespace {

using namespace content;

constexpr Vec2 kFigure{0, 0.15f};  // where the hero figure stands
constexpr int kRays = 8;           // between the figure's eight knives
constexpr float kRayFrom = 1.7f;   // just past the knives' tips
constexpr float kRayTo = 2.35f;
constexpr Color kRayColor{255, 214, 120, 170};

// The spark's box round the figure: below the subtitle, above the offline meter's caption.
constexpr float kBoxLeft = -2.5f, kBoxRight = 2.5f, kBoxBottom = -1.35f, kBoxTop = 2.1f;
constexpr float kWall = 0.4f;  // thickness of each side

void buildRays(Engine& e) {
  GameObject* rays = e.createObject("HomeRays");
  auto* lights = rays->addComponent<Main>();
  for (int i = 0; i < kRays; ++i) {
    const float a = (22.5f + 45.0f * float(i)) * kDegToRad;
    const Vec2 along{std::cos(a), std::sin(a)};
    GameObject* ray = e.createObject("Ray", rays);
    auto* line = ray->addComponent<LineRenderer>();
    line->positions = {Vec3(kFigure + along * kRayFrom), Vec3(kFigure + along * kRayTo)};
    line->width = 0.07f;
    line->startColor = kRayColor;
    line->endColor = {kRayColor.r, kRayColor.g, kRayColor.b, 0};
    line->sortingOrder = 5;   // behind the figure's glow
    line->setEnabled(false);  // until the music is loud enough
    lights->rends.push_back(line);
  }
}

void buildSpark(Engine& e) {
  GameObject* box = e.createObject("SparkBox");
  const struct {
    Vec2 centre, size;
  } walls[] = {
      {{kBoxLeft - kWall / 2, (kBoxBottom + kBoxTop) / 2}, {kWall, kBoxTop - kBoxBottom + 2 * kWall}},
      {{kBoxRight + kWall / 2, (kBoxBottom + kBoxTop) / 2}, {kWall, kBoxTop - kBoxBottom + 2 * kWall}},
      {{(kBoxLeft + kBoxRight) / 2, kBoxBottom - kWall / 2}, {kBoxRight - kBoxLeft, kWall}},
      {{(kBoxLeft + kBoxRight) / 2, kBoxTop + kWall / 2}, {kBoxRight - kBoxLeft, kWall}},
  };
  for (const auto& w : walls) {
    GameObject* wall = e.createObject("SparkWall", box);
    wall->setPosition(Vec3(w.centre));
    wall->addComponent<BoxCollider2D>()->setSize(w.size);
  }

  GameObject* spark = spriteObject(e, "Spark", nullptr, "Glow", 4, {255, 230, 150, 200});
  spark->setPosition({1.1f, 1.4f, 0});
  spark->setLocalScale({0.3f, 0.3f, 1});
  // Placed by its mover, never pushed: a frozen dynamic body still meets the walls.
  auto* body = spark->addComponent<RigidBody2D>();
  body->setGravityScale(0);
  body->setConstraints(BodyConstraints::FreezeAll);
  spark->addComponent<CircleCollider2D>()->setRadius(0.3f);
  auto* ball = spark->addComponent<Ball>();
  ball->direction = {0.6f, -0.8f, 0};
  ball->speed = 0.8f;
}

}  // namespace

void buildHomeEffects(Engine& e) {
  buildRays(e);
  buildSpark(e);
}

}  // namespace trevalon
