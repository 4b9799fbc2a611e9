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

// Following the finger and not down, with neither the revive countdown nor the revive advert on the
// screen. A revived hero follows the finger again only once it is back on the field, 0.7 s after its
// advert paid; the hero does not follow it at all before its run has started.
bool heroInPlay(const player& hero) {
  return hero.isTouch && !hero.isPlayerDead && !hero.reviveAdvertShowing && !shown(hero.revivePanel.get());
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
