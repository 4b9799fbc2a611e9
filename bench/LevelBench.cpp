// One frame of a real level (the level scene of level 1, its hero and both rings with 20 knives)
// with 150 tagged enemy stand-ins circling the hero through the knives, each looking the hero up every
// frame. Against it: raw Box2D stepping the same bodies as often as the frame steps its physics.
//
// Then the busiest level of the level table, and each boss fight, played by its own waves against a
// hero who holds still, measured around the frame where the most enemies are on the field; against
// it, a bare Box2D world holding the bodies of that frame, moved as the frame moves them.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/LevelShortcut.h"
#include "bosses/bossInfoScript.h"
#include "content/Content.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/RigidBody2D.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

constexpr int kEnemies = 150;
constexpr float kEnemyRadius = 0.3f;

float orbitRadius(int i) {
  return 1.0f + 3.5f * static_cast<float>(i % 15) / 15.0f;
}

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
  const uint64_t steps =
      static_cast<uint64_t>(std::lround(engine.clock().fixedTime / Clock::kFixedStep)) - steps0;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
  state.counters["hero_alive"] =
      engine.findWithTag("Player") && engine.findWithTag("Player")->child(1)->activeSelf();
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
        enemies[i]->SetLinearVelocity(
            {-p.y / len * 1.5f + p.x / len * (want - len), p.x / len * 1.5f + p.y / len * (want - len)});
      }
      world.Step(Clock::kFixedStep, 8, 3);
    }
  }
}
BENCHMARK(BM_LevelRawPhysicsPerFrame)->Unit(benchmark::kMicrosecond);

// --- the busiest level of the table ------------------------------------------------------------

// Everything that fights the hero, by the tags the waves and bosses give it.
constexpr std::array<std::string_view, 22> kFoeTags = {
    "Enamy",      "SpeedoEnemy", "SpeedoEnemy2",    "RandomMoveEnemy", "KataEnemy",   "SooterArmy",
    "SandArmy",   "DarcshoArmy", "NightMastorArmy", "GoledArmy",       "VolcaArmy",   "MeltorArmy",
    "BonusEnemy", "PowerEnemy",  "SooterBoss",      "SandMonster",     "DarcshoBoss", "NightMastor",
    "GoledBoss",  "VolcaBoss",   "MeltorBoss",      "ElectrocBoss"};

size_t foesOnField(const Engine& engine) {
  size_t n = 0;
  for (std::string_view tag : kFoeTags) n += engine.countWithTag(tag);
  return n;
}

constexpr int kScanFrames = 35 * 120;  // two minutes of play a level
constexpr int kWindowFrames = 35;      // one second of play, centred on the peak

// The hero's body on a layer that meets nothing: nothing can kill a hero who holds still, so every
// wave of the level comes out while the knives go on cutting.
constexpr int kUntouchableLayer = 31;

// A level scene started as the home screen starts it, run headless with no finger on the screen.
struct LevelUnderTest {
  Engine engine;
  HeadlessHost host;
  bool started = false;
  explicit LevelUnderTest(int level) {
    registerContent(engine);
    engine.setHost(&host);
    started = startLevelFromHome(engine, level).empty();
    for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer)
      engine.physics().setLayerCollision(kUntouchableLayer, layer, false);
  }
  void frame() {
    engine.frame();
    GameObject* hero = engine.findWithTag("Player");
    if (hero && hero->layer() != kUntouchableLayer) hero->setLayer(kUntouchableLayer);
    // A boss's panel is put away at once, as a player presses its continue button, so that the
    // fight goes on at full speed.
    if (GameObject* panel = engine.find("BossInfoPanel"))
      if (auto* info = panel->getComponent<bossInfoScript>()) info->onClkOfContinueBtn();
  }
  bool won() const { return engine.find("VictoryPanel") != nullptr; }
};

struct LevelPeak {
  int level = 0;
  size_t foes = 0;
  int frame = 0;  // frames run when the count first reached its peak
};

// The frame of `level` with the most foes on the field at once, within its first two minutes.
LevelPeak peakOf(int level) {
  LevelPeak best;
  LevelUnderTest run(level);
  if (!run.started) return best;
  for (int frame = 1; frame <= kScanFrames && !run.won(); ++frame) {
    run.frame();
    const size_t foes = foesOnField(run.engine);
    if (foes > best.foes) best = {level, foes, frame};
  }
  return best;
}

// Plays every level of the table and keeps the one with the most foes on the field at once.
const LevelPeak& busiestLevel() {
  static const LevelPeak peak = [] {
    LevelPeak best;
    for (int level = 1; level <= 48; ++level) {
      const LevelPeak p = peakOf(level);
      if (p.foes > best.foes) best = p;
    }
    return best;
  }();
  return peak;
}

// The boss fights, each at its own peak: the boss, its parts, its attacks and its army at their fullest.
constexpr int kBossLevels[] = {18, 24, 30, 36, 42, 48};
const LevelPeak& bossLevelPeak(int level) {
  static std::map<int, LevelPeak> peaks;
  auto it = peaks.find(level);
  if (it == peaks.end()) it = peaks.emplace(level, peakOf(level)).first;
  return it->second;
}

