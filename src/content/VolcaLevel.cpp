#include "content/VolcaLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "bosses/SpawnVolcaBoss.h"
#include "bosses/VolcaMovement.h"
#include "bosses/lightsaberVolca.h"
#include "content/EnemyTemplates.h"
#include "content/HealthNumber.h"
#include "content/Sprites.h"
#include "content/WorldBuilder.h"
#include "effects/DropShadow.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/LineRenderer.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "waves/VolcaArmySpawn.h"

namespace trevalon {

namespace {

using namespace content;

constexpr Color kInk{25, 22, 35, 255};
constexpr Color kLava{255, 120, 30, 255};
constexpr Color kEmber{255, 230, 150, 255};
constexpr Color kRock{70, 52, 48, 255};

constexpr const char* kBossTemplate = "Bosses/VolcaBoss";
constexpr const char* kEntryMotion = "Animation/VolcaEntry";

constexpr int kBossLayer = 10;
constexpr int kBossOrder = 15;  // its shadow goes one below
constexpr int kBeamOrder = 26;
constexpr int kWarningOrder = 24;

// The two beams stand out from the boss's sides, square to the way it walks, and reach past most of
// the field's width from wherever it stands; a volley turns the boss a full circle.
constexpr float kBeamFrom = 0.75f;
constexpr float kBeamTo = 3.6f;
constexpr float kBeamHalfWidth = 0.14f;  // what kills, a shade inside the drawn beam

Vec2 around(Vec2 centre, float degrees, float radius) {
  const float a = degrees * kDegToRad;
  return {centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius};
}

void registerPictures(Resources& r) {
  // The boss from above: a hunched mound of black rock split by glowing lava, two horns, a crater on
  // its back and a lava mouth on the side it walks towards (the picture's bottom).
  addSprite(r, "VolcaBoss", 192, 192, {1.7f, 1.7f}, [](PixelCanvas& c) {
    const Vec2 centre{96, 96};
    std::vector<Vec2> rock;
    for (int i = 0; i < 14; ++i) {
      const float radius = (i % 2 == 0) ? 88.0f : 78.0f;
      rock.push_back(around(centre, static_cast<float>(i) * 360.0f / 14 + 6, radius));
    }
    c.fillPolygon(rock, Paint::radial({80, 70}, 110, Color{120, 90, 80, 255}, kRock));
    c.strokePolyline(rock, 5, kInk, true);
    for (const auto& [from, to] :
         {std::pair{Vec2{50, 60}, Vec2{96, 96}}, std::pair{Vec2{150, 70}, Vec2{96, 96}},
          std::pair{Vec2{60, 150}, Vec2{96, 96}}, std::pair{Vec2{140, 146}, Vec2{96, 96}}}) {
      c.strokePolyline(std::array<Vec2, 3>{from, (from + to) * 0.5f + Vec2{6, -6}, to}, 6, kLava);
    }
    c.fillCircle(centre, 30, Paint::radial(centre, 30, kEmber, kLava));
    c.strokeCircle(centre, 30, 4, kInk);
    for (float x : {40.0f, 152.0f}) {
      const float tip = x < 96 ? 6 : 186;
      c.fillPolygon(std::array<Vec2, 3>{Vec2{x, 70}, Vec2{tip, 30}, Vec2{x, 100}}, Color{230, 220, 200, 255});
      c.strokePolyline(std::array<Vec2, 3>{Vec2{x, 70}, Vec2{tip, 30}, Vec2{x, 100}}, 3, kInk);
    }
    c.fillRoundedRect({64, 150}, {128, 176}, 10, Paint::linear({96, 150}, kEmber, {96, 176}, kLava));
    c.strokeRoundedRect({64, 150}, {128, 176}, 10, 4, kInk);
    for (float x : {74.0f, 110.0f}) c.fillCircle({x, 134}, 9, kEmber);
  });
  // Volca's army: lava imps, a glowing drop of magma in a crust of rock.
  addSprite(r, "VolcaArmy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    c.fillPolygon(std::array<Vec2, 8>{Vec2{64, 4}, Vec2{96, 24}, Vec2{118, 64}, Vec2{104, 108}, Vec2{64, 124},
                                      Vec2{24, 108}, Vec2{10, 64}, Vec2{32, 24}},
                  Paint::radial({54, 50}, 80, Color{255, 190, 90, 255}, Color{200, 60, 20, 255}));
    c.strokePolyline(std::array<Vec2, 8>{Vec2{64, 4}, Vec2{96, 24}, Vec2{118, 64}, Vec2{104, 108},
                                         Vec2{64, 124}, Vec2{24, 108}, Vec2{10, 64}, Vec2{32, 24}},
                     5, kRock, true);
    c.fillCircle({46, 62}, 10, kInk);
    c.fillCircle({82, 62}, 10, kInk);
    c.fillCircle({48, 60}, 4, kEmber);
    c.fillCircle({84, 60}, 4, kEmber);
    c.strokePolyline(std::array<Vec2, 4>{Vec2{40, 96}, Vec2{54, 88}, Vec2{74, 96}, Vec2{88, 88}}, 5, kInk);
  });
}

