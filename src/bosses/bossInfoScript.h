#pragma once
// The boss info panel: when a boss arrives its level shows this panel, which introduces the boss
// while the game runs in slow motion until the player presses its continue button.

#include "engine/Component.h"

namespace trevalon {

class bossInfoScript : public Component {
 public:
  // Only the first showing of the panel slows the game and plays its entrance: a start runs once.
  void start() override;
  // The hero's pause panel must not hold the clock at slow motion while the boss is introduced.
  void update() override;

  // The continue button: the hero follows the finger again and the game runs at full speed.
  void onClkOfContinueBtn();
};

}  // namespace trevalon
