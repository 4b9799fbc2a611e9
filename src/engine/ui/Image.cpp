/*
 * Draws either a plain rect or a named sprite, with fill and tint applied. The sprite is looked up
 * when the name is set on an attached image, or else at awake, and drawing uses the stored result.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Engine.h"

namespace trevalon::ui {

void Image::setSprite(std::string name) {
  // The same name is skipped only after a lookup; awake passes the current name and must get
  // through.
  if (lookedUp_ && name == name_) return;
  name_ = std::move(name);
  // Looked up once here, so drawing never searches.
  lookedUp_ = gameObject() != nullptr;
  asset_ = lookedUp_ && !name_.empty() ? engine().resources().find<SpriteAsset>(name_) : nullptr;
}

void Image::awake() {
  if (!lookedUp_) setSprite(name_);
}

void Image::appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const {
  const Color shown = multiply(color, tint);
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (shown.a == 0 || fill == 0) return;
  if (name_.empty()) {
    DrawCommand c{DrawCommand::Kind::Rect};
    c.rect.size = {rect.size.x * fill, rect.size.y};
    // Keeps the left edge fixed: a 300 wide rect at fill 0.25 is 75 wide, centred 37.5 from the
    // left.
    c.rect.center = {rect.left() + c.rect.size.x / 2, rect.center.y};
    c.rect.color = shown;
    list.commands.push_back(std::move(c));
    return;
  }
  if (!asset_) return;
  Vec2 size = rect.size;
  if (preserveAspect && asset_->height > 0 && size.y > 0) {
    const float aspect = float(asset_->width) / float(asset_->height);
    // A square sprite in a 200 by 100 rect has aspect 1 against 2, so the width shrinks to 100.
    if (size.x / size.y > aspect) {
      size.x = size.y * aspect;
    } else {
      size.y = size.x / aspect;
    }
  }
  DrawCommand c{DrawCommand::Kind::Sprite};
  c.sprite.sprite = name_;
  c.sprite.center = rect.center;
  c.sprite.size = size;
  c.sprite.tint = shown;
  c.sprite.fill = fill;
  c.sprite.fillMethod = fillMethod;
  // A negative scale mirrors, as on a sprite in the world.
  c.sprite.flipX = rect.scale.x < 0;
  c.sprite.flipY = rect.scale.y < 0;
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon::ui
