#pragma once
// A ring of knives drawn on the canvas and turning: the hero previews of the roster show their knife
// rings with it. The knives sit evenly on a circle that fills the object's rect, blades pointing out.
// It turns on the unscaled clock, so it keeps spinning whatever the game's speed.

#include <string>

#include "engine/Component.h"
#include "engine/ui/ScreenGraphic.h"

namespace trevalon::content {

class KnifeRingImage : public Component, public ui::ScreenGraphic {
 public:
  std::string knifeSprite = "Knife";
  int knifeCount = 8;
  float knifeLength = 120;        // canvas pixels at scale 1
  float degreesPerSecond = -160;  // negative turns clockwise on screen
  Color color;

  float angle() const { return angle_; }

  void update() override;
  void appendCommands(const ui::CanvasRect& rect, Color tint, DrawList& list) const override;

 private:
  float angle_ = 0;  // degrees, counter-clockwise
};

}  // namespace trevalon::content
