#pragma once
// The level's coin counter: every coin that lands adds what it is worth (by the kill-kind flags and
// the level's coin tier) to the level's total, shown on the counter and on both outcome panels and
// mirrored in the stored "LevelScore".

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace trevalon {

class KeyValueStore;

class ItemDisplayer : public Component {
 public:
  Handle<GameObject> victoryPanel;
  Handle<GameObject> defectpanel;
  Handle<ui::Text> victoryCoinText;  // taken at start: victory panel's child 1 -> child 1 -> child 0
  Handle<ui::Text> defectCoinText;   // the same path on the defeat panel
  Handle<ui::Text> _itemDisplay;     // the number shown during the level
  int _itemQuantity = 0;             // coins collected in this level so far

  void start() override;
  void AddItem(int quantity);

  // What one landing coin is worth: the first kill-kind flag at 0 decides; with none, the tier of the
  // carried level, and `quantity` itself outside levels 1-48.
  static int coinValue(const KeyValueStore& prefs, int level, int quantity);
};

}  // namespace trevalon
