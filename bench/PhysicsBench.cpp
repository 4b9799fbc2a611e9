// One physics step of a level at its busiest: 300 moving enemy trigger circles (layer 9, which does
// not meet itself) around a hero whose 20 knives turn on a ring. Raw Box2D against the same world
// through the engine's physics glue (objects, rigid bodies, colliders, contact delivery).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace trevalon {
namespace {

// Two benchmarks build the same field from enemyStarts and knifeAt, then time a loop that turns
// the ring, flips the enemy velocities on every fiftieth pass and steps the physics once. The raw
// one sets the transform of each knife body itself, while the other rotates a single parent object
// and leaves the knives to follow. Callbacks add to running totals, which are divided by the
// number of steps after the loop. A change to the field, the turn or the flip must reach both
// loops, or their times no longer compare.
constexpr int kEnemies = 300;
constexpr int kKnives = 20;
constexpr float kEnemyRadius = 0.3f;
constexpr float kKnifeRadius = 0.15f;
constexpr float kRingRadius = 0.8f;
constexpr float kTurnPerStep = 300 * Clock::kFixedStep;  // degrees: a ring turning at 300 degrees/s
// Sensors get no push from contacts, so an enemy runs back along its own line after each flip and
// never drifts more than 49 steps from its start.
constexpr int kReversePeriod = 50;  // steps between velocity flips: enemies stay in the field
constexpr int kEnemyLayer = 9;

struct EnemyStart {
  Vec2 position, velocity;
};

// The same field for both worlds; about a tenth of the enemies start on the knives' circle.
std::vector<EnemyStart> enemyStarts() {
  // The fixed seed gives both benchmarks, and repeated runs of one build, the same field.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-4, 4), y(-7, 7), v(-1, 1), ring(0, 360);
  std::vector<EnemyStart> starts;
  for (int i = 0; i < kEnemies; ++i) {
    // Braces evaluate from left to right, so x is drawn before y; the order of draws decides the
    // whole field.
    Vec2 p{x(rng), y(rng)};
    // Indices 0, 10, up to 290 are moved, which makes 30 of the 300.
    if (i % 10 == 0) {
      const float a = ring(rng) * kDegToRad;
      p = {kRingRadius * std::cos(a), kRingRadius * std::sin(a)};
    }
    starts.push_back({p, {v(rng), v(rng)}});
  }
  return starts;
}

// Knives sit 360 / 20 = 18 degrees apart, so with the ring at 0 knife 5 is at 90 degrees, about
// (0, 0.8).
Vec2 knifeAt(int i, float ringDegrees) {
  const float a = (ringDegrees + i * 360.0f / kKnives) * kDegToRad;
  return {kRingRadius * std::cos(a), kRingRadius * std::sin(a)};
}

// --- raw Box2D -----------------------------------------------------------------------------------

struct CountingListener : b2ContactListener {
  void BeginContact(b2Contact*) override { ++begins; }
  void EndContact(b2Contact*) override { ++ends; }
  int64_t begins = 0, ends = 0;
};

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
  b2World world({0, 0});
  world.SetAllowSleeping(false);  // as the glue: nothing sleeps
  CountingListener listener;
  world.SetContactListener(&listener);

  // CreateFixture clones the shape, so one shape and one definition serve all the enemies.
  b2CircleShape enemyShape;
  enemyShape.m_radius = kEnemyRadius;
  b2FixtureDef enemyFixture;
  enemyFixture.shape = &enemyShape;
  enemyFixture.isSensor = true;
  // Box2D needs each side's mask to accept the other's category. Two enemies give 0x2 & 0x1 = 0
  // and are skipped; a knife keeps the default category 0x1 and full mask, so it meets enemies.
  enemyFixture.filter.categoryBits = 0x2;
  enemyFixture.filter.maskBits = 0x1;  // enemies pass through each other
  std::vector<b2Body*> enemies;
  for (const EnemyStart& s : enemyStarts()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.position.Set(s.position.x, s.position.y);
    def.linearVelocity.Set(s.velocity.x, s.velocity.y);
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&enemyFixture);
    enemies.push_back(body);
  }

  b2CircleShape knifeShape;
  knifeShape.m_radius = kKnifeRadius;
  b2FixtureDef knifeFixture;
  knifeFixture.shape = &knifeShape;
  knifeFixture.isSensor = true;
  std::vector<b2Body*> knives;
  for (int i = 0; i < kKnives; ++i) {
    // The default type is a static body, and static bodies make no contacts with each other, so
    // knives meet only enemies.
    b2BodyDef def;
    const Vec2 p = knifeAt(i, 0);
    def.position.Set(p.x, p.y);
    b2Body* body = world.CreateBody(&def);
    body->CreateFixture(&knifeFixture);
    knives.push_back(body);
  }

  float ring = 0;
  int step = 0;
  for (auto _ : state) {
    ring += kTurnPerStep;
    for (int i = 0; i < kKnives; ++i) {
      const Vec2 p = knifeAt(i, ring);
      knives[i]->SetTransform({p.x, p.y}, (ring + i * 360.0f / kKnives) * kDegToRad);
    }
    if (++step % kReversePeriod == 0)
      for (b2Body* e : enemies) e->SetLinearVelocity(-e->GetLinearVelocity());
    world.Step(Clock::kFixedStep, 8, 3);
  }
  state.counters["begins/step"] = benchmark::Counter(static_cast<double>(listener.begins) / step);
}
BENCHMARK(BM_PhysicsStepRawBox2D);

