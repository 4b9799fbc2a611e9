// The home manager's part of the hero roster: the one-time unlock pop-ups, the unlocked hero pages,
// the roster texts and prices, upgrade purchases and the sliding attack numbers.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Balance.h"
#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "home/HomeUIManager.h"
#include "home/HomeUIManagerLookups.h"

namespace trevalon {

namespace {

using namespace home_lookups;

// The heroes after the first, by index, with the level that unlocks each.
struct HeroUnlock {
  int index;
  int level;
};
constexpr std::array<HeroUnlock, 4> kUnlocks = {{{1, 13}, {2, 25}, {3, 31}, {4, 43}}};

// What one upgrade adds to each attack, by hero index.
struct UpgradeGains {
  int attack;
  int outerKnifes;
};
constexpr std::array<UpgradeGains, 5> kGains = {{{3, 5}, {5, 7}, {7, 9}, {9, 11}, {10, 13}}};

// The level that unlocks a hero, by hero index; the first is always free.
int unlockLevel(std::size_t heroIndex) {
  for (const HeroUnlock& unlock : kUnlocks)
    if (static_cast<std::size_t>(unlock.index) == heroIndex) return unlock.level;
  return 1;
}

constexpr Color kUsableCoin{255, 255, 255, 255};
constexpr Color kUnusableCoin{255, 255, 255, 84};

// One sliding number a frame: it travels from initial to desired at `speed` of the distance a second.
bool slide(float& current, float initial, float desired, float speed, float dt) {
  if (current == desired) return false;
  if (initial < desired)
    current = std::min(desired, current + speed * dt * (desired - initial));
  else
    current = std::max(desired, current - speed * dt * (initial - desired));
  return true;
}

}  // namespace

const Hero* HomeUIManager::selectedHero() const {
  const std::string name = prefs().getString("SelectedPlayerName");
  for (const Hero& hero : kHeroes)
    if (hero.name == name) return &hero;
  return nullptr;
}

// --- unlocks --------------------------------------------------------------------------------------

void HomeUIManager::checkHeroUnlock() {
  if (prefs().getInt("isPlayerUnlock") != 1) return;
  switch (storedLevel()) {
    case 13:
      startRoutine(UnlockFlame());
      break;
    case 25:
      startRoutine(UnlockMariner());
      break;
    case 31:
      startRoutine(UnlockElectrode());
      break;
    case 43:
      startRoutine(UnlockIcer());
      break;
    default:
      return;
  }
  prefs().setInt("isPlayerUnlock", 0);
}

namespace {
Routine showUnlock(HomeUIManager& home, bool& flag, int image) {
  flag = true;
  home.popUpSound();
  if (GameObject* panel = home.newHeroUnlockPanel.get()) {
    panel->setActive(true);
    if (GameObject* picture = childAt(panel, {0, 0, image})) picture->setActive(true);
  }
  co_await NextFrame{};
}
}  // namespace

Routine HomeUIManager::UnlockFlame() {
  return showUnlock(*this, flameUnlock, 0);
}
Routine HomeUIManager::UnlockMariner() {
  return showUnlock(*this, marinerUnlock, 1);
}
Routine HomeUIManager::UnlockElectrode() {
  return showUnlock(*this, electrodeUnlock, 2);
}
Routine HomeUIManager::UnlockIcer() {
  return showUnlock(*this, icerUnlock, 3);
}

void HomeUIManager::showUnlockedHeroPages() {
  GameObject* pages = childAt(playerSelectionpanel.get(), {1, 2, 0});
  if (!pages) return;
  const int gamelevel = storedLevel();
  for (const HeroUnlock& unlock : kUnlocks) {
    if (unlock.level > gamelevel) continue;
    GameObject* page = pages->child(unlock.index);
    if (!page) continue;
    if (GameObject* lock = page->child(2)) lock->setActive(false);
    if (auto* image = page->getComponent<ui::Image>()) image->color = {255, 255, 255, 255};
  }
}

void HomeUIManager::onClkOfCheckBtn() {
  clickSound();
  if (GameObject* panel = newHeroUnlockPanel.get()) panel->setActive(false);
  if (GameObject* roster = playerSelectionpanel.get()) roster->setActive(true);
}

void HomeUIManager::onClkOfLaterBtn() {
  clickSound();
  flameUnlock = marinerUnlock = electrodeUnlock = icerUnlock = false;
  if (GameObject* panel = newHeroUnlockPanel.get()) panel->setActive(false);
}

// --- texts, prices and buttons --------------------------------------------------------------------

void HomeUIManager::updateRosterTexts() {
  const Hero* hero = selectedHero();
  if (!hero) return;
  const int attackPrice = prefs().getInt(hero->keys[kUpgrade]);
  const int outerPrice = prefs().getInt(hero->keys[kOuterKnifesUpgrade]);
  setText(PlayerAttackCountText, FormatNumber(prefs().getInt(hero->keys[kAttack])));
  setText(UpgradeTextPlayer, FormatNumber(attackPrice));
  setText(OuterKnifesAttackCountText, FormatNumber(prefs().getInt(hero->keys[kOuterKnifesAttack])));
  setText(UpgradeTextOuterKnifes, FormatNumber(outerPrice));
  prefs().setInt("currentUpgradeTextPlayer", attackPrice);
  prefs().setInt("currentUpgradeTextOuterKnifes", outerPrice);

  const ui::Button* attackButton = UpgradeButtonPlayer.get();
  const ui::Button* outerButton = UpgradeButtonOuterKnifes.get();
  if (GameObject* hint = UpgradeAnimObject.get())
    hint->setActive((attackButton && attackButton->interactable) ||
                    (outerButton && outerButton->interactable));

  SetSlidingTextToPlayer();
  SetSlidingTextToOuterKnifes();

  UpgradeTextOuterKnifesOfPlayer = prefs().getInt("currentUpgradeTextOuterKnifes");
  UpgradeTextOfPlayer = prefs().getInt("currentUpgradeTextPlayer");
  // A locked hero's upgrades are never for sale: the carousel greys the buttons out only after the
  // screen has taken this frame's presses, so the rule must hold here too.
  const bool unlocked = storedLevel() >= unlockLevel(static_cast<std::size_t>(hero - kHeroes.data()));
  const int coins = prefs().getInt("HomeScore");
  const struct {
    ui::Button* button;
    ui::Image* coin;
    bool usable;
  } buttons[] = {
      {UpgradeButtonOuterKnifes.get(), UpgardeCoinImageOuterKnifes.get(),
       unlocked && coins >= UpgradeTextOuterKnifesOfPlayer},
      {UpgradeButtonPlayer.get(), UpgardeCoinImagePlayer.get(), unlocked && coins >= UpgradeTextOfPlayer}};
  for (const auto& b : buttons) {
    if (b.button) b.button->interactable = b.usable;
    if (b.coin) b.coin->color = b.usable ? kUsableCoin : kUnusableCoin;
  }
}

// --- purchases ------------------------------------------------------------------------------------

// The purchase checks for itself what the buttons show: the stored balance against the stored price,
// and the hero unlocked. A button's usable state is set once a frame, after the frame's presses, so
// two presses in one frame (or a press on a page that has just turned to a locked hero) would
// otherwise both pay; and the price is the stored one, not the copy written for the buttons.
void HomeUIManager::buyUpgrade(bool outerKnifes) {
  upgradeSound();
  const Hero* hero = selectedHero();
  if (!hero) return;
  const auto index = static_cast<size_t>(hero - kHeroes.data());
  const std::string_view priceKey = hero->keys[outerKnifes ? kOuterKnifesUpgrade : kUpgrade];
  const int price = prefs().getInt(priceKey);
  if (storedLevel() < unlockLevel(index) || prefs().getInt("HomeScore") < price || price < 0) return;
  float& initial = outerKnifes ? initialTextOfOuterKnifes : initialTextOfPlayer;
  initial = outerKnifes ? currentTextOfOuterKnifes : currentTextOfPlayer;
  const std::string_view valueKey = hero->keys[outerKnifes ? kOuterKnifesAttack : kAttack];
  const int attackSteps[] = {valueToIncrementOnUpgradeNinja, valueToIncrementOnUpgradeFlame,
                             valueToIncrementOnUpgradeMariner, valueToIncrementOnUpgradeElectrode,
                             valueToIncrementOnUpgradeIcer};
  const int outerSteps[] = {
      valueToIncrementOnUpgradeNinjaOuterKnifes, valueToIncrementOnUpgradeFlameOuterKnifes,
      valueToIncrementOnUpgradeMarinerOuterKnifes, valueToIncrementOnUpgradeElectrodeOuterKnifes,
      valueToIncrementOnUpgradeIcerOuterKnifes};

  prefs().setInt("HomeScore", prefs().getInt("HomeScore") - price);
  setText(HomeCoinText, FormatNumber(prefs().getInt("HomeScore")));
  const int newPrice = addToBalance(price, outerKnifes ? outerSteps[index] : attackSteps[index]);
  prefs().setInt(priceKey, newPrice);
  setText(outerKnifes ? UpgradeTextOuterKnifes : UpgradeTextPlayer, FormatNumber(newPrice));
  const int value = prefs().getInt(valueKey);
  (outerKnifes ? desiredTextOfOuterKnifes : desiredTextOfPlayer) += static_cast<float>(value);
  prefs().setInt(valueKey,
                 addToBalance(value, outerKnifes ? kGains[index].outerKnifes : kGains[index].attack));
}

void HomeUIManager::AddToSlidingTextOfPlayer() {
  buyUpgrade(false);
}
void HomeUIManager::AddToSlidingTextOfOuterKnifes() {
  buyUpgrade(true);
}

// --- sliding numbers ------------------------------------------------------------------------------

void HomeUIManager::SetSlidingTextToPlayer() {
  if (slide(currentTextOfPlayer, initialTextOfPlayer, desiredTextOfPlayer, numberAnimationTimeOfPlayer,
            deltaTime()))
    setText(slidingTextOnPlayer, std::to_string(std::lrint(currentTextOfPlayer)));
}

void HomeUIManager::SetSlidingTextToOuterKnifes() {
  if (slide(currentTextOfOuterKnifes, initialTextOfOuterKnifes, desiredTextOfOuterKnifes,
            numberAnimationTimeOfOuterKnifes, deltaTime()))
    setText(slidingTextOnOuterKnifes, std::to_string(std::lrint(currentTextOfOuterKnifes)));
}

}  // namespace trevalon