void registerMotions(Resources& r) {
  // The boss heaves itself up out of the lava: it grows from a smouldering lump to its full size.
  constexpr float kRise = 0.9f;
  auto entry = std::make_shared<AnimationController>();
  entry->state("Rise", [](GameObject& boss, float t) {
    const float share = std::min(t / kRise, 1.0f);
    const float s = 0.3f + 0.7f * share * (2 - share);
    boss.setLocalScale({s, s, 1});
    if (auto* sprite = boss.getComponent<SpriteRenderer>())
      sprite->color = mix(Color{90, 30, 20, 255}, Color{255, 255, 255, 255}, share);
  });
  r.add<AnimationController>(kEntryMotion, entry);
}

// One half of a beam: a line whose far end slides out along the beam and back.
void saber(Engine& e, GameObject* holder, Color color, float width, int order) {
  GameObject* from = e.createObject("From", holder);
  from->setLocalPosition({kBeamFrom, 0, 0});
  GameObject* to = e.createObject("To", holder);
  to->setLocalPosition({kBeamTo, 0, 0});
  auto* line = holder->addComponent<LineRenderer>();
  line->width = width;
  line->setColor(color);
  line->sortingOrder = order;
  auto* beam = holder->addComponent<lightsaberVolca>();
  beam->startPos = from;
  beam->endPos = to;
}

// A beam along the boss's local x, turned by `degrees`: the wide glow on the beam object with its
// collider, the hot core on its first child.
void beam(Engine& e, GameObject* laser, const char* name, float degrees) {
  GameObject* b = e.createObject(name, laser);
  b->setTag("VolcaLaser");
  b->setLayer(kBossLayer);
  b->setLocalRotation(degrees);
  GameObject* core = e.createObject("Core", b);
  saber(e, core, kEmber, 0.16f, kBeamOrder + 1);
  saber(e, b, {255, 110, 30, 190}, 0.42f, kBeamOrder);
  auto* area = b->addComponent<PolygonCollider2D>();
  area->setPoints({{kBeamFrom, -kBeamHalfWidth},
                   {kBeamTo, -kBeamHalfWidth},
                   {kBeamTo, kBeamHalfWidth},
                   {kBeamFrom, kBeamHalfWidth}});
  area->setIsTrigger(true);
}

void mark(Engine& e, GameObject* warning, float degrees) {
  GameObject* m = e.createObject("VolcaBeamWarning", warning);
  m->setTag("AttackWarning");
  m->setLocalRotation(degrees);
  auto* dashes = m->addComponent<LineRenderer>();
  dashes->useWorldSpace = false;
  dashes->positions = {{kBeamFrom, 0, 0}, {kBeamTo, 0, 0}};
  dashes->width = 0.2f;
  dashes->setColor({255, 170, 90, 150});
  dashes->dashLength = 0.3f;
  dashes->sortingOrder = kWarningOrder;
}

