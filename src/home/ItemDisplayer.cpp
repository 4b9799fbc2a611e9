/*
 * Prices each landing coin from the stored kill flags and the carried level, adds it to the
 * running total, and writes that one total to three texts and to "LevelScore". start has to run
 * before coins land: it zeroes the stored score and finds the panel texts that AddItem fills.
 */
#include "home/ItemDisplayer.h"

#include "core/SavedProgress.h"
#include "engine/Store.h"
#include "home/HomeUIManager.h"

namespace trevalon {

namespace {

ui::Text* panelCoinText(GameObject* panel) {
  if (!panel) return nullptr;
  GameObject* holder = panel->child(1);
  holder = holder ? holder->child(1) : nullptr;
  holder = holder ? holder->child(0) : nullptr;
  return holder ? holder->getComponent<ui::Text>() : nullptr;
}

int carriedLevel() {
  return HomeUIManager::instance ? HomeUIManager::instance->level : 0;
}

}  // namespace

void ItemDisplayer::start() {
  prefs().setInt("LevelScore", 0);
  victoryCoinText = panelCoinText(victoryPanel.get());
  defectCoinText = panelCoinText(defectpanel.get());
}

int ItemDisplayer::coinValue(const KeyValueStore& prefs, int level, int quantity) {
  for (const KillKindFlag& flag : kKillKindFlags) {
    if (!flag.coinValue) continue;  // "isEnemyDead" is not read
    if (prefs.getInt(flag.key) == 0) return *flag.coinValue;
  }
  // Reached only when no priced flag is at 0. Level 14 pays 1, 15 pays 2, 48 pays 3; level 49, or
  // the 0 that carriedLevel gives without a home manager, pays `quantity`.
  if (level >= 1 && level <= 14) return 1;
  if (level >= 15 && level <= 34) return 2;
  if (level >= 35 && level <= 48) return 3;
  return quantity;
}

void ItemDisplayer::AddItem(int quantity) {
  _itemQuantity += coinValue(prefs(), carriedLevel(), quantity);
  const std::string shown = HomeUIManager::FormatNumber(_itemQuantity);
  if (ui::Text* text = _itemDisplay.get()) text->setText(shown);
  if (ui::Text* text = victoryCoinText.get()) text->setText(shown);
  if (ui::Text* text = defectCoinText.get()) text->setText(shown);
  prefs().setInt("LevelScore", _itemQuantity);
}

}  // namespace trevalon
