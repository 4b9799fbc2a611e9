#include "content/DarcshoLevel.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <vector>

#include "bosses/DarcshoBoss.h"
#include "content/EnemyTemplates.h"
#include "content/Sprites.h"
#include "engine/Animator.h"
#include "engine/Particles.h"
#include "engine/PixelCanvas.h"
#include "engine/SpriteRenderer.h"
#include "waves/Enamy.h"
#include "waves/RemoveWhenEmpty.h"
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {

namespace {

constexpr Color kCloakTop{78, 44, 120, 255};
constexpr Color kCloakBottom{16, 10, 26, 255};
constexpr Color kRim{190, 90, 230, 255};
constexpr Color kHollow{6, 3, 12, 255};
constexpr Color kEyeGlow{130, 255, 235, 255};

constexpr const char* kSmokePath = "Effects/DarkSmoke";
// The lesser shades of a dropped group come out from under the boss's cloak, close round its middle,
// so that a hero holding the boss at the edge of its knives is not touched by them where they appear.
constexpr std::array<Vec2, 4> kGroupOffsets{{{-0.3f, 0.1f}, {0.3f, 0.1f}, {-0.15f, -0.25f}, {0.15f, -0.25f}}};

// A hooded shade: a cloak that narrows to a point at the top and frays at the hem, a black hollow
// for a face and two glowing eyes. `s` is the canvas side in recipe units.
void paintShade(PixelCanvas& c, float s, bool crowned) {
  const float k = s / 128;
  auto p = [k](float x, float y) { return Vec2{x * k, y * k}; };
  c.fillCircle(p(64, 68), 62 * k,
               Paint::radial(p(64, 68), 62 * k, Color{120, 60, 170, 150}, Color{60, 20, 90, 0}));
  const std::vector<Vec2> cloak = {p(64, 4),   p(88, 26),  p(104, 58), p(110, 96), p(102, 110), p(92, 100),
                                   p(84, 118), p(74, 104), p(64, 122), p(54, 104), p(44, 118),  p(36, 100),
                                   p(26, 110), p(18, 96),  p(24, 58),  p(40, 26)};
  c.fillPolygon(cloak, Paint::linear(p(64, 4), kCloakTop, p(64, 122), kCloakBottom));
  c.strokePolyline(cloak, 3.5f * k, kRim, true);
  c.fillCircle(p(64, 62), 25 * k, kHollow);
  for (float x : {53.0f, 75.0f}) {
    c.fillCircle(p(x, 60), 10 * k,
                 Paint::radial(p(x, 60), 10 * k, Color{200, 255, 245, 230}, Color{60, 220, 200, 0}));
    c.fillPolygon(std::array<Vec2, 4>{p(x - 6, 58), p(x, 55), p(x + 6, 58), p(x, 63)}, kEyeGlow);
  }
  if (crowned) {
    // The boss wears a jagged circlet with a single violet gem above the hollow.
    c.fillPolygon(
        std::array<Vec2, 7>{p(40, 34), p(46, 18), p(54, 30), p(64, 12), p(74, 30), p(82, 18), p(88, 34)},
        Color{150, 150, 175, 255});
    c.fillCircle(p(64, 30), 5 * k, Paint::radial(p(62, 28), 6 * k, Color{255, 200, 255, 255}, kRim));
  }
}

// Every shade of a template runs at the row's pace.
Template atPace(const Template& base, float moveSpeed) {
  return [base, moveSpeed](Engine& e) {
    GameObject* made = base(e);
    if (!made) return made;
    if (auto* chase = made->getComponent<Enamy>()) chase->moveSpeed = moveSpeed;
    for (GameObject* member : made->children())
      if (auto* chase = member->getComponent<Enamy>()) chase->moveSpeed = moveSpeed;
    return made;
  };
}

GameObject* shade(Engine& e, GameObject* parent) {
  GameObject* enemy = enemyBody(e, {"DarcshoArmy", "DarcshoArmy", "DarcshoArmy", 0.32f}, parent);
  // Over the boss's cloak: a dropped group is seen coming out of it, not only its numbers.
  enemy->getComponent<SpriteRenderer>()->sortingOrder = 15;
  enemy->addComponent<Enamy>()->moveSpeed = 1;
  return enemy;
}

// The boss: one sprite, so that its fade takes all of it; its health text first. It hovers, a slow
// swell of its cloak, until the cycle stops its animator.
GameObject* darcsho(Engine& e) {
  GameObject* boss = enemyBody(e, {"DarcshoBoss", "DarcshoBoss", "DarcshoBoss", 0.62f, enemy::kBossLayer});
  boss->getComponent<SpriteRenderer>()->sortingOrder = 14;
  boss->addComponent<Enamy>()->moveSpeed = 0.5f;
  auto hover = std::make_shared<AnimationController>();
  hover->state("Hover", [](GameObject& o, float t) {
    const float swell = 1 + 0.04f * std::sin(t * 2 * 3.14159265f / 1.6f);
    o.setLocalScale({swell, swell, 1});
  });
  boss->addComponent<Animator>()->setController(hover);
  return boss;
}

}  // namespace

void registerDarcshoContent(Resources& r) {
  addSprite(r, "DarcshoBoss", 192, 192, {1.75f, 1.75f}, [](PixelCanvas& c) { paintShade(c, 192, true); });
  addSprite(r, "DarcshoArmy", 128, 128, {0.8f, 0.8f}, [](PixelCanvas& c) { paintShade(c, 128, false); });

  r.addTemplate(enemy::templatePath(enemy::kDarcshoBosses[0]), darcsho);
  r.addTemplate(enemy::templatePath(enemy::kDarcshoArmies[0]), [](Engine& e) { return shade(e, nullptr); });
  r.addTemplate(enemy::templatePath(enemy::kDarcshoGroups[0]), [](Engine& e) {
    GameObject* group = e.createObject("DarcshoArmyGroup");
    for (Vec2 at : kGroupOffsets) shade(e, group)->setLocalPosition({at.x, at.y, 0});
    group->addComponent<RemoveWhenEmpty>();
    return group;
  });

  // Dark smoke: slow, swelling puffs from near black to a pale violet, so that the cloud reads on the
  // dark field, thinning out as they drift.
  ParticleSettings smoke;
  smoke.burst = 50;
  smoke.duration = 0.3f;
  smoke.lifetimeMin = 1.0f;
  smoke.lifetimeMax = 1.8f;
  smoke.speedMin = 0.3f;
  smoke.speedMax = 1.4f;
  smoke.sizeMin = 0.35f;
  smoke.sizeMax = 0.8f;
  smoke.endSize = 2.6f;
  smoke.colorMin = {30, 15, 45, 230};
  smoke.colorMax = {160, 120, 200, 200};
  addParticleTemplate(r, kSmokePath, smoke);
}

std::string darcshoContentError(const Resources& r, const LevelRow& row) {
  if (!row.darcshoWave || !row.darcshoBoss) return {};
  for (const std::string& path :
       {enemy::templatePath(row.darcshoWave->ArmyPrefeb),
        enemy::templatePath(row.darcshoBoss->darcshoBossPrefab),
        enemy::templatePath(row.darcshoBoss->darcshoArmyPrefab), std::string(kSmokePath)}) {
    if (!r.findTemplate(path))
      return fmt::format("level {}: the Darcsho fight needs the template \"{}\"", row.level, path);
  }
  return {};
}

void buildDarcshoFight(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  if (!row.darcshoWave || !row.darcshoBoss) return;
  const DarcshoWave& wave = *row.darcshoWave;
  const DarcshoBossWave& fight = *row.darcshoBoss;
  const Resources& r = e.resources();
  const Template* single = r.findTemplate(enemy::templatePath(wave.ArmyPrefeb));
  const Template* boss = r.findTemplate(enemy::templatePath(fight.darcshoBossPrefab));
  const Template* group = r.findTemplate(enemy::templatePath(fight.darcshoArmyPrefab));
  if (!single || !boss || !group) return;  // refused at load: darcshoContentError

  GameObject* point = spawnPoint(e, "DarcshoSpawnPoint", wave.spawnPoint);
  point->setTag("EnemyCreatePoint");
  auto* spawner = point->addComponent<spawnDarcshoArmy>();
  spawner->ArmyPrefeb = atPace(*single, wave.moveSpeed);
  spawner->numOfenemy = wave.numOfenemy;
  spawner->randomHardness = wave.randomHardness;
  handVictory(*spawner, e, scene);

  // The hero's freeze pass finds the controller by this name while the boss is not out.
  auto* controller = spawnPoint(e, "Boss", fight.bossPoint)->addComponent<DarcshoBoss>();
  controller->darcshoBossPrefab = atPace(*boss, fight.moveSpeed);
  controller->darcshoArmyPrefab = atPace(*group, fight.armyMoveSpeed);
  if (const Template* smoke = r.findTemplate(kSmokePath)) controller->darkSmokeEffect = *smoke;
  controller->bossHardness = fight.bossHardness;
  controller->randomHardness = fight.randomHardness;
}

}  // namespace trevalon
