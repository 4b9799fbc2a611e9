#include "bosses/BossInfoPanel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "level/Knifes.h"
#include "level/player.h"

namespace trevalon {

namespace {

bool shown(const GameObject* o) {
  return o && o->activeInHierarchy();
}

// Steered by the finger: not down, no revive panel, the knife rings out (they are hidden from the
// death until a revive brings the hero back, and on the walk through the gate).
bool heroInPlay(const player& hero) {
  if (hero.isPlayerDead || shown(hero.revivePanel.get())) return false;
  const GameObject* body = hero.gameObject();
  return body && shown(body->child(1));
}

bool levelOver(Component& owner, const std::string& bossDeadKey) {
  if (owner.prefs().getInt(bossDeadKey) == 0) return true;
  const Knifes* rings = Knifes::instance.get();
  return shown(owner.engine().find("DefectPanel")) || (rings && shown(rings->victoryPanel.get()));
}

Routine showWhenHeroIsInPlay(Component& owner, std::string bossDeadKey) {
  for (;;) {
    player* hero = player::instance.get();
    if (!hero || levelOver(owner, bossDeadKey)) co_return;
    if (heroInPlay(*hero)) {
      setShown(hero->bossInfoPanel.get(), true);
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace

void showBossInfoPanel(Component& owner, std::string_view bossDeadKey) {
  owner.startRoutine(showWhenHeroIsInPlay(owner, std::string(bossDeadKey)));
}

}  // namespace trevalon
