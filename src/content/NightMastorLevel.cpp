#include "content/NightMastorLevel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "bosses/NewNightMastorMove.h"
#include "content/EnemyTemplates.h"
#include "content/Sprites.h"
#include "content/WorldBuilder.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/LineRenderer.h"
#include "engine/PixelCanvas.h"
#include "engine/SpriteRenderer.h"
#include "home/HomeUIManager.h"
#include "waves/Enamy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

namespace {

using content::kWhite;
using content::pathObject;
using content::spriteObject;

constexpr const char* kKnivesAnimation = "Animation/NightMastorKnives";
constexpr const char* kArmyPath = "NightMastorArmy";  // where the spawner loads its army from
constexpr Color kNight{38, 48, 108, 255};
constexpr Color kNightDeep{12, 14, 36, 255};
constexpr Color kMask{8, 8, 16, 255};
constexpr Color kEyeRed{255, 70, 70, 255};
constexpr Color kScarf{200, 40, 50, 255};
constexpr Color kSteel{190, 200, 215, 255};
constexpr Color kAimRed{255, 70, 60, 255};

// The boss's children, by index.
constexpr int kKnifeAimChild = 1;  // the warning lines along which the knives will fly
constexpr int kKnivesChild = 2;    // the knives themselves

// The throw: eight knives, evenly round the boss, fanned out while loading and flying straight out.
constexpr int kKnifeCount = 8;
constexpr float kHeldRadius = 1.05f;    // where a loaded knife waits, clear of the boss's body
constexpr float kFanOutSeconds = 0.5f;  // the knives come out of the cloak to that radius
constexpr float kKnifeSpeed = 4;        // units a second once thrown
constexpr float kFlightSeconds = 2;     // the throw's length: by then every knife has left the field
constexpr float kAimFrom = 1.3f, kAimTo = 8;
constexpr float kLoadingSeconds = 3;

float directionOf(int knife) {
  return 360.0f * static_cast<float>(knife) / kKnifeCount;
}

Vec3 along(float degrees, float distance) {
  return {std::cos(degrees * kDegToRad) * distance, std::sin(degrees * kDegToRad) * distance, 0};
}

// --- the look ----------------------------------------------------------------------------------------

// A round night-blue master in a hood, a black mask across the eyes with two red slits, a silver
// crescent on the brow and a red scarf trailing behind (the top of the picture: it walks face first).
void paintMaster(PixelCanvas& c, float s, bool master) {
  const float k = s / 128;
  auto p = [k](float x, float y) { return Vec2{x * k, y * k}; };
  if (master) {
    c.fillPolygon(std::array<Vec2, 4>{p(70, 16), p(90, 0), p(98, 10), p(78, 28)}, kScarf);
    c.fillPolygon(std::array<Vec2, 4>{p(58, 16), p(34, 2), p(28, 14), p(50, 28)}, kScarf);
    c.fillCircle(p(64, 68), 64 * k,
                 Paint::radial(p(64, 68), 64 * k, Color{70, 90, 200, 120}, Color{20, 30, 90, 0}));
  }
  c.fillCircle(p(64, 70), 52 * k, Paint::radial(p(50, 50), 70 * k, kNight, kNightDeep));
  c.strokeCircle(p(64, 70), 52 * k, 4 * k, Color{140, 160, 230, 255});
  c.fillRoundedRect(p(18, 62), p(110, 86), 10 * k, kMask);
  for (float x : {46.0f, 82.0f}) {
    const float lean = x < 64 ? 3.0f : -3.0f;
    c.fillPolygon(std::array<Vec2, 4>{p(x - 12, 72 - lean), p(x + 12, 72 + lean), p(x + 10, 78 + lean),
                                      p(x - 10, 78 - lean)},
                  kEyeRed);
  }
  if (master) {
    c.fillCircle(p(64, 40), 13 * k, kSteel);
    c.fillCircle(p(70, 36), 11 * k, kNight);
  } else {
    c.fillRoundedRect(p(20, 54), p(108, 60), 3 * k, kScarf);
  }
}

// A kunai pointing right: a diamond blade, a bound grip and a ring at the end.
void paintKunai(PixelCanvas& c) {
  c.fillPolygon(std::array<Vec2, 4>{Vec2{38, 16}, Vec2{56, 6}, Vec2{96, 16}, Vec2{56, 26}},
                Paint::linear({56, 6}, Color{235, 240, 250, 255}, {56, 26}, Color{110, 120, 140, 255}));
  c.strokePolyline(std::array<Vec2, 4>{Vec2{38, 16}, Vec2{56, 6}, Vec2{96, 16}, Vec2{56, 26}}, 2, kMask,
                   true);
  c.fillRoundedRect({14, 12}, {40, 20}, 3, Color{60, 30, 30, 255});
  for (float x : {18.0f, 26.0f, 34.0f}) c.fillRoundedRect({x, 11}, {x + 3, 21}, 1, kScarf);
  c.strokeCircle({8, 16}, 6, 3, kSteel);
}

// --- the boss's animation ------------------------------------------------------------------------

void showPart(GameObject& boss, int child, bool shown) {
  setShown(boss.child(child), shown);
}

void placeKnives(GameObject& boss, float radius, Color tint) {
  GameObject* knives = boss.child(kKnivesChild);
  if (!knives) return;
  for (int i = 0; i < knives->childCount(); ++i) {
    GameObject* knife = knives->child(i);
    knife->setLocalPosition(along(directionOf(i), radius));
    if (auto* sprite = knife->getComponent<SpriteRenderer>()) sprite->color = tint;
  }
}

// Patrol: nothing in hand. Loading (the tell): the knives come out and wait round the boss while red
// lines show where each will fly, pulsing faster and glowing hotter as the throw nears. Throwing:
// the lines go and the knives fly straight out; after the flight they are put away.
std::shared_ptr<const AnimationController> knivesAnimation() {
  auto controller = std::make_shared<AnimationController>();
  controller->state("Patrol", [](GameObject& boss, float) {
    showPart(boss, kKnifeAimChild, false);
    showPart(boss, kKnivesChild, false);
  });
  controller->state("Loading", [](GameObject& boss, float t) {
    showPart(boss, kKnifeAimChild, true);
    showPart(boss, kKnivesChild, true);
    const float out = std::min(t / kFanOutSeconds, 1.0f);
    const float heat = std::clamp(t / kLoadingSeconds, 0.0f, 1.0f);
    placeKnives(boss, kHeldRadius * out * (2 - out), mix(kWhite, Color{255, 110, 100, 255}, heat));
    const float pulse = 0.5f + 0.5f * std::sin(t * (4 + 10 * heat) * 3.14159265f);
    Color aim = kAimRed;
    aim.a = static_cast<uint8_t>(70 + 150 * heat * pulse + 35 * (1 - heat));
    if (GameObject* lines = boss.child(kKnifeAimChild)) {
      for (GameObject* line : lines->children()) {
        if (auto* drawn = line->getComponent<LineRenderer>()) {
          drawn->setColor(aim);
          drawn->textureOffset = -t * 1.5f;  // the dashes run outwards, the way the knives will go
        }
      }
    }
  });
  controller->state("Throwing", [](GameObject& boss, float t) {
    showPart(boss, kKnifeAimChild, false);
    if (t >= kFlightSeconds) {
      showPart(boss, kKnivesChild, false);
      return;
    }
    placeKnives(boss, kHeldRadius + kKnifeSpeed * t, kWhite);
  });
  controller->transition("", "Loading", "isLoaded");
  controller->transition("Loading", "Throwing", "isThrowing");
  return controller;
}

GameObject* nightMastor(Engine& e) {
  GameObject* boss = enemyBody(e, {"NightMastor", "NightMastor", "NightMastor", 0.62f, enemy::kBossLayer});
  boss->getComponent<SpriteRenderer>()->sortingOrder = 14;

  GameObject* aim = e.createObject("KnifeAim", boss);
  GameObject* knives = e.createObject("Knives", boss);
  for (int i = 0; i < kKnifeCount; ++i) {
    const float direction = directionOf(i);
    // Seen by a watchful eye (and the autoplay player) as where not to be; harmless in itself.
    GameObject* line = e.createObject("KnifeLine", aim);
    line->setTag("AttackWarning");
    auto* drawn = line->addComponent<LineRenderer>();
    drawn->useWorldSpace = false;
    drawn->positions = {along(direction, kAimFrom), along(direction, kAimTo)};
    drawn->width = 0.09f;
    drawn->dashLength = 0.28f;
    drawn->setColor(kAimRed);
    drawn->sortingOrder = 11;

    GameObject* knife = spriteObject(e, "NightMastorKnife", knives, "NightMastorKnife", 16);
    knife->setTag("NightMastorKnife");
    knife->setLocalRotation(direction);
    auto* edge = knife->addComponent<BoxCollider2D>();
    edge->setSize({0.5f, 0.12f});
    edge->setIsTrigger(true);
  }
  aim->setActive(false);
  knives->setActive(false);

  auto* animator = boss->addComponent<Animator>();
  animator->loadController(kKnivesAnimation);
  boss->addComponent<NewNightMastorMove>()->setEnabled(false);  // the spawner sets it off
  return boss;
}

// The army: small masked followers of the master that run at the hero, bobbing as they go.
GameObject* follower(Engine& e) {
  GameObject* enemy = enemyBody(e, {"NightMastorArmy", "NightMastorArmy", "NightMastorArmy", 0.33f});
  enemy->addComponent<Enamy>()->moveSpeed = 1.1f;
  auto bob = std::make_shared<AnimationController>();
  bob->state("Run", [](GameObject& o, float t) {
    const float squash = 1 + 0.06f * std::sin(t * 2 * 3.14159265f * 2.5f);
    o.setLocalScale({2 - squash, squash, 1});
  });
  enemy->addComponent<Animator>()->setController(bob);
  return enemy;
}

}  // namespace