// One benchmark a boss fight, named by its level.
void forEachBossLevel(benchmark::internal::Benchmark* b) {
  for (int level : kBossLevels) b->Arg(level);
}

// Runs `level` to the start of the window around its peak.
std::unique_ptr<LevelUnderTest> levelAtWindow(const LevelPeak& peak) {
  auto run = std::make_unique<LevelUnderTest>(peak.level);
  for (int frame = 1; frame <= std::max(1, peak.frame - kWindowFrames / 2); ++frame) run->frame();
  return run;
}

void peakFrame(benchmark::State& state, const LevelPeak& peak) {
  if (peak.level == 0) {
    state.SkipWithError("no enemy comes in this level");
    return;
  }
  auto run = levelAtWindow(peak);
  Engine& engine = run->engine;
  const double steps0 = engine.clock().fixedTime;
  size_t foes = 0, bodies = 0;
  for (auto _ : state) {
    run->frame();
    state.PauseTiming();
    foes += foesOnField(engine);
    bodies += engine.physics().bodyCount();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["level"] = peak.level;
  state.counters["peak_foes"] = static_cast<double>(peak.foes);
  state.counters["foes"] = static_cast<double>(foes) / frames;
  state.counters["bodies"] = static_cast<double>(bodies) / frames;
  state.counters["steps_per_frame"] = (engine.clock().fixedTime - steps0) / Clock::kFixedStep / frames;
  GameObject* hero = engine.findWithTag("Player");
  state.counters["hero_in_play"] = hero && hero->child(1) && hero->child(1)->activeSelf();
}
void BM_BusiestLevelFrame(benchmark::State& state) {
  peakFrame(state, busiestLevel());
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kWindowFrames)->Repetitions(5);

void BM_BossLevelFrame(benchmark::State& state) {
  peakFrame(state, bossLevelPeak(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BossLevelFrame)
    ->Apply(forEachBossLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kWindowFrames)
    ->Repetitions(5);

// One body of the peak frame, as the bare world gets it.
struct CapturedBody {
  b2BodyType type = b2_staticBody;
  Vec2 position;
  float angle = 0;  // radians
  float gravityScale = 1;
  std::vector<ColliderPiece> pieces;
  std::vector<bool> sensors;  // by piece
  std::vector<int> layers;    // by piece
  // How the frame moves it: a body by its velocity each step; a static body follows its parent,
  // which drifts by `parentVelocity` and turns by `parentSpin` radians a second about its centre.
  Vec2 velocity;
  Vec2 parentCentre, parentVelocity;
  float parentSpin = 0;
};

float turnBetween(float fromDegrees, float toDegrees) {
  float d = std::fmod(toDegrees - fromDegrees, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d * kDegToRad;
}

// Every body of the scene with its shapes, and its motion over the last frame (`before` holds
// each object's world position and rotation one frame earlier).
struct PoseBefore {
  const GameObject* object;
  Vec2 position;
  float rotation;
};

void collectPoses(const GameObject& o, std::vector<PoseBefore>& out) {
  out.push_back({&o, o.position().xy(), o.rotation()});
  for (const GameObject* c : o.children()) collectPoses(*c, out);
}

const PoseBefore* poseOf(const std::vector<PoseBefore>& poses, const GameObject* o) {
  for (const auto& p : poses)
    if (p.object == o) return &p;
  return nullptr;
}

void captureBodies(const GameObject& o, const std::vector<PoseBefore>& before, float frameTime,
                   std::vector<CapturedBody>& out) {
  if (!o.activeInHierarchy()) return;
  CapturedBody body;
  for (Collider2D* c : o.getComponents<Collider2D>()) {
    if (!c->enabled()) continue;
    std::vector<ColliderPiece> pieces;
    c->outline(o.lossyScale().xy(), pieces);
    for (auto& piece : pieces) {
      body.pieces.push_back(std::move(piece));
      body.sensors.push_back(c->isTrigger());
      body.layers.push_back(o.layer());
    }
  }
  auto* rb = o.getComponent<RigidBody2D>();
  if (!body.pieces.empty() || (rb && rb->enabled())) {
    body.position = o.position().xy();
    body.angle = o.rotation() * kDegToRad;
    const PoseBefore* was = poseOf(before, &o);
    if (rb && rb->enabled() && rb->bodyType() != BodyType::Static) {
      body.type = rb->bodyType() == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
      body.gravityScale = rb->gravityScale();
      if (was) body.velocity = (body.position - was->position) / frameTime;
    } else if (const GameObject* parent = o.parent()) {
      const PoseBefore* parentWas = poseOf(before, parent);
      body.parentCentre = parent->position().xy();
      if (parentWas) {
        body.parentVelocity = (body.parentCentre - parentWas->position) / frameTime;
        body.parentSpin = turnBetween(parentWas->rotation, parent->rotation()) / frameTime;
      }
    }
    out.push_back(std::move(body));
  }
  for (const GameObject* c : o.children()) captureBodies(*c, before, frameTime, out);
}

// The engine's layer matrix, consulted as the engine's own filter does.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld& physics) {
    for (int a = 0; a < PhysicsWorld::kLayerCount; ++a)
      for (int b = 0; b < PhysicsWorld::kLayerCount; ++b) collide_[a][b] = physics.layersCollide(a, b);
  }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return collide_[a->GetUserData().pointer][b->GetUserData().pointer];
  }

 private:
  bool collide_[PhysicsWorld::kLayerCount][PhysicsWorld::kLayerCount]{};
};

void peakRawPhysics(benchmark::State& state, const LevelPeak& peak) {
  if (peak.level == 0) {
    state.SkipWithError("no enemy comes in this level");
    return;
  }
  // The peak frame, with each object's pose one frame before it.
  auto run = std::make_unique<LevelUnderTest>(peak.level);
  for (int frame = 1; frame < peak.frame; ++frame) run->frame();
  std::vector<PoseBefore> before;
  for (const GameObject* root : run->engine.roots()) collectPoses(*root, before);
  run->frame();
  std::vector<CapturedBody> captured;
  for (const GameObject* root : run->engine.roots())
    captureBodies(*root, before, Clock::kHeadlessFrameTime, captured);

  b2World world(b2Vec2(PhysicsWorld::kGravity.x, PhysicsWorld::kGravity.y));
  world.SetAllowSleeping(false);
  LayerFilter filter(run->engine.physics());
  world.SetContactFilter(&filter);
  std::vector<b2Body*> bodies;
  for (const CapturedBody& c : captured) {
    b2BodyDef def;
    def.type = c.type;
    def.position = {c.position.x, c.position.y};
    def.angle = c.angle;
    def.gravityScale = c.gravityScale;
    b2Body* body = world.CreateBody(&def);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      const ColliderPiece& piece = c.pieces[i];
      b2CircleShape circle;
      b2PolygonShape polygon;
      b2FixtureDef f;
      if (piece.circle) {
        circle.m_p = {piece.center.x, piece.center.y};
        circle.m_radius = piece.radius;
        f.shape = &circle;
      } else {
        std::vector<b2Vec2> points;
        for (Vec2 p : piece.points) points.push_back({p.x, p.y});
        polygon.Set(points.data(), static_cast<int32>(points.size()));
        polygon.m_radius = piece.radius;
        f.shape = &polygon;
      }
      f.density = 1;
      f.isSensor = c.sensors[i];
      f.userData.pointer = static_cast<uintptr_t>(std::clamp(c.layers[i], 0, PhysicsWorld::kLayerCount - 1));
      body->CreateFixture(&f);
    }
    bodies.push_back(body);
  }
  const double stepsPerFrame = static_cast<double>(Clock::kHeadlessFrameTime) / Clock::kFixedStep;
  double stepsOwed = 0;
  for (auto _ : state) {
    stepsOwed += stepsPerFrame;
    for (; stepsOwed >= 1; stepsOwed -= 1) {
      for (size_t i = 0; i < bodies.size(); ++i) {
        CapturedBody& c = captured[i];
        b2Body* body = bodies[i];
        if (c.type != b2_staticBody) {
          body->SetLinearVelocity({c.velocity.x, c.velocity.y});
        } else if (c.parentSpin != 0 || c.parentVelocity.x != 0 || c.parentVelocity.y != 0) {
          // Turn about the parent and drift with it, as a knife on its ring does.
          const float turn = c.parentSpin * Clock::kFixedStep;
          const Vec2 from = c.position - c.parentCentre;
          c.parentCentre = c.parentCentre + c.parentVelocity * Clock::kFixedStep;
          c.position = c.parentCentre + Vec2{from.x * std::cos(turn) - from.y * std::sin(turn),
                                             from.x * std::sin(turn) + from.y * std::cos(turn)};
          c.angle += turn;
          body->SetTransform({c.position.x, c.position.y}, c.angle);
        }
      }
      world.Step(Clock::kFixedStep, 8, 3);
    }
  }
  state.counters["level"] = peak.level;
  state.counters["bodies"] = static_cast<double>(bodies.size());
  state.counters["moving"] =
      static_cast<double>(std::count_if(captured.begin(), captured.end(), [](const CapturedBody& c) {
        return c.type != b2_staticBody || c.parentSpin != 0;
      }));
}
void BM_BusiestLevelRawPhysics(benchmark::State& state) {
  peakRawPhysics(state, busiestLevel());
}
BENCHMARK(BM_BusiestLevelRawPhysics)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kWindowFrames)
    ->Repetitions(5);

void BM_BossLevelRawPhysics(benchmark::State& state) {
  peakRawPhysics(state, bossLevelPeak(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BossLevelRawPhysics)
    ->Apply(forEachBossLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kWindowFrames)
    ->Repetitions(5);

}  // namespace
}  // namespace trevalon
