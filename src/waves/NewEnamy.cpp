/*
 * Creates the follow enemies and decides the win for their level. Creation draws on the home
 * manager's counters: enemyCount lends the one to spend, and countCreated lowers the shared total,
 * which CretaeRandomMoveEnemy lowers too. update redraws the sprite choice each frame and calls
 * onWonFrame while the field is clear and nothing is still to come.
 */
#include "waves/NewEnamy.h"

#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "home/HomeUIManager.h"
#include "waves/SwapnKnifeEnemy.h"

namespace trevalon {

Handle<NewEnamy> NewEnamy::instance;

namespace {

// The coloured sprite of a band: entries 0-3 for "MaskEnemy", 4-7 for "Pakya"; empty for others.
std::string colouredSprite(const std::vector<std::string>& colours, const std::string& sprite, int band) {
  int index = -1;
  if (sprite == "MaskEnemy") index = band;
  if (sprite == "Pakya") index = 4 + band;
  // The band needs its own test: band -1 with "Pakya" gives index 4 - 1 = 3, a valid entry that
  // belongs to "MaskEnemy".
  if (band < 0 || index < 0 || index >= static_cast<int>(colours.size())) return {};
  return colours[static_cast<size_t>(index)];
}

}  // namespace

NewEnamy::NewEnamy() : ArmySpawner(victory::kCommon) {}

void NewEnamy::start() {
  if (!instance.present()) instance = this;
  WaveSpawner::start();
  isVictoryPanelOpen = false;
  startRoutine(waitScriptTimer(timeCounter));
}

void NewEnamy::update() {
  randomImageNum = random().range(0, 2);

  const auto& home = HomeUIManager::instance;
  // A missing home manager or knife spawner counts as nothing left to come, so a level without one
  // can still be won.
  const int toCome = home ? home->totalEnemy : 0;
  const SwapnKnifeEnemy* knives = SwapnKnifeEnemy::instance.get();
  const int knivesToCome = knives ? knives->numberOfEnemy : 0;
  if (!anyTagged({army::kFollow, "RandomMoveEnemy"}) && toCome == 0 && !engine().find("PowerEnemy") &&
      knivesToCome == 0 && !anyTagged({"KnifeEnemy", army::kSpeedo})) {
    onWonFrame(isVictoryPanelOpen);
  }
}

int* NewEnamy::enemyCount() {
  const auto& home = HomeUIManager::instance;
  return home ? &home->numOfPlayerFollowEnemy : nullptr;
}

void NewEnamy::countCreated() {
  ArmySpawner::countCreated();
  // Needs a live home manager; enemyCount yields a count only when there is one.
  --HomeUIManager::instance->totalEnemy;
}

void NewEnamy::makeNewEnamy() {
  const auto [created, health] = createWithHealth(Enamy);
  if (!created) return;
  enemy = created;
  const bool hasImage = randomImageNum >= 0 && randomImageNum < static_cast<int>(enemyImage.size());
  auto* sprite = created->getComponent<SpriteRenderer>();
  if (sprite && hasImage) sprite->setSprite(enemyImage[static_cast<size_t>(randomImageNum)]);

  drawAboveEarlierEnemies(*created);

  adopt(*created);
  created->setLocalScale({enamyWidth, enamyHeight, 0});
  // The hit resolution recolours enemies it knows by their sprite's name.
  if (hasImage) created->setName(enemyImage[static_cast<size_t>(randomImageNum)]);
  // Colouring comes last because the entry is chosen by the plain sprite set above; the object
  // keeps the plain name.
  colorRange = colorThresholds(randomHardness[1]);
  if (sprite) {
    const std::string coloured =
        colouredSprite(enemyColorImage, sprite->sprite(), colorBand(colorRange, health));
    if (!coloured.empty()) sprite->setSprite(coloured);
  }
}

}  // namespace trevalon