// --- through the glue ----------------------------------------------------------------------------

struct ContactCounts {
  int64_t enters = 0, stays = 0, exits = 0;
};

class CountingReceiver : public Component {
 public:
  explicit CountingReceiver(ContactCounts* counts) : counts_(counts) {}
  void onTriggerEnter2D(Collider2D&) override { ++counts_->enters; }
  void onTriggerStay2D(Collider2D&) override { ++counts_->stays; }
  void onTriggerExit2D(Collider2D&) override { ++counts_->exits; }

 private:
  ContactCounts* counts_;
};

void BM_PhysicsStepThroughGlue(benchmark::State& state) {
  // Declared before the engine so that it is destroyed after it: the receivers hold a plain
  // pointer to it.
  ContactCounts counts;
  Engine engine;
  GameObject* ring = nullptr;
  std::vector<RigidBody2D*> enemies;
  // The builder captures locals by reference and fills ring and enemies, so it must have run
  // before the timed loop uses them.
  engine.scenes().add({1, "Bench", [&](Engine& e) {
                         // Does the work of the mask bits in the raw world.
                         e.physics().setLayerCollision(kEnemyLayer, kEnemyLayer, false);
                         for (const EnemyStart& s : enemyStarts()) {
                           GameObject* enemy = e.createObject("enemy");
                           enemy->setLayer(kEnemyLayer);
                           enemy->setPosition(s.position);
                           auto* rb = enemy->addComponent<RigidBody2D>();
                           rb->setGravityScale(0);
                           rb->setVelocity(s.velocity);
                           auto* c = enemy->addComponent<CircleCollider2D>();
                           c->setRadius(kEnemyRadius);
                           c->setIsTrigger(true);
                           enemy->addComponent<CountingReceiver>(&counts);
                           enemies.push_back(rb);
                         }
                         GameObject* hero = e.createObject("hero");
                         ring = e.createObject("ring", hero);
                         for (int i = 0; i < kKnives; ++i) {
                           GameObject* knife = e.createObject("knife", ring);
                           knife->setLocalPosition(knifeAt(i, 0));
                           knife->setLocalRotation(i * 360.0f / kKnives);
                           auto* c = knife->addComponent<CircleCollider2D>();
                           c->setRadius(kKnifeRadius);
                           c->setIsTrigger(true);
                           knife->addComponent<CountingReceiver>(&counts);
                         }
                       }});
  engine.loadScene(1);
  engine.frame();

  float turn = 0;
  int step = 0;
  for (auto _ : state) {
    turn += kTurnPerStep;
    ring->setLocalRotation(turn);
    if (++step % kReversePeriod == 0)
      for (RigidBody2D* rb : enemies) rb->setVelocity(Vec2{} - rb->velocity());
    // Steps the physics directly, which keeps the rest of an engine frame out of the timing.
    engine.physics().step(Clock::kFixedStep);
  }
  // Enemies and knives both carry a receiver on the same totals, so a contact delivered to both
  // sides adds two here, against one in the raw begins count.
  state.counters["enters/step"] = benchmark::Counter(static_cast<double>(counts.enters) / step);
  state.counters["stays/step"] = benchmark::Counter(static_cast<double>(counts.stays) / step);
}
BENCHMARK(BM_PhysicsStepThroughGlue);

}  // namespace
}  // namespace trevalon
