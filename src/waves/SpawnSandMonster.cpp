/*
 * Polls the progress bar each frame and creates the monster when the bar reads exactly 100;
 * isBossCreate then keeps later frames from creating a second one.
 */
#include "waves/SpawnSandMonster.h"

#include "bosses/BossInfoPanel.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "home/HomeUIManager.h"
#include "level/ShowFinalGate.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

Handle<SpawnSandMonster> SpawnSandMonster::instance;

void SpawnSandMonster::start() {
  if (!instance.present()) instance = this;
  const Template* recipe = engine().resources().findTemplate("SandMonsterReal");
  // A resource that is not found empties the template instead of leaving an earlier one in place.
  sandBossPrefeb = recipe ? *recipe : Template{};
  isBossCreate = false;
}

void SpawnSandMonster::update() {
  ShowFinalGate* gate = ShowFinalGate::instance.get();
  ui::Slider* bar = gate ? gate->slider.get() : nullptr;
  if (!bar || bar->value() != 100 || isBossCreate) return;
  GameObject* monster = engine().instantiate(sandBossPrefeb, Vec3{0, 14, 0}, 0, gameObject());
  // The flag is still false here, so a failed creation is tried again on the next frame.
  if (!monster) return;
  writeHealth(*monster, HomeUIManager::FormatNumber(bossHardness));
  isBossCreate = true;
  runAfter(5, [this] { showBossInfoPanel(*this, army::kSand.bossDeadKey); });
}

}  // namespace trevalon
