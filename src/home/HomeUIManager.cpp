#include "home/HomeUIManager.h"

#include "core/NumberFormat.h"
#include "engine/Store.h"

namespace trevalon {

std::shared_ptr<HomeUIManager> HomeUIManager::instance;

void HomeUIManager::awake() {
  // A manager whose object was removed has lost its scene; the new home scene takes over from it.
  if (instance && instance->gameObject() != nullptr) return;
  instance = retainAs<HomeUIManager>();
}

int HomeUIManager::getTotalEnemyInLevel(int level) {
  numOfPlayerFollowEnemy = level * 2 + 7;
  totalEnemy = level * 3 + 15;
  numOFRandomMoveEnemy = level + 8;
  return totalEnemy;
}

void HomeUIManager::computeTotalsFromStoredLevel() {
  getTotalEnemyInLevel(prefs().getInt("gamelevel"));
}

std::string HomeUIManager::FormatNumber(int n) {
  return formatNumber(n);
}

int HomeUIManager::reverseFormatNumber(std::string_view text) {
  inum = trevalon::reverseFormatNumber(text);
  return inum;
}

}  // namespace trevalon
