#include "content/ElectrocLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "bosses/Electric.h"
#include "bosses/ElectrocBoss.h"
#include "bosses/ElectrocMove.h"
#include "content/EnemyTemplates.h"
#include "content/HealthNumber.h"
#include "content/Sprites.h"
#include "content/WorldBuilder.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/LineRenderer.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"

namespace trevalon {

namespace {

using namespace content;

constexpr Color kInk{25, 22, 35, 255};
constexpr Color kSpark{230, 250, 255, 255};
constexpr Color kBolt{110, 190, 255, 235};
constexpr Color kGlow{90, 170, 255, 70};
constexpr Color kWarning{140, 225, 255, 150};

constexpr const char* kEntryMotion = "Animation/ElectrocEntry";
constexpr int kBossLayer = 10;
constexpr int kBeamOrder = 26;
constexpr int kWarningOrder = 24;

// Each beam is a line across the whole field through one of the two lower prongs of the body at
// rest. The straight pair: two upright lanes beside the boss. The crossing pair: two lines leaning
// in that cross above the boss and open into a V below it.
constexpr float kProngReach = 0.8f;
constexpr Vec2 kLeftProng{-kProngReach * 0.866f, -kProngReach * 0.5f};
constexpr Vec2 kRightProng{kProngReach * 0.866f, -kProngReach * 0.5f};
constexpr float kBeamReach = 12;  // each way from the prong: past every edge of the field
constexpr float kBeamWidth = 0.2f;
constexpr float kStrikeWidth = 0.16f;  // a shade inside the drawn bolt
constexpr float kStraightAngle = 90;
constexpr float kCrossLean = 30;

// A point at `degrees` (counter-clockwise, y up) and `radius` from `centre`, in canvas units (y down).
Vec2 around(Vec2 centre, float degrees, float radius) {
  const float a = degrees * kDegToRad;
  return {centre.x + std::cos(a) * radius, centre.y - std::sin(a) * radius};
}

void registerPictures(Resources& r) {
  // The core: a storm-blue orb with white-hot eyes and a jagged grin.
  addSprite(r, "ElectrocCore", 160, 160, {1.25f, 1.25f}, [](PixelCanvas& c) {
    const Vec2 centre{80, 80};
    c.fillCircle(centre, 78, Paint::radial(centre, 78, Color{150, 220, 255, 120}, Color{60, 120, 255, 0}));
    c.fillCircle(centre, 62, Paint::radial({64, 60}, 80, Color{170, 230, 255, 255}, Color{40, 40, 150, 255}));
    c.strokeCircle(centre, 62, 5, kInk);
    for (float x : {58.0f, 102.0f}) {
      c.fillPolygon(
          std::array<Vec2, 4>{Vec2{x - 16, 64}, Vec2{x + 16, 58}, Vec2{x + 10, 76}, Vec2{x - 12, 76}},
          kSpark);
      c.fillCircle({x, 70}, 5, Color{40, 120, 255, 255});
    }
    c.strokePolyline(std::array<Vec2, 7>{Vec2{50, 104}, Vec2{60, 96}, Vec2{70, 106}, Vec2{80, 96},
                                         Vec2{90, 106}, Vec2{100, 96}, Vec2{110, 104}},
                     5, kSpark);
  });
  // The body that spins: a ring with three electrodes, one up and two pointing down and out.
  addSprite(r, "ElectrocRing", 256, 256, {2.0f, 2.0f}, [](PixelCanvas& c) {
    const Vec2 centre{128, 128};
    c.strokeCircle(centre, 84, 12,
                   Paint::radial(centre, 96, Color{255, 240, 120, 255}, Color{200, 140, 20, 255}));
    c.strokeCircle(centre, 84, 3, kInk);
    for (float a : {90.0f, 210.0f, 330.0f}) {
      const Vec2 l = around(centre, a - 9, 80), rr = around(centre, a + 9, 80), tip = around(centre, a, 112);
      c.fillPolygon(std::array<Vec2, 3>{l, tip, rr}, Color{240, 200, 60, 255});
      c.strokePolyline(std::array<Vec2, 3>{l, tip, rr}, 3, kInk);
      c.fillCircle(around(centre, a, 104), 11,
                   Paint::radial(around(centre, a, 104), 11, kSpark, Color{90, 180, 255, 255}));
    }
  });
  // A coil of the boss's entry: a copper spiral under a crackling ball.
  addSprite(r, "ElectrocCoil", 64, 128, {0.55f, 1.1f}, [](PixelCanvas& c) {
    c.fillRoundedRect({8, 108}, {56, 126}, 4, Color{80, 80, 90, 255});
    c.fillRoundedRect({20, 36}, {44, 110}, 6, Color{180, 110, 60, 255});
    for (int i = 0; i < 7; ++i) {
      const float y = 40.0f + 10.0f * static_cast<float>(i);
      c.strokePolyline(std::array<Vec2, 2>{Vec2{18, y}, Vec2{46, y + 4}}, 3, Color{120, 60, 30, 255});
    }
    c.fillCircle({32, 22}, 18, Paint::radial({28, 18}, 22, kSpark, Color{60, 140, 255, 255}));
    c.strokeCircle({32, 22}, 18, 3, kInk);
  });
  // A Kata enemy: a pale imp with two crossed knives on its back; its animations colour it.
  addSprite(r, "KataEnemy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    for (const auto& [from, to] :
         {std::pair{Vec2{14, 14}, Vec2{96, 96}}, std::pair{Vec2{114, 14}, Vec2{32, 96}}}) {
      c.strokePolyline(std::array<Vec2, 2>{from, to}, 9, Color{225, 230, 240, 255});
      c.strokePolyline(std::array<Vec2, 2>{from, to}, 2, kInk);
    }
    c.fillCircle({64, 70}, 44,
                 Paint::radial({50, 54}, 60, Color{255, 255, 255, 255}, Color{200, 200, 205, 255}));
    c.strokeCircle({64, 70}, 44, 4, kInk);
    c.fillRoundedRect({22, 44}, {106, 56}, 5, kInk);
    c.fillPolygon(std::array<Vec2, 3>{Vec2{40, 66}, Vec2{58, 72}, Vec2{40, 76}}, kInk);
    c.fillPolygon(std::array<Vec2, 3>{Vec2{88, 66}, Vec2{70, 72}, Vec2{88, 76}}, kInk);
    c.strokePolyline(std::array<Vec2, 3>{Vec2{48, 96}, Vec2{64, 90}, Vec2{80, 96}}, 5, kInk);
  });
}