// Children by index: the health, the beams (one collider each), the volley's marks, its glow.
GameObject* volcaBoss(Engine& e) {
  GameObject* boss = spriteObject(e, "VolcaBoss", nullptr, "VolcaBoss", kBossOrder);
  boss->setTag("VolcaBoss");
  boss->setLayer(kBossLayer);
  addHealthNumber(e, boss, spriteTop(e, "VolcaBoss"));
  GameObject* laser = e.createObject("VolcaBeams", boss);
  beam(e, laser, "VolcaBeamRight", 0);
  beam(e, laser, "VolcaBeamLeft", 180);
  GameObject* warning = e.createObject("VolcaWarning", boss);
  for (float degrees : {0.0f, 180.0f}) mark(e, warning, degrees);
  warning->setActive(false);
  GameObject* glow = spriteObject(e, "VolcaGlow", boss, "Glow", kBossOrder - 2, {255, 120, 30, 200});
  glow->setLocalScale({2.6f, 2.6f, 1});
  glow->setActive(false);

  // Dynamic without gravity: knives (and the hero) are only told of contacts with moving bodies.
  boss->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* area = boss->addComponent<CircleCollider2D>();
  area->setRadius(0.7f);
  area->setIsTrigger(true);
  boss->addComponent<Animator>()->loadController(kEntryMotion);
  boss->addComponent<DropShadow>()->setEnabled(false);
  auto* move = boss->addComponent<VolcaMovement>();
  move->Laser = laser;
  move->volleyWarning = warning;
  move->volleyGlow = glow;
  move->setEnabled(false);
  return boss;
}

}  // namespace

void registerVolcaContent(Resources& resources) {
  registerPictures(resources);
  registerMotions(resources);
  resources.addTemplate(kBossTemplate, volcaBoss);
}

std::string volcaContentError(const Resources& resources, const LevelRow& row) {
  if (!row.volcaBoss) return {};
  for (const std::string& path :
       {std::string(kBossTemplate), enemy::templatePath(row.volcaWave->ArmyPrefeb)}) {
    if (!resources.findTemplate(path))
      return fmt::format("level {}: the Volca fight needs the template \"{}\"", row.level, path);
  }
  if (!resources.find<AnimationController>(kEntryMotion))
    return fmt::format("level {}: the Volca fight needs the animation \"{}\"", row.level, kEntryMotion);
  return {};
}

void buildVolcaFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  if (!row.volcaBoss) return;
  const VolcaWave& wave = *row.volcaWave;
  const Template* armyRecipe = e.resources().findTemplate(enemy::templatePath(wave.ArmyPrefeb));
  const Template* bossRecipe = e.resources().findTemplate(kBossTemplate);
  if (!armyRecipe || !bossRecipe) return;  // refused when the content was loaded
  GameObject* point = spawnPoint(e, "VolcaSpawnPoint", wave.spawnPoint);
  point->setTag("EnemyCreatePoint");  // the hit resolution finds the army's spawner by it
  auto* army = point->addComponent<VolcaArmySpawn>();
  army->ArmyPrefeb = walkingAt(*armyRecipe, wave.speed);
  army->volcaArmyWayPoints = pathObject(e, "VolcaArmyWayPoints", wave.volcaArmyWayPoints);
  army->randomHardness = wave.randomHardness;
  army->numOfenemy = wave.numOfenemy;
  army->timeCounter = wave.timeCounter;
  handVictory(*army, e, scene);

  const VolcaFight& fight = *row.volcaBoss;
  auto* spawner = spawnPoint(e, "VolcaBossSpawnPoint", fight.spawnPoint)->addComponent<SpawnVolcaBoss>();
  spawner->volcaBossPrefab = *bossRecipe;
  spawner->volcaWayPoints = pathObject(e, "VolcaWayPoints", fight.volcaWayPoints);
  spawner->bossHardness = fight.bossHardness;
}

}  // namespace trevalon
