#pragma once
// The level's screen: the progress bar, the level strip, the slow-motion continue panel, the
// monster and victory notices, and the revive, boss info, victory and defeat panels.

#include "engine/Engine.h"
#include "engine/ui/Slider.h"

namespace trevalon {

struct LevelPanels {
  GameObject* continuePanel = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* bossInfoPanel = nullptr;
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
  GameObject* monsterComing = nullptr;
  GameObject* victoryImage = nullptr;
  ui::Slider* progressBar = nullptr;
};

LevelPanels buildLevelScreen(Engine& e);

}  // namespace trevalon
