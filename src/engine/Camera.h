#pragma once
// The orthographic camera the world is seen through. Its object's position is the centre of the
// view; the view is 2 x orthographicSize world units high and fills the 1080x1920 canvas.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace trevalon {

// World to canvas pixels for one frame: y up in the world, y down on the canvas.
struct WorldView {
  Vec2 center;                // world point at the canvas centre (shake included)
  float pixelsPerUnit = 192;  // canvas pixels per world unit

  Vec2 toCanvas(Vec3 world) const {
    return {InputState::kCanvasWidth / 2 + (world.x - center.x) * pixelsPerUnit,
            InputState::kCanvasHeight / 2 - (world.y - center.y) * pixelsPerUnit};
  }
  float toPixels(float worldLength) const { return worldLength * pixelsPerUnit; }
};

class Camera : public Component {
 public:
  float orthographicSize = 5;              // half the view height, world units
  Color backgroundColor{20, 24, 38, 255};  // the canvas behind the world

  // Offsets the view by up to `amplitude` world units, fading out over `seconds` of game time. A new
  // shake replaces the one under way.
  void shake(float amplitude, float seconds);
  bool shaking() const { return shakeElapsed_ < shakeSeconds_; }
  Vec2 shakeOffset() const;

  WorldView view() const;

  // Advances the shake.
  void update() override;

  // The camera the world is drawn through: the first enabled one on an active object tagged
  // "MainCamera", else the first camera on any active object if it is enabled; nullptr when none.
  static Camera* main(const Engine& engine);

 private:
  float shakeAmplitude_ = 0;
  float shakeSeconds_ = 0;
  float shakeElapsed_ = 0;
};

}  // namespace trevalon
