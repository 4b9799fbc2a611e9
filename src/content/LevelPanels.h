#pragma once
// The level's screen: the progress bar, the level strip and title, the coin counter with its coin
// flight, the slow-motion continue panel, the monster and victory notices, the revive, boss info,
// victory and defeat panels, the back button, the "no network" and "no advert" notices, and the
// object that runs the panels (UIScript).

#include <memory>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"

namespace trevalon {

class CoinFlyEffect;
class Resources;

struct LevelPanels {
  GameObject* continuePanel = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* bossInfoPanel = nullptr;
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
  GameObject* monsterComing = nullptr;
  GameObject* victoryImage = nullptr;
  ui::Slider* progressBar = nullptr;
  CoinFlyEffect* coinFlight = nullptr;
};

LevelPanels buildLevelScreen(Engine& e);

// The point in the world where flying coins land: under the coin counter, carried by the camera as
// it walks its path. `camera` has the level's Camera.
void placeCoinLanding(Engine& e, const LevelPanels& panels, GameObject* camera);

// The hero's animator during the 2 s after a revive: the hero blinks, and is whole again at their end.
std::shared_ptr<const AnimationController> revivalBlink();

// "RevivedPlayerEffect", the burst round the hero when a revive brings it back.
void registerLevelPanelTemplates(Resources& resources);

}  // namespace trevalon