void registerNightMastorContent(Resources& r) {
  addSprite(r, "NightMastor", 192, 192, {1.7f, 1.7f}, [](PixelCanvas& c) { paintMaster(c, 192, true); });
  addSprite(r, "NightMastorArmy", 128, 128, {0.8f, 0.8f}, [](PixelCanvas& c) { paintMaster(c, 128, false); });
  addSprite(r, "NightMastorKnife", 96, 32, {0.55f, 0.18f}, paintKunai);
  r.add<AnimationController>(kKnivesAnimation, knivesAnimation());
  r.addTemplate(enemy::templatePath(enemy::kNightMastors[0]), nightMastor);
  r.addTemplate(kArmyPath, follower);
}

std::string nightMastorContentError(const Resources& r, const LevelRow& row) {
  if (!row.nightMastorWave || !row.nightMastorPatrol) return {};
  for (const std::string& path :
       {std::string(kArmyPath), enemy::templatePath(row.nightMastorWave->nightMastorBossPrefab)}) {
    if (!r.findTemplate(path))
      return fmt::format("level {}: the Night Mastor fight needs the template \"{}\"", row.level, path);
  }
  if (!r.find<AnimationController>(kKnivesAnimation))
    return fmt::format("level {}: the Night Mastor fight needs the animation \"{}\"", row.level,
                       kKnivesAnimation);
  return {};
}

void buildNightMastorFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  if (!row.nightMastorWave || !row.nightMastorPatrol) return;
  const NightMastorWave& wave = *row.nightMastorWave;
  const Template* recipe = e.resources().findTemplate(enemy::templatePath(wave.nightMastorBossPrefab));
  if (!recipe) return;  // refused at load: nightMastorContentError
  GameObject* boss = e.instantiate(*recipe, {wave.bossPoint.x, wave.bossPoint.y, 0});
  if (!boss) return;
  writeHealth(*boss, HomeUIManager::FormatNumber(wave.bossHardness));
  if (auto* patrol = boss->getComponent<NewNightMastorMove>())
    patrol->wayPoints = pathObject(e, "NightMastorWayPoints", row.nightMastorPatrol->wayPoints);
  boss->setActive(false);  // until its arrival

  GameObject* point = spawnPoint(e, "NightMastorSpawnPoint", wave.spawnPoint);
  point->setTag("NightMastorArmyScriptObject");
  auto* spawner = point->addComponent<SpawnNightMastorArmy>();
  spawner->nightMastorBossPrefab = boss;
  spawner->numOfenemy = wave.numOfenemy;
  spawner->randomHardness = wave.randomHardness;
  spawner->timeCounter = wave.timeCounter;
  handVictory(*spawner, e, scene);
}

}  // namespace trevalon
