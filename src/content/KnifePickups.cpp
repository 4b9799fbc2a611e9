#include "content/KnifePickups.h"

#include <string>

#include "content/WorldBuilder.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "level/HitEnemy.h"

namespace trevalon {

namespace {

using namespace content;

// By hero index: the child knife's template and its sprite.
struct ChildKnifeLook {
  const char* path;
  const char* name;
  const char* sprite;
  Template HitEnemy::*field;
};
constexpr ChildKnifeLook kChildKnives[] = {
    {"ChildKnife/Ninja", "NinjaChildKnife", "ChildKnifeNinja", &HitEnemy::ninjaknifePrefab},
    {"ChildKnife/Flame", "FlameChildKnife", "ChildKnifeFlame", &HitEnemy::flameknifePrefab},
    {"ChildKnife/Mariner", "MarinerChildKnife", "ChildKnifeMariner", &HitEnemy::marinerknifePrefab},
    {"ChildKnife/Electrode", "ElectrodeChildKnife", "ChildKnifeElectrode", &HitEnemy::electrodeKnifePrefab},
    {"ChildKnife/Icer", "IcerChildKnife", "ChildKnifeIcer", &HitEnemy::icerKnifePrefab},
};

constexpr float kChildKnifeReach = 0.2f;
constexpr float kPowerBallRadius = 0.25f;

// A trigger, so that it neither blocks the hero nor is pushed by it; dynamic without gravity while
// it is thrown, until the knife that dropped it makes it static where it stopped.
Template childKnife(const ChildKnifeLook& look) {
  return [look](Engine& e) {
    GameObject* knife = spriteObject(e, look.name, nullptr, look.sprite, 18);
    knife->setTag("ChildKnife");
    knife->addComponent<RigidBody2D>()->setGravityScale(0);
    auto* area = knife->addComponent<CircleCollider2D>();
    area->setRadius(kChildKnifeReach);
    area->setIsTrigger(true);
    GameObject* shine = spriteObject(e, "Shine", knife, "Glow", 17, {255, 240, 160, 150});
    shine->setLocalScale({0.6f, 0.6f, 1});
    return knife;
  };
}

// Solid: the hero picks it up at the first touch of their two bodies. It lies still where its
// enemy died (a static body of its own), glowing.
GameObject* powerBall(Engine& e) {
  GameObject* ball = spriteObject(e, "PowerBall", nullptr, "PowerBall", 18);
  ball->setTag("PowerBall");
  ball->addComponent<CircleCollider2D>()->setRadius(kPowerBallRadius);
  GameObject* shine = spriteObject(e, "Shine", ball, "Glow", 17, {255, 210, 80, 170});
  shine->setLocalScale({1.1f, 1.1f, 1});
  return ball;
}

}  // namespace

void registerKnifePickupTemplates(Resources& resources) {
  for (const ChildKnifeLook& look : kChildKnives) resources.addTemplate(look.path, childKnife(look));
  resources.addTemplate("PowerBall", powerBall);
}

void giveKnifePickups(HitEnemy& hits, const Resources& resources) {
  auto find = [&resources](const char* path) {
    const Template* t = resources.findTemplate(path);
    return t ? *t : Template{};
  };
  for (const ChildKnifeLook& look : kChildKnives) hits.*look.field = find(look.path);
  hits.powerPrefab = find("PowerBall");
}

}  // namespace trevalon
