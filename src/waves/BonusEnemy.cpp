/*
 * Sends out the bonus patterns 2.5 s apart from one routine while update watches for the win. The
 * two meet in noOfEnemy, which the routine raises and update compares with numofPattent.
 */
#include "waves/BonusEnemy.h"

#include "engine/Engine.h"
#include "home/HomeUIManager.h"

namespace trevalon {

BonusEnemy::BonusEnemy() : WaveSpawner(victory::kBonus) {}

void BonusEnemy::start() {
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(static_cast<float>(waitingTime)));
}

void BonusEnemy::update() {
  numberOfEnemy = static_cast<int>(engine().countWithTag(army::kBonus));
  // An empty field alone is not enough, as it is also empty before the first pattern.
  if (noOfEnemy == numofPattent && numberOfEnemy == 0) onWonFrame(isVictoryPanelOpen);
}

void BonusEnemy::startCreation() {
  startRoutine(BonusEnemyPattern());
}

Routine BonusEnemy::BonusEnemyPattern() {
  if (prefebpattern.empty()) co_return;
  const std::string health = HomeUIManager::FormatNumber(enemyHardness);
  for (size_t i = 0; static_cast<int>(i) < numofPattent; ++i) {
    // Once the quota is met the index runs out here, ahead of the wrap that would keep restarting
    // it. With 2 templates and 5 patterns the order is 0, 1, 0, 1, 0.
    if (noOfEnemy >= numofPattent) continue;
    if (i == prefebpattern.size()) i = 0;
    const Vec3 at = gameObject()->position();
    newPos = {random().range(-1.3f, 1.3f), at.y, at.z};
    GameObject* pattern = engine().instantiate(prefebpattern[i], newPos);
    if (pattern) {
      pattern->setParent(gameObject(), true);
      // A single enemy carries its health text first; a group has one enemy a child.
      if (pattern->childCount() < 3) {
        writeHealth(*pattern, health);
      } else {
        for (GameObject* member : pattern->children()) writeHealth(*member, health);
      }
    }
    // Counted even when the template made nothing, so the win stays reachable.
    ++noOfEnemy;
    co_await WaitForSeconds{2.5};
  }
}

}  // namespace trevalon
