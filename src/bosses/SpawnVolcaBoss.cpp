/*
 * A single routine brings the boss in, counting its waits from the level's start: made at 1.5 s,
 * set up at 2.5 s, introduced at 4 s and patrolling at 5 s. The last two are delayed calls, so the
 * routine itself ends with the set-up.
 */
#include "bosses/SpawnVolcaBoss.h"

#include "bosses/BossInfoPanel.h"
#include "bosses/VolcaMovement.h"
#include "effects/DropShadow.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "home/HomeUIManager.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

Handle<SpawnVolcaBoss> SpawnVolcaBoss::instance;

SpawnVolcaBoss::SpawnVolcaBoss() {
  registerRoutine("CreateBoss", [this] { return CreateBoss(); });
}

void SpawnVolcaBoss::start() {
  if (!instance.present()) instance = this;
  startRoutine("CreateBoss");
}

Routine SpawnVolcaBoss::CreateBoss() {
  co_await WaitForSeconds{kArrival};
  const Handle<GameObject> boss = engine().instantiate(volcaBossPrefab, gameObject()->position(), 0);
  co_await WaitForSeconds{kSetUp};
  // Cut down during its entry: there is nothing left to set up.
  GameObject* b = boss.get();
  if (!b) co_return;
  if (auto* entry = b->getComponent<Animator>()) entry->setEnabled(false);
  if (auto* shadow = b->getComponent<DropShadow>()) shadow->setEnabled(true);
  writeHealth(*b, HomeUIManager::FormatNumber(bossHardness));
  b->setParent(gameObject(), true);
  runAfter(kInfoPanel, [this] { showBossInfoPanel(*this, army::kVolca.bossDeadKey); });
  // Captures the handle and looks the boss up again when the delay ends, because it may have been
  // killed in those 2.5 s.
  runAfter(kPatrol, [boss] {
    if (GameObject* patrolling = boss.get())
      if (auto* move = patrolling->getComponent<VolcaMovement>()) move->setEnabled(true);
  });
}

}  // namespace trevalon