void setTint(GameObject& o, Color c) {
  if (auto* sprite = o.getComponent<SpriteRenderer>()) sprite->color = c;
}

void registerMotions(Resources& r) {
  // The boss gathers itself out of the coils' sparks: it swells to size, flickering.
  constexpr float kGather = 1.6f;
  auto entry = std::make_shared<AnimationController>();
  entry->state("Gather", [](GameObject& boss, float t) {
    const float share = std::min(t / kGather, 1.0f);
    const float s = 0.2f + 0.8f * share * (2 - share);
    boss.setLocalScale({s, s, 1});
    const float flicker = share < 1 ? 0.55f + 0.45f * std::abs(std::sin(t * 25)) : 1;
    setTint(boss, {255, 255, 255, static_cast<uint8_t>(255 * flicker)});
  });
  r.add<AnimationController>(kEntryMotion, entry);

  // The Kata enemy's colours by health band, with a white flash whenever a knife has met it.
  const struct {
    const char* path;
    Color tint;
  } katas[] = {{"Animation/KatoEnemyAnim", {110, 165, 255, 255}},
               {"Animation/KatoEnemyAnimGreen", {110, 220, 110, 255}},
               {"Animation/KatoEnemyAnimRed", {235, 85, 70, 255}},
               {"Animation/KatoEnemyAnimYellow", {245, 210, 60, 255}}};
  for (const auto& kata : katas) {
    const Color tint = kata.tint;
    auto controller = std::make_shared<AnimationController>();
    controller->state("Walk", [tint](GameObject& enemy, float) { setTint(enemy, tint); });
    controller->state("Struck", [tint](GameObject& enemy, float t) {
      setTint(enemy, t < 0.15f ? mix(Color{255, 255, 255, 255}, tint, t / 0.15f) : tint);
    });
    controller->transition("", "Struck", "trigger");
    r.add<AnimationController>(kata.path, controller);
  }
}

// One beam: the beam object at a prong, turned along the beam; its first child draws the bolt and
// that child's first child is the strike the hero dies on. The mark of the same beam goes under
// `warning`.
GameObject* beam(Engine& e, GameObject* boss, GameObject* warning, const std::string& name, Vec2 prong,
                 float degrees) {
  GameObject* beamObj = e.createObject(name, boss);
  beamObj->setLocalPosition({prong.x, prong.y, 0});
  beamObj->setLocalRotation(degrees);
  GameObject* bolt = e.createObject(name + "Bolt", beamObj);
  GameObject* strike = e.createObject(name + "Strike", bolt);
  strike->setTag("ElectrocLaser");
  strike->setLayer(kBossLayer);  // the army passes through it, as through the boss
  auto* area = strike->addComponent<BoxCollider2D>();
  area->setSize({2 * kBeamReach, kStrikeWidth});
  area->setIsTrigger(true);
  strike->setActive(false);
  GameObject* from = e.createObject("From", bolt);
  from->setLocalPosition({-kBeamReach, 0, 0});
  GameObject* to = e.createObject("To", bolt);
  to->setLocalPosition({kBeamReach, 0, 0});
  auto* line = bolt->addComponent<LineRenderer>();
  line->width = kBeamWidth;
  line->startColor = kSpark;
  line->endColor = kBolt;
  line->sortingOrder = kBeamOrder;
  auto* glow = e.createObject(name + "Glow", bolt)->addComponent<LineRenderer>();
  glow->width = kBeamWidth * 3;
  glow->setColor(kGlow);
  glow->sortingOrder = kBeamOrder - 1;
  auto* lightning = bolt->addComponent<Electric>();
  lightning->startPos = from;
  lightning->endPos = to;
  lightning->glowRend = glow;
  beamObj->setActive(false);

  GameObject* mark = e.createObject(name + "Warning", warning);
  mark->setTag("AttackWarning");
  mark->setLocalPosition({prong.x, prong.y, 0});
  mark->setLocalRotation(degrees);
  auto* dashes = mark->addComponent<LineRenderer>();
  dashes->useWorldSpace = false;
  dashes->positions = {{-kBeamReach, 0, 0}, {kBeamReach, 0, 0}};
  dashes->width = kBeamWidth * 0.6f;
  dashes->setColor(kWarning);
  dashes->dashLength = 0.3f;
  dashes->sortingOrder = kWarningOrder;
  return beamObj;
}

