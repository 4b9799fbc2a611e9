/*
 * Runs the army through ArmySpawner while update waits for the progress bar to bring in the boss.
 * isBoosCreate is cleared in start and set on the boss's arrival, so the entrance happens once.
 */
#include "waves/SpawnBossArmy.h"

#include "bosses/BossInfoPanel.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "home/HomeUIManager.h"
#include "level/ShowFinalGate.h"

namespace trevalon {

Handle<SpawnBossArmy> SpawnBossArmy::instance;

SpawnBossArmy::SpawnBossArmy() : ArmySpawner(victory::kSooter) {}

void SpawnBossArmy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isBoosCreate = false;
  // When the template is not found, sooterArmyPrefeb keeps the value it had.
  if (const Template* recipe = engine().resources().findTemplate("SooterArmy")) sooterArmyPrefeb = *recipe;
  startRoutine(waitScriptTimer(timeCounter));
}

void SpawnBossArmy::update() {
  clearArmyAfterBossDeath(army::kSooter);
  bringInBossWhenBarIsFull();
}

void SpawnBossArmy::bringInBossWhenBarIsFull() {
  const ShowFinalGate* bar = ShowFinalGate::instance.get();
  const ui::Slider* slider = bar ? bar->slider.get() : nullptr;
  GameObject* boss = sooterBossPrefeb.get();
  // Without a bar or a boss the flag stays false, and the next frame tries again.
  if (!slider || slider->value() != 100 || isBoosCreate || !boss) return;
  if (!boss->activeSelf()) {
    boss->setActive(true);
    writeHealth(*boss, HomeUIManager::FormatNumber(bossHardness));
    runAfter(2.5f, [this] { showBossInfoPanel(*this, army::kSooter.bossDeadKey); });
  }
  // Set for a boss that was already active too, which gets no health text or panel here.
  isBoosCreate = true;
}

void SpawnBossArmy::makeNewEnamy() {
  if (GameObject* enemy = createWithHealth(sooterArmyPrefeb).object) adopt(*enemy);
}

}  // namespace trevalon
