#include "content/MeltorLevel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "bosses/Laser4.h"
#include "bosses/MeltorBoss.h"
#include "bosses/lightsaber.h"
#include "content/EnemyTemplates.h"
#include "content/HealthNumber.h"
#include "content/MeltorSprites.h"
#include "content/WorldBuilder.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/LineRenderer.h"
#include "engine/Particles.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"
#include "waves/MeltorArmySpawn.h"

namespace trevalon {

namespace {

using namespace content;

constexpr const char* kGlowPath = "Effects/MeltorGlow";
constexpr const char* kCloudPath = "Effects/MeltorCloud";
constexpr const char* kHeadMotion = "Animation/MeltorHead";
constexpr const char* kHandBeat = "Animation/MeltorHandBeat";
constexpr const char* kDeathMotion = "Animation/Meltor_DieAnim";
constexpr const char* kCameraShake = "Animation/MeltorCameraShake";
constexpr std::string_view kArmyTemplate = "Enemies/MeltorArmy";

constexpr int kBossLayer = 10;
// Where the head rests once it has come down, and where it waits above the view until then.
constexpr Vec3 kHeadRest{0, 12.75f, 0};
constexpr Vec3 kHeadWaiting{0, 17.5f, 0};
constexpr float kHeadSpeed = 6;  // units a second on its way down
// The hands wait above the view until they land.
constexpr float kHandWaitingY = 18;
constexpr float kSlamDepth = 2.4f;  // how far a beat brings a palm down

// The beams leave the mouth and burn down the field: one on each slant, one straight down.
constexpr Vec2 kMouth{0, 10.9f};
constexpr Vec2 kLeftEnd{-3.6f, 5.0f}, kRightEnd{3.6f, 5.0f}, kStraightEnd{0, 4.4f};
constexpr float kBeamWidth = 0.95f;    // the band as drawn
constexpr float kBeamDeadly = 0.72f;   // the part of it that burns
constexpr float kWarningWidth = 1.0f;  // the outline a little wider than the band

constexpr Color kFireCore{255, 245, 190, 255};
constexpr Color kFireEdge{255, 150, 40, 230};
constexpr Color kWarningLine{255, 70, 50, 235};
constexpr Color kWarningZone{255, 60, 40, 55};

// A beam's frame: at the middle of its band, its local y axis pointing from the far end to the mouth.
struct BeamFrame {
  Vec2 middle;
  float length;
  float rotation;  // degrees
};

BeamFrame frameOf(Vec2 from, Vec2 to) {
  const Vec2 d = from - to;
  return {(from + to) / 2, d.length(), std::atan2(-d.x, d.y) * kRadToDeg};
}

GameObject* beamObject(Engine& e, const char* name, const char* tag, GameObject* parent, Vec2 to) {
  const BeamFrame f = frameOf(kMouth, to);
  GameObject* o = e.createObject(name, parent);
  o->setTag(tag);
  o->setPosition(f.middle);
  o->setLocalRotation(f.rotation);
  return o;
}

GameObject* endPoint(Engine& e, const char* name, GameObject* beam, Vec2 local) {
  GameObject* p = e.createObject(name, beam);
  p->setLocalPosition(local);
  return p;
}

// A fire beam: a hot band with fire flowing down it from the mouth, deadly inside its middle part.
GameObject* fireBeam(Engine& e, const char* name, GameObject* parent, Vec2 to) {
  GameObject* beam = beamObject(e, name, "MeltorFire", parent, to);
  const float half = frameOf(kMouth, to).length / 2;
  auto* line = beam->addComponent<LineRenderer>();
  line->width = 0.36f;
  line->startColor = kFireCore;
  line->endColor = kFireEdge;
  line->dashLength = 0.4f;
  line->sortingOrder = 17;
  auto* saber = beam->addComponent<lightsaber>();
  saber->startPos = endPoint(e, "Start", beam, {0, half});
  saber->endPos = endPoint(e, "End", beam, {0, -half});
  // The third part, the band itself, is what makes the fire flow.
  GameObject* band = spriteObject(e, "Heat", beam, "MeltorBeam", 16);
  band->setLocalScale({kBeamWidth, 2 * half, 1});
  auto* burn = beam->addComponent<BoxCollider2D>();
  burn->setSize({kBeamDeadly, 2 * half});
  burn->setIsTrigger(true);
  return beam;
}

// A warning line: the outline of where a beam will burn, open at the mouth, over a faint red zone.
GameObject* warningLine(Engine& e, const char* name, GameObject* parent, Vec2 to) {
  GameObject* warning = beamObject(e, name, "MeltorLineRenderer", parent, to);
  const float half = frameOf(kMouth, to).length / 2, side = kWarningWidth / 2;
  GameObject* zone = spriteObject(e, "Zone", warning, "Square", 11, kWarningZone);
  zone->setLocalScale({kWarningWidth, 2 * half, 1});
  auto* line = warning->addComponent<LineRenderer>();
  line->width = 0.07f;
  line->setColor(kWarningLine);
  line->dashLength = 0.22f;
  line->sortingOrder = 12;
  auto* outline = warning->addComponent<Laser4>();
  outline->startPos = {endPoint(e, "MouthLeft", warning, {-side, half}),
                       endPoint(e, "FarRight", warning, {side, -half})};
  outline->endPos = {endPoint(e, "FarLeft", warning, {-side, -half}),
                     endPoint(e, "MouthRight", warning, {side, half})};
  return warning;
}

GameObject* hand(Engine& e, const char* name, float mirror) {
  GameObject* h = e.createObject(name);
  h->setPosition({mirror * 1.84f, kHandWaitingY, 0});
  auto* beat = h->addComponent<Animator>();
  beat->loadController(kHandBeat);
  beat->setEnabled(false);
  GameObject* palm = spriteObject(e, "Palm", h, "MeltorHand", 15);
  palm->setTag("MeltorHands");
  palm->setLocalScale({mirror, 1, 1});
  auto* touch = palm->addComponent<CircleCollider2D>();
  touch->setRadius(0.55f);
  touch->setIsTrigger(true);
  return h;
}

// The boss's body is its head: the health over the brow, the jaw hanging below.
GameObject* head(Engine& e, int health) {
  GameObject* boss = spriteObject(e, "MeltorHead", nullptr, "MeltorHead", 14);
  boss->setTag("MeltorBoss");
  boss->setLayer(kBossLayer);
  boss->setPosition(kHeadWaiting);
  boss->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* body = boss->addComponent<CapsuleCollider2D>();
  body->setSize({2.1f, 2.4f});
  body->setIsTrigger(true);
  auto* motion = boss->addComponent<Animator>();
  motion->loadController(kHeadMotion);
  motion->setEnabled(false);
  GameObject* face = e.createObject("Face", boss);
  addHealthNumber(e, face, spriteTop(e, "MeltorHead"))->setText(HomeUIManager::FormatNumber(health));
  spriteObject(e, "Jaw", face, "MeltorJaw", 13);
  return boss;
}

void buildArmy(Engine& e, const MeltorWave& wave, const Template& recipe, const WaveSceneObjects& scene) {
  auto* spawner = spawnPoint(e, "MeltorSpawnPoint", wave.spawnPoint)->addComponent<MeltorArmySpawn>();
  spawner->ArmyPrefeb = walkingAt(recipe, wave.speed);
  spawner->meltorArmyWayPoints = pathObject(e, "MeltorArmyWayPoints", wave.meltorArmyWayPoints);
  spawner->randomHardness = wave.randomHardness;
  spawner->numOfenemy = wave.numOfenemy;
  spawner->timeCounter = wave.timeCounter;
  handVictory(*spawner, e, scene);
}

// --- motions and effects ---------------------------------------------------------------------------

float frameTime(const GameObject& o) {
  return o.engine().clock().deltaTime();
}

void registerMotions(Resources& r) {
  // The head comes down into place and breathes there; every restart swells it in a roar.
  auto headMotion = std::make_shared<AnimationController>();
  headMotion->state("Breathe", [](GameObject& head, float t) {
    const Vec3 target = kHeadRest + Vec3{0, 0.06f * std::sin(t * 2.5f), 0};
    head.setPosition(moveTowards(head.position(), target, kHeadSpeed * frameTime(head)));
    const float roar = t < 0.6f ? 0.08f * std::sin(3.14159265f * t / 0.6f) : 0;
    head.setLocalScale({1 + roar, 1 + roar, 1});
  });
  r.add<AnimationController>(kHeadMotion, headMotion);

  // A beat: the palm draws back, comes down onto the field at a steady pace a player can read and
  // step away from, rests and goes back up before the next hand's beat; the view jolts as it lands.
  auto beat = std::make_shared<AnimationController>();
  beat->state("Beat", [](GameObject& hand, float t) {
    GameObject* palm = hand.child(0);
    if (!palm) return;
    constexpr float kDrawBack = 0.5f, kRaised = 0.35f, kLanded = 0.65f, kRests = 0.8f, kBack = 0.98f;
    float y = 0;
    if (t < kRaised) {
      y = kDrawBack * t / kRaised;
    } else if (t < kLanded) {
      y = kDrawBack - (kDrawBack + kSlamDepth) * (t - kRaised) / (kLanded - kRaised);
    } else if (t < kRests) {
      y = -kSlamDepth;
    } else if (t < kBack) {
      y = -kSlamDepth * (1 - (t - kRests) / (kBack - kRests));
    }
    palm->setLocalPosition({0, y, 0});
    const float dt = frameTime(hand);
    if (t >= kLanded && t - dt < kLanded) {
      Engine& e = hand.engine();
      if (Camera* camera = Camera::main(e)) camera->shake(0.07f, 0.25f);
      if (GameObject* dust = e.instantiate(kCloudPath, palm->position() + Vec3{0, -0.5f, 0}))
        e.destroy(dust, 1.5f);
    }
  });
  r.add<AnimationController>(kHandBeat, beat);

  // Dying, the head trembles, glows white and sinks.
  auto death = std::make_shared<AnimationController>();
  death->state("Die", [start = std::make_shared<Vec3>()](GameObject& head, float t) {
    if (t <= frameTime(head)) *start = head.position();
    const float share = std::min(t / 2, 1.0f);
    head.setPosition(*start + Vec3{0.08f * std::sin(t * 60), -0.8f * share, 0});
    if (auto* sprite = head.getComponent<SpriteRenderer>()) {
      sprite->color = mix(Color{255, 255, 255, 255}, Color{255, 240, 200, 90}, share);
    }
    const float s = 1 - 0.15f * share;
    head.setLocalScale({s, s, 1});
  });
  r.add<AnimationController>(kDeathMotion, death);

  // The view shakes for as long as the camera's animator runs.
  auto shake = std::make_shared<AnimationController>();
  shake->state("Shake", [](GameObject& camera, float) {
    if (auto* c = camera.getComponent<Camera>(); c && !c->shaking()) c->shake(0.16f, 0.35f);
  });
  r.add<AnimationController>(kCameraShake, shake);
}

void registerEffects(Resources& r) {
  // The mouth's glow, with embers rising from it.
  r.addTemplate(kGlowPath, [](Engine& e) {
    GameObject* glow = spriteObject(e, "MeltorGlow", nullptr, "Glow", 15, {255, 150, 40, 220});
    glow->setTag("MeltorGlow");
    glow->setLocalScale({1.8f, 1.3f, 1});
    ParticleSettings embers;
    embers.burst = 0;
    embers.rate = 18;
    embers.loop = true;
    embers.duration = 1;
    embers.direction = -90;
    embers.spread = 70;
    embers.speedMin = 0.6f;
    embers.speedMax = 1.6f;
    embers.sizeMin = 0.05f;
    embers.sizeMax = 0.12f;
    embers.colorMin = {255, 120, 20, 255};
    embers.colorMax = {255, 230, 140, 255};
    e.createObject("Embers", glow)->addComponent<ParticleSystem>(embers);
    return glow;
  });
  // Dust where a hand lands.
  ParticleSettings cloud;
  cloud.burst = 26;
  cloud.duration = 0.2f;
  cloud.lifetimeMin = 0.6f;
  cloud.lifetimeMax = 1.2f;
  cloud.speedMin = 0.4f;
  cloud.speedMax = 1.8f;
  cloud.sizeMin = 0.18f;
  cloud.sizeMax = 0.36f;
  cloud.endSize = 2;
  cloud.colorMin = {90, 70, 66, 200};
  cloud.colorMax = {170, 150, 140, 220};
  addParticleTemplate(r, kCloudPath, cloud);
}

const Template* templateAt(const Resources& r, std::string_view path) {
  return r.findTemplate(path);
}

}  // namespace

std::string meltorContentError(const Resources& r, const LevelRow& row) {
  if (!row.meltorBoss) return {};
  for (std::string_view path : {kArmyTemplate, std::string_view(kGlowPath), std::string_view(kCloudPath)}) {
    if (!templateAt(r, path))
      return fmt::format("level {}: the Meltor fight needs the template \"{}\"", row.level, path);
  }
  for (const char* path : {kHeadMotion, kHandBeat, kDeathMotion, kCameraShake}) {
    if (!r.find<AnimationController>(path))
      return fmt::format("level {}: the Meltor fight needs the animation \"{}\"", row.level, path);
  }
  return {};
}

void buildMeltorFight(Engine& e, const LevelRow& row, const MeltorSceneObjects& scene) {
  if (!row.meltorBoss || !row.meltorWave) return;
  const Resources& r = e.resources();
  const Template* army = templateAt(r, kArmyTemplate);
  if (!army) return;  // refused at load: meltorContentError

  e.createObject("meltorScale");
  GameObject* script = e.createObject("MeltorScript");
  script->setTag("MeltorScriptObject");
  auto* boss = script->addComponent<MeltorBoss>();
  boss->leftHand = hand(e, "MeltorLeftHand", -1);
  boss->rightHand = hand(e, "MeltorRightHand", 1);
  boss->head = head(e, row.meltorBoss->bossHardness);
  boss->monsterSlider = scene.progressBar;
  boss->mainCamera = scene.camera;
  if (GameObject* camera = scene.camera) {
    auto* shake = camera->addComponent<Animator>();
    shake->loadController(kCameraShake);
    shake->setEnabled(false);
  }
  if (const Template* cloud = templateAt(r, kCloudPath)) boss->cloudParticle = *cloud;
  if (const Template* glow = templateAt(r, kGlowPath)) boss->glowFire = *glow;
  // Built under the scene's root; the fight moves them under "meltorScale" itself.
  boss->laserRendererLeft = warningLine(e, "LeftWarning", nullptr, kLeftEnd);
  boss->laserRendererRight = warningLine(e, "RightWarning", nullptr, kRightEnd);
  boss->laserRendererStraight = warningLine(e, "StraightWarning", nullptr, kStraightEnd);
  boss->fireGunLeft = fireBeam(e, "LeftFire", nullptr, kLeftEnd);
  boss->fireGunRight = fireBeam(e, "RightFire", nullptr, kRightEnd);
  boss->fireGunStraight = fireBeam(e, "StraightFire", nullptr, kStraightEnd);

  buildArmy(e, *row.meltorWave, *army, scene.victory);
}

void registerMeltorContent(Resources& r) {
  registerMeltorSprites(r);
  registerMotions(r);
  registerEffects(r);
}

}  // namespace trevalon
