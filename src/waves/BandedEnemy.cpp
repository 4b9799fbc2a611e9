/*
 * Builds one banded enemy and paces waves of them. createBandedEnemy draws a health, instantiates
 * the template and then dresses the result in a fixed order: plain sprite, health text, sorting
 * order, name, colour. sendWhileHeroIsUp knows nothing of the enemy and works through two
 * callbacks, one lending the counter and one creating.
 */
#include "waves/BandedEnemy.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"
#include "level/player.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

namespace {

const std::string* entry(const std::vector<std::string>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size()) ? &sprites[index] : nullptr;
}

}  // namespace

GameObject* createBandedEnemy(Component& spawner, const BandedEnemyLook& look, Vec3 at, std::string name,
                              std::array<int, 4>& colorRange) {
  Engine& e = spawner.engine();
  int health = drawHealth(spawner.random(), look.randomHardness);
  GameObject* enemy = e.instantiate(look.prefab, at, 0, spawner.gameObject());
  if (!enemy) return nullptr;

  auto* sprite = enemy->getComponent<SpriteRenderer>();
  if (const std::string* plain = entry(look.enemyImage, look.randomImageNum); plain && sprite)
    sprite->setSprite(*plain);
  writeHealth(*enemy, HomeUIManager::FormatNumber(health));

  // Each new enemy is drawn over the ones before it.
  if (player* hero = player::instance.get()) {
    GameObject* label = enemy->child(0);
    auto* text = label ? label->getComponent<TextMesh>() : nullptr;
    if (sprite) sprite->sortingOrder = hero->sortinglayer;
    if (text) text->sortingOrder = hero->sortinglayer;
    ++hero->sortinglayer;
  }
  // The name is taken before the recolouring below, so it stays the plain sprite's name.
  if (name.empty() && sprite) name = sprite->sprite();
  enemy->setName(std::move(name));

  colorRange = colorThresholds(look.randomHardness[1]);
  int band = colorBand(colorRange, health);
  if (band < 0 || !sprite) return enemy;
  // Both tests read the plain sprite, since the swap waits until after them. Band 2 picks entry 2
  // for "MaskEnemy" and 4 + 2 = 6 for "Pakya"; a list too short leaves the plain sprite.
  const std::string* coloured = nullptr;
  if (sprite->sprite() == "MaskEnemy") coloured = entry(look.enemyColorImage, band);
  if (sprite->sprite() == "Pakya") coloured = entry(look.enemyColorImage, 4 + band);
  if (coloured) sprite->setSprite(*coloured);
  return enemy;
}

Routine sendWhileHeroIsUp(Component& spawner, std::function<int*()> remaining, double interval,
                          std::function<void()> create) {
  // The counter is looked up again after each wait, so one that has gone meanwhile ends the loop
  // instead of being read through an old pointer.
  for (int* count = remaining(); count && *count > 0; count = remaining()) {
    if (spawner.engine().findWithTag("Player")) {
      --*count;
      create();
    }
    co_await WaitForSeconds{interval};
  }
}

}  // namespace trevalon
