// One frame of a real level (the level scene of level 1, its hero and both rings with 20 knives)
// with 150 tagged enemy stand-ins circling the hero through the knives, each looking the hero up every
// frame. Against it: raw Box2D stepping the same bodies as often as the frame steps its physics.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "app/LevelShortcut.h"
#include "content/Content.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/RigidBody2D.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

constexpr int kEnemies = 150;
constexpr float kEnemyRadius = 0.3f;

float orbitRadius(int i) { return 1.0f + 3.5f * static_cast<float>(i % 15) / 15.0f; }

// Circles the hero, finding it by tag every frame as the game's movers do.
class Orbiter : public Component {
 public:
  float radius = 1;
  void update() override {
    GameObject* hero = engine().findWithTag("Player");
    auto* body = gameObject()->getComponent<RigidBody2D>();
    if (!hero || !body) return;
    const Vec2 d = gameObject()->position().xy() - hero->position().xy();
    const float len = std::max(d.length(), 0.01f);
    body->setVelocity(Vec2{-d.y, d.x} / len * 1.5f + d / len * (radius - len));
    count = engine().countWithTag("Enamy");
  }
  size_t count = 0;
};

void BM_LevelFrame(benchmark::State& state) {
  Engine engine;
  HeadlessHost host;
  registerContent(engine);
  engine.setHost(&host);
  startLevelFromHome(engine, 1);
  for (int i = 0; i < 70; ++i) engine.frame();  // past the start and the entry walk: the rings are out
  Knifes* outer = Knifes::instance.get();
  InnerKnifeGroup* inner = InnerKnifeGroup::instance.get();
  while (outer && outer->knifes.size() < 10) outer->addNewKnife();
  while (inner && inner->innerknifes.size() < 10) inner->addNewKnife();
  if (outer) outer->refreshKnifeAngles();
  if (inner) inner->refreshKnifeAngles();
  const Vec2 centre = engine.findWithTag("Player")->position().xy();
  for (int i = 0; i < kEnemies; ++i) {
    GameObject* enemy = engine.createObject("Enemy");
    enemy->setTag("Enamy");
    enemy->setLayer(9);
    const float a = static_cast<float>(i) * 2.4f;
    enemy->setPosition(centre + Vec2{std::cos(a), std::sin(a)} * orbitRadius(i));
    enemy->addComponent<RigidBody2D>()->setGravityScale(0);
    auto* area = enemy->addComponent<CircleCollider2D>();
    area->setRadius(kEnemyRadius);
    area->setIsTrigger(true);
    enemy->addComponent<Orbiter>()->radius = orbitRadius(i);
  }
  engine.physics().setLayerCollision(9, 9, false);
  engine.frame();
  const uint64_t steps0 = static_cast<uint64_t>(std::lround(engine.clock().fixedTime / Clock::kFixedStep));
  for (auto _ : state) engine.frame();
  const uint64_t steps = static_cast<uint64_t>(std::lround(engine.clock().fixedTime / Clock::kFixedStep)) - steps0;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["hero_alive"] = engine.findWithTag("Player") && engine.findWithTag("Player")->child(1)->activeSelf();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// The same bodies in a bare Box2D world, stepped 10 times out of 7 frames (1/35 s frames of 0.02 s steps).
void BM_LevelRawPhysicsPerFrame(benchmark::State& state) {
  b2World world({0, 0});
  world.SetAllowSleeping(false);
  b2BodyDef heroDef;
  heroDef.type = b2_dynamicBody;
  b2Body* hero = world.CreateBody(&heroDef);
  b2CircleShape heroShape;
  heroShape.m_radius = 0.38f;
  hero->CreateFixture(&heroShape, 1);
  std::vector<b2Body*> knives;
  for (int i = 0; i < 20; ++i) {
    b2BodyDef d;
    b2Body* k = world.CreateBody(&d);
    b2CircleShape s;
    s.m_radius = 0.16f;
    b2FixtureDef f;
    f.shape = &s;
    f.isSensor = true;
    k->CreateFixture(&f);
    knives.push_back(k);
  }
  std::vector<b2Body*> enemies;
  for (int i = 0; i < kEnemies; ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    const float a = static_cast<float>(i) * 2.4f;
    d.position = {std::cos(a) * orbitRadius(i), std::sin(a) * orbitRadius(i)};
    b2Body* e = world.CreateBody(&d);
    b2CircleShape s;
    s.m_radius = kEnemyRadius;
    b2FixtureDef f;
    f.shape = &s;
    f.isSensor = true;
    f.filter.categoryBits = 1 << 9;
    f.filter.maskBits = static_cast<uint16_t>(~(1 << 9));
    e->CreateFixture(&f);
    enemies.push_back(e);
  }
  float ring = 0;
  int frame = 0;
  for (auto _ : state) {
    const int steps = (frame++ % 7) < 3 ? 2 : 1;  // 10 steps every 7 frames
    for (int s = 0; s < steps; ++s) {
      ring += 6;
      for (int i = 0; i < 20; ++i) {
        const float a = (ring + static_cast<float>(i) * 18) * kDegToRad;
        const float r = i < 10 ? 1.0f : 0.6f;
        knives[static_cast<size_t>(i)]->SetTransform({std::cos(a) * r, std::sin(a) * r}, a);
      }
      for (size_t i = 0; i < enemies.size(); ++i) {
        const b2Vec2 p = enemies[i]->GetPosition();
        const float len = std::max(p.Length(), 0.01f);
        const float want = orbitRadius(static_cast<int>(i));
        enemies[i]->SetLinearVelocity({-p.y / len * 1.5f + p.x / len * (want - len), p.x / len * 1.5f + p.y / len * (want - len)});
      }
      world.Step(Clock::kFixedStep, 8, 3);
    }
  }
}
BENCHMARK(BM_LevelRawPhysicsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trevalon
