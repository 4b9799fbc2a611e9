#pragma once
// A picture on the canvas: a sprite by name, or a plain coloured rect when it has none. A fill amount
// below 1 shows only the left part (meters, progress bars) or, radial, a sector of the sprite
// (countdown rings).

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/ui/ScreenGraphic.h"

namespace trevalon::ui {

class Image : public Component, public ScreenGraphic {
 public:
  Image() = default;
  explicit Image(std::string sprite) : name_(std::move(sprite)) {}

  // The sprite by its resource name; empty for a plain rect. An unknown name shows nothing.
  void setSprite(std::string name);
  const std::string& sprite() const { return name_; }

  Color color;           // multiplies the sprite (or is the rect's colour); alpha fades it
  float fillAmount = 1;  // 0-1, the part shown: from the left, or as a sector (radial)
  // Radial: the part shown is swept clockwise from 12 o'clock, as a countdown ring empties.
  SpriteCommand::FillMethod fillMethod = SpriteCommand::FillMethod::Horizontal;
  bool preserveAspect = false;  // fit the sprite's own proportions inside the rect, centred

  void awake() override;
  void appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const override;

 private:
  std::string name_;
  std::shared_ptr<const SpriteAsset> asset_;
  bool lookedUp_ = false;  // a name given before the image was attached is looked up at awake
};

}  // namespace trevalon::ui
