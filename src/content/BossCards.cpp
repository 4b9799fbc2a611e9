/*
 * Picks a boss's introduction from the fields its level row has set and writes it onto the info
 * panel. Choosing and writing are separate steps joined by a BossCard, so a caller can pass the
 * card on only when there is one. The panel's parts are looked up by object name on each call,
 * wherever they sit below the panel's root.
 */
#include "content/BossCards.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace trevalon {

// The tests run top to bottom and the first field set wins: a row with both sooterWave and
// volcaBoss gets Sooter's card.
std::optional<BossCard> bossCardFor(const LevelRow& row) {
  if (row.sooterWave)
    return BossCard{"SOOTER", "SooterBoss",
                    "He sends his soldiers and fires at you:", "keep moving and cut him down."};
  if (row.sandMonster)
    return BossCard{"THE SAND MONSTER", "SandMonster",
                    "It rises from the dunes with its army:", "cut through the sand to reach it."};
  if (row.electrocBoss)
    return BossCard{"ELECTROC", "ElectrocCore",
                    "Its lightning strikes every 8 s:", "leave the marked lanes, then cut it down."};
  if (row.goledBoss)
    return BossCard{"GOLED", "GoledBoss", "Red marks show where its soldiers climb out:",
                    "step off them and back away from its fists."};
  if (row.volcaBoss)
    return BossCard{"VOLCA", "VolcaBoss",
                    "Every 12 s its beams sweep the field:", "back off past their marks, then cut it down."};
  if (row.meltorBoss)
    return BossCard{"MELTOR", "MeltorHead",
                    "Red lines show where his fire will burn:", "step aside, then strike."};
  if (row.darcshoBoss)
    return BossCard{"DARCSHO", "DarcshoBoss", "It drops its shades, fades into smoke",
                    "and comes back near the top: watch for it."};
  if (row.nightMastorWave)
    return BossCard{"THE NIGHT MASTOR", "NightMastor",
                    "Red lines show where its knives will fly:", "stand between them, then strike."};
  return std::nullopt;
}

namespace {

// Depth first, the root itself included, so of two objects sharing a name the one in the earlier
// branch is found; null when there is none.
GameObject* findBelow(GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (GameObject* child : root.children())
    if (GameObject* found = findBelow(*child, name)) return found;
  return nullptr;
}

// A missing object, or one without a Text, is passed over, and the other parts of the card are
// still written.
void writeText(GameObject& panel, std::string_view name, const std::string& text) {
  GameObject* holder = findBelow(panel, name);
  if (auto* t = holder ? holder->getComponent<ui::Text>() : nullptr) t->setText(text);
}

}  // namespace

void introduceBoss(GameObject& bossInfoPanel, const BossCard& card) {
  writeText(bossInfoPanel, "BossInfoTitle", card.name);
  writeText(bossInfoPanel, "BossInfoText", card.hint);
  writeText(bossInfoPanel, "BossInfoText2", card.hint2);
  GameObject* picture = findBelow(bossInfoPanel, "BossPortraitPicture");
  if (auto* image = picture ? picture->getComponent<ui::Image>() : nullptr) image->setSprite(card.portrait);
}

}  // namespace trevalon