GameObject* warningGroup(Engine& e, GameObject* boss, const char* name) {
  GameObject* group = e.createObject(name, boss);
  group->setActive(false);
  return group;
}

// A coil at the side of the field whose arc feeds the boss until its entry ends.
GameObject* coil(Engine& e, const char* name, Vec2 at, GameObject* boss) {
  GameObject* c = spriteObject(e, name, nullptr, "ElectrocCoil", 13);
  c->setPosition(at);
  GameObject* tip = e.createObject("Tip", c);
  tip->setLocalPosition({0, 0.38f, 0});
  auto* arc = tip->addComponent<LineRenderer>();
  arc->width = 0.12f;
  arc->startColor = kSpark;
  arc->endColor = kBolt;
  arc->sortingOrder = kBeamOrder;
  auto* lightning = tip->addComponent<Electric>();
  lightning->startPos = tip;
  lightning->endPos = boss;
  lightning->amplitude = 0.25f;
  return c;
}

}  // namespace

void registerElectrocContent(Resources& resources) {
  registerPictures(resources);
  registerMotions(resources);
}

std::string electrocContentError(const Resources& resources, const LevelRow& row) {
  if (!row.electrocBoss) return {};
  const std::string army = enemy::templatePath(row.kataWave->kataEnemy);
  if (!resources.findTemplate(army))
    return fmt::format("level {}: the Electroc fight needs the template \"{}\"", row.level, army);
  for (const char* path : {kEntryMotion, "Animation/KatoEnemyAnim", "Animation/KatoEnemyAnimGreen",
                           "Animation/KatoEnemyAnimRed", "Animation/KatoEnemyAnimYellow"}) {
    if (!resources.find<AnimationController>(path))
      return fmt::format("level {}: the Electroc fight needs the animation \"{}\"", row.level, path);
  }
  return {};
}

void buildElectrocFight(Engine& e, const LevelRow& row) {
  const ElectrocFight& fight = *row.electrocBoss;
  GameObject* boss = spriteObject(e, "Electroc", nullptr, "ElectrocCore", 15);
  boss->setTag("ElectrocBoss");
  boss->setLayer(kBossLayer);
  boss->setPosition(fight.bossPoint);
  // Children by index: the health, the spinning body, then the beams and their marks.
  addHealthNumber(e, boss, spriteTop(e, "ElectrocCore"))
      ->setText(HomeUIManager::FormatNumber(fight.bossHardness));
  GameObject* bodyObj = spriteObject(e, "ElectrocBody", boss, "ElectrocRing", 14);
  // Dynamic without gravity: knives (and the hero) are only told of contacts with moving bodies.
  boss->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* area = boss->addComponent<CircleCollider2D>();
  area->setRadius(0.6f);
  area->setIsTrigger(true);
  boss->addComponent<Animator>()->loadController(kEntryMotion);

  GameObject* straightMarks = warningGroup(e, boss, "StraightWarning");
  GameObject* crossMarks = warningGroup(e, boss, "CrossWarning");
  auto* body = bodyObj->addComponent<ElectrocBoss>();
  body->leftBeamObj = beam(e, boss, straightMarks, "LeftBeam", kLeftProng, kStraightAngle);
  body->rightBeamObj = beam(e, boss, straightMarks, "RightBeam", kRightProng, kStraightAngle);
  body->crossLeftBeamObj =
      beam(e, boss, crossMarks, "CrossLeftBeam", kLeftProng, kStraightAngle - kCrossLean);
  body->crossRightBeamObj =
      beam(e, boss, crossMarks, "CrossRightBeam", kRightProng, kStraightAngle + kCrossLean);
  body->straightWarning = straightMarks;
  body->crossWarning = crossMarks;
  bodyObj->addComponent<RigidBody2D>()->setBodyType(BodyType::Kinematic);

  auto* move = boss->addComponent<ElectrocMove>();
  move->pathParent = pathObject(e, "ElectrocPath", fight.pathParent);
  move->leftObj = coil(e, "LeftCoil", {-2.2f, fight.bossPoint.y + 1.2f}, boss);
  move->rightObj = coil(e, "RightCoil", {2.2f, fight.bossPoint.y + 1.2f}, boss);
}

}  // namespace trevalon
