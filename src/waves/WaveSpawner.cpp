/*
 * Supplies the timing, creation and field checks that wave spawners build on. A derived start
 * launches waitScriptTimer, which ends in startCreation; ArmySpawner answers with a loop that
 * calls makeNewEnamy, lowers the count and waits. A derived makeNewEnamy gets its enemy from
 * createWithHealth, checks it for null and then passes it to adopt. The tag checks run apart from
 * that loop, from the derived update methods.
 */
#include "waves/WaveSpawner.h"

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"
#include "level/player.h"

namespace trevalon {

int drawHealth(Random& random, const std::array<int, 2>& randomHardness) {
  return random.range(randomHardness[0], randomHardness[1]);
}

void writeHealth(GameObject& enemy, std::string text) {
  GameObject* label = enemy.child(0);
  if (auto* mesh = label ? label->getComponent<TextMesh>() : nullptr) mesh->setText(std::move(text));
}

std::array<int, 4> colorThresholds(int upperHardness) {
  // The integer division drops the remainder first: 105 gives a tenth of 10 and thresholds 105,
  // 75, 50 and 25. For 30 they are 30, 22 (from 22.5), 15 and 8 (from 7.5).
  const int tenth = upperHardness / 10;
  return {upperHardness, roundToEven(tenth * 7.5), roundToEven(tenth * 5.0), roundToEven(tenth * 2.5)};
}

int colorBand(const std::array<int, 4>& colorRange, int health) {
  for (int band = 0; band < 3; ++band) {
    // A band includes its upper threshold but not its lower one: with 100, 75, 50 and 25, a health
    // of 76 is in band 0 and 75 in band 1.
    if (colorRange[band + 1] < health && health <= colorRange[band]) return band;
  }
  if (0 < health && health <= colorRange[3]) return 3;
  return -1;
}

// --- WaveSpawner -------------------------------------------------------------------------------------

void WaveSpawner::start() {
  playSound = true;
}

Routine WaveSpawner::waitScriptTimer(float waittime) {
  co_await WaitForSeconds{waittime};
  startCreation();
}

void WaveSpawner::clearArmyAfterBossDeath(const ArmyTags& kind) {
  if (prefs().getInt(kind.bossDeadKey) != 0) return;
  for (GameObject* enemy : engine().findAllWithTag(kind.armyTag)) engine().destroy(enemy);
}

bool WaveSpawner::anyTagged(std::initializer_list<std::string_view> tags) const {
  for (std::string_view tag : tags) {
    if (engine().findWithTag(tag)) return true;
  }
  return false;
}

// --- ArmySpawner -------------------------------------------------------------------------------------

void ArmySpawner::startCreation() {
  creation_ = startRoutine(WaitAndCreateEnemy(creationInterval()));
}

Routine ArmySpawner::WaitAndCreateEnemy(float waitTime) {
  for (;;) {
    // Fetched anew on every round, since the count may have changed during the wait.
    const int* count = enemyCount();
    if (!count || *count <= 0) co_return;
    // A turn passed over for lack of a hero still waits but leaves the count alone, so the enemy
    // comes later.
    if (!waitsForHero() || engine().findWithTag("Player")) {
      makeNewEnamy();
      countCreated();
    }
    co_await WaitForSeconds{waitTime};
  }
}

ArmySpawner::CreatedEnemy ArmySpawner::createWithHealth(const Template& recipe, bool plainDigits) {
  CreatedEnemy created;
  created.health = drawHealth(random(), randomHardness);
  created.object = engine().instantiate(recipe, gameObject()->position());
  if (created.object) {
    writeHealth(*created.object,
                plainDigits ? std::to_string(created.health) : HomeUIManager::FormatNumber(created.health));
  }
  return created;
}

void ArmySpawner::drawAboveEarlierEnemies(GameObject& enemy) {
  player* hero = player::instance.get();
  if (!hero) return;
  if (auto* sprite = enemy.getComponent<SpriteRenderer>()) sprite->sortingOrder = hero->sortinglayer;
  GameObject* label = enemy.child(0);
  if (auto* text = label ? label->getComponent<TextMesh>() : nullptr) text->sortingOrder = hero->sortinglayer;
  // Sprite and label share one order; raising the counter afterwards puts the next enemy above
  // both, such as 6 after 5.
  ++hero->sortinglayer;
}

void ArmySpawner::adopt(GameObject& enemy) {
  enemy.setParent(gameObject(), true);
}

}  // namespace trevalon
