#include "bosses/DarcshoBoss.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossInfoPanel.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

Handle<DarcshoBoss> DarcshoBoss::instance;

namespace {

constexpr float kArrivalDelay = 5;
constexpr float kPanelDelay = 1.5f;
// The cycle, in whole seconds of the timer.
constexpr int kDropSecond = 8;
constexpr int kVanishFirst = 11, kVanishLast = 12;
constexpr int kReappearSecond = 16;
constexpr float kFadeSeconds = 1;
// Where the boss reappears.
constexpr float kReappearXMin = -0.5f, kReappearXMax = 0.5f;
constexpr float kReappearYMin = 4, kReappearYMax = 10.5f;

TextMesh* healthTextOf(GameObject& boss) {
  GameObject* holder = boss.child(0);
  return holder ? holder->getComponentInChildren<TextMesh>() : nullptr;
}

Color whiteWithAlpha(float alpha) {
  return {255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255))};
}

}  // namespace

DarcshoBoss::DarcshoBoss() {
  registerRoutine("BossIsComing", [this] { return BossIsComing(); });
}

void DarcshoBoss::start() {
  isBossCreated = false;
  startRoutine("BossIsComing");
  instance = this;
  playerObj = engine().findWithTag("Player");
}

Routine DarcshoBoss::BossIsComing() {
  co_await WaitForSeconds{kArrivalDelay};
  spawnBoss();
}

void DarcshoBoss::spawnBoss() {
  GameObject* created = engine().instantiate(darcshoBossPrefab, gameObject()->position());
  if (!created) return;
  boss = created;
  writeHealth(*created, HomeUIManager::FormatNumber(bossHardness));
  created->setParent(gameObject(), true);
  isBossCreated = true;
  runAfter(kPanelDelay, [this] { showBossInfoPanel(*this, army::kDarcsho.bossDeadKey); });
}

void DarcshoBoss::update() {
  timer += deltaTime();
  const InputState& input = engine().input();
  if (input.keyHeld(Key::K)) startRoutine(FadeTo(0, kFadeSeconds));
  if (input.keyHeld(Key::N)) startRoutine(FadeTo(1, kFadeSeconds));

  Engine& e = engine();
  GameObject* shade = e.findWithTag(army::kDarcsho.bossTag);
  if (!e.findWithTag("Player") || !shade) return;

  const int second = roundToEven(timer);
  if (second == kDropSecond) {
    switchAnimator(false);
    if (timer > kDropSecond && !isArmycreated) {
      isArmycreated = true;
      spawnArmy();
    }
  } else if (second == kVanishFirst || second == kVanishLast) {
    if (!isdarkEffectCreated) {
      makeSmoke(shade->position());
      isdarkEffectCreated = true;
    }
    startRoutine(FadeTo(0, kFadeSeconds));
    switchCollider(false);
  } else if (second >= kReappearSecond) {
    if (GameObject* b = boss.get()) {
      b->setPosition(reappearanceSpot());
      if (isdarkEffectCreated) {
        makeSmoke(b->position());
        isdarkEffectCreated = false;
      }
    }
    // Back in motion, so that its stop half a second before the next drop announces that drop, as
    // it did the first.
    switchAnimator(true);
    startRoutine(FadeTo(1, kFadeSeconds));
    switchCollider(true);
    timer = 0;
    isArmycreated = false;
  }
}

// The boss comes back with its collider on while it is still invisible: a spot on the hero would
// kill it with nothing to see beforehand. A spot that close moves along the column to `clearOfHero`
// above or below the hero, on the side it was drawn, or on the other where that side leaves the
// column: the column is longer than twice that distance, so one of the two is always in it.
Vec3 DarcshoBoss::reappearanceSpot() {
  Vec3 spot{random().range(kReappearXMin, kReappearXMax), random().range(kReappearYMin, kReappearYMax), 0};
  const GameObject* hero = playerObj.get();
  if (hero && distance(spot, hero->position()) < clearOfHero) {
    const float heroY = hero->position().y;
    const float above = heroY + clearOfHero, below = heroY - clearOfHero;
    const bool upwards = spot.y >= heroY ? above <= kReappearYMax : below < kReappearYMin;
    spot.y = upwards ? above : below;
  }
  return spot;
}

void DarcshoBoss::spawnArmy() {
  const int h = drawHealth(random(), randomHardness);
  const GameObject* shade = engine().findWithTag(army::kDarcsho.bossTag);
  if (!shade) return;
  GameObject* group = engine().instantiate(darcshoArmyPrefab, shade->position());
  if (!group) return;
  for (GameObject* enemy : group->children()) writeHealth(*enemy, HomeUIManager::FormatNumber(h));
  group->setParent(gameObject(), true);
}

Routine DarcshoBoss::FadeTo(float aValue, float aTime) {
  const Handle<GameObject> faded = boss;
  GameObject* b = faded.get();
  if (!b) co_return;
  const Handle<SpriteRenderer> sprite = b->getComponent<SpriteRenderer>();
  const Handle<TextMesh> text = healthTextOf(*b);
  const float spriteFrom = sprite.present() ? sprite.get()->color.a / 255.0f : 1;
  const float textFrom = text.present() ? text.get()->color.a / 255.0f : 1;
  for (float t = 0; t < 1; t += deltaTime() / aTime) {
    if (SpriteRenderer* s = sprite.get()) s->color = whiteWithAlpha(spriteFrom + (aValue - spriteFrom) * t);
    if (TextMesh* m = text.get()) {
      m->color = whiteWithAlpha(textFrom + (aValue - textFrom) * t);
      m->outlineColor.a = m->color.a;  // the number's outline goes and comes back with it
    }
    co_await NextFrame{};
  }
}

// Each puff goes once it has blown away, so a long fight does not pile up smoke.
void DarcshoBoss::makeSmoke(Vec3 at) {
  GameObject* smoke = engine().instantiate(darkSmokeEffect, at);
  if (!smoke) return;
  darkSmoke = smoke;
  engine().destroy(smoke, smokeSeconds);
}

void DarcshoBoss::switchAnimator(bool on) {
  if (GameObject* b = boss.get())
    if (auto* animator = b->getComponent<Animator>()) animator->setEnabled(on);
}

void DarcshoBoss::switchCollider(bool on) {
  if (GameObject* b = boss.get())
    if (auto* area = b->getComponent<CircleCollider2D>()) area->setEnabled(on);
}

}  // namespace trevalon
