#pragma once
// What the boss info panel says about the boss of a level: its name, its picture and a two-line hint
// on how to beat it. The panel is the same object in every level; its level writes the card.

#include <optional>
#include <string>

#include "content/LevelTable.h"
#include "engine/GameObject.h"

namespace trevalon {

struct BossCard {
  std::string name;
  std::string portrait;  // sprite
  std::string hint, hint2;
};

// The card of the boss the row brings in; none for a level without one.
std::optional<BossCard> bossCardFor(const LevelRow& row);
// Writes the card onto the level's boss info panel.
void introduceBoss(GameObject& bossInfoPanel, const BossCard& card);

}  // namespace trevalon
