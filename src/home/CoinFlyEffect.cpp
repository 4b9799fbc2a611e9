/*
 * Turns a payout into a stream of coins on screen. A burst starts by fixing its size from the
 * saved kill-kind flags; a routine then creates its coins one after another and records them in
 * flying_. Each frame update() moves the recorded coins and lands those that have arrived, and
 * only landing plays the sound and credits the counter. Bursts may overlap, since flying_ holds
 * the coins of all of them.
 */
#include "home/CoinFlyEffect.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "home/CollectableItem.h"
#include "home/HomeUIManager.h"
#include "home/ItemDisplayer.h"

namespace trevalon {

Handle<CoinFlyEffect> CoinFlyEffect::instance;

namespace {

struct BurstRow {
  std::string_view flag;
  int coins;
};

// The burst of the first kill-kind flag at 0, in the flags' order; boss kills pop the most.
constexpr std::array<BurstRow, 16> kBurstByFlag = {{
    {"isSandMonsterDead", 10},
    {"isSandArmyDead", 3},
    {"isSooterBossDead", 10},
    {"isSooterArmyDead", 3},
    {"isDarcshowDead", 10},
    {"isDarcshowArmyDead", 3},
    {"isElectrocBossDead", 10},
    {"isKataDead", 4},
    {"isNightBossDead", 10},
    {"isNightArmyDead", 4},
    {"isGoledeBossDead", 10},
    {"isGoledArmyDead", 4},
    {"isVolkaBossDead", 10},
    {"isVolkaArmyDead", 5},
    {"isMeltorDead", 10},
    {"isMeltorArmyDead", 5},
}};

// The rows are matched to kKillKindFlags by position, so reordering either table alone stops the
// build here.
consteval bool burstRowsFollowTheFlags() {
  for (std::size_t i = 0; i < kBurstByFlag.size(); ++i)
    if (kBurstByFlag[i].flag != kKillKindFlags[i].key) return false;
  return true;
}
static_assert(burstRowsFollowTheFlags(), "burst rows out of the kill-kind flags' order");

}  // namespace

void CoinFlyEffect::awake() {
  if (!instance.present()) instance = this;
}

// With the first two flags at 1 and isSooterBossDead at 0 the result is 10, whatever the level or
// quantity.
int CoinFlyEffect::coinsInBurst(const KeyValueStore& prefs, int level, int quantity) {
  for (const BurstRow& row : kBurstByFlag)
    if (prefs.getInt(row.flag) == 0) return row.coins;
  return level > 0 ? 3 : quantity;
}

void CoinFlyEffect::CollectItemAtPosition(int quantity, Vec3 position) {
  popPosition = position;
  const int level = HomeUIManager::instance ? HomeUIManager::instance->level : 0;
  startRoutine(popCoins(coinsInBurst(prefs(), level, quantity), position));
}

Routine CoinFlyEffect::popCoins(int count, Vec3 at) {
  for (int i = 0; i < count; ++i) {
    const float angle = random().range(0.0f, 360.0f) * kDegToRad;
    // The distance is uniform, not the area, so coins crowd toward the middle.
    const float reach = random().range(0.0f, popRadius);
    const Vec3 where = at + Vec3{std::cos(angle) * reach, std::sin(angle) * reach, 0};
    GameObject* coin = coinPrefab ? engine().instantiate(coinPrefab, where) : nullptr;
    if (!coin) {
      coin = engine().createObject("Coin");
      coin->setPosition(where);
    }
    if (!coin->getComponent<CollectableItem>()) coin->addComponent<CollectableItem>();
    flying_.push_back(coin);
    // No wait follows the last coin: a burst of 3 at 0.04 s spans 0.08 s.
    if (i + 1 < count) co_await WaitForSeconds{emissionInterval};
  }
}

void CoinFlyEffect::update() {
  const GameObject* target = counterPoint.get();
  const float step = flySpeed * deltaTime();
  std::erase_if(flying_, [&](const Handle<GameObject>& handle) {
    GameObject* coin = handle.get();
    // A coin removed elsewhere leaves an empty handle, which is dropped uncounted.
    if (!coin) return true;
    if (target) coin->setPosition(moveTowards(coin->position(), target->position(), step));
    // The exact comparison needs moveTowards to stop on the target, not pass it. Without a target
    // the coin lands on its first pass.
    if (target && coin->position() != target->position()) return false;
    land(*coin);
    return true;
  });
}

void CoinFlyEffect::land(GameObject& coin) {
  engine().destroy(&coin);
  // Coins land close together, so their sounds overlap rather than cut each other off.
  AudioSource* sound = collectSound.get();
  if (sound && switchIsOn(prefs().getString("SoundEffects")))
    sound->playOneShot(sound->clip(), 1, "coinCollect");
  if (ItemDisplayer* counter = itemDisplayer.get()) {
    const CollectableItem* item = coin.getComponent<CollectableItem>();
    counter->AddItem(item ? item->_quantity : 1);
  }
}

}  // namespace trevalon
