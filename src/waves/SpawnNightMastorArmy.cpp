/*
 * Runs the boss's arrival as one timed routine that also launches the script timer, after which
 * the inherited loop creates an enemy every four seconds; update clears the army once the stored
 * boss key reads 0.
 */
#include "waves/SpawnNightMastorArmy.h"

#include "bosses/BossInfoPanel.h"
#include "bosses/NewNightMastorMove.h"
#include "engine/Engine.h"

namespace trevalon {

Handle<SpawnNightMastorArmy> SpawnNightMastorArmy::instance;

SpawnNightMastorArmy::SpawnNightMastorArmy() : ArmySpawner(victory::kBossDeath) {}

void SpawnNightMastorArmy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  if (const Template* recipe = engine().resources().findTemplate("NightMastorArmy")) {
    nightMastorArmyPrefeb = *recipe;
  }
  startRoutine(startBossMovement());
}

void SpawnNightMastorArmy::update() {
  clearArmyAfterBossDeath(army::kNightMastor);
}

Routine SpawnNightMastorArmy::startBossMovement() {
  co_await WaitForSeconds{2};
  if (GameObject* boss = nightMastorBossPrefab.get()) boss->setActive(true);
  runAfter(2, [this] { showBossInfoPanel(*this, army::kNightMastor.bossDeadKey); });
  // This timer runs alongside the routine. Counted from start, the boss shows at 2 s, its panel at
  // 4 s and the patrol begins at 5 s, so a short timeCounter brings enemies before the patrol.
  startRoutine(waitScriptTimer(timeCounter));
  co_await WaitForSeconds{3};
  // The handle is read again because the boss may have gone during the wait.
  if (GameObject* boss = nightMastorBossPrefab.get())
    if (auto* patrol = boss->getComponent<NewNightMastorMove>()) patrol->setEnabled(true);
}

void SpawnNightMastorArmy::makeNewEnamy() {
  // This army shows its health in plain digits.
  if (GameObject* enemy = createWithHealth(nightMastorArmyPrefeb, true).object) adopt(*enemy);
}

}  // namespace trevalon
