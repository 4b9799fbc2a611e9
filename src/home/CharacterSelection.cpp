#include "home/CharacterSelection.h"

#include "engine/Engine.h"

namespace trevalon {

Handle<CharacterSelection> CharacterSelection::instance;

void CharacterSelection::start() {
  if (!instance.present()) instance = this;
  playerList.clear();
  for (GameObject* hero : gameObject()->children()) playerList.emplace_back(hero);
  for (const auto& hero : playerList)
    if (GameObject* h = hero.get()) h->setActive(false);
  int index = prefs().getInt("IndexOfPlayer");
  // A stored index that names no hero (a damaged or edited save) plays the first hero rather than none.
  if (index < 0 || index >= static_cast<int>(playerList.size())) index = 0;
  if (!playerList.empty()) {
    if (GameObject* h = playerList[static_cast<size_t>(index)].get()) h->setActive(true);
  }
}

}  // namespace trevalon
