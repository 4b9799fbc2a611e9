/*
 * Resolves a sprite name to its shared asset once, then turns the object's transform into one
 * sprite command per call. A name given before attachment waits for awake, which finishes the
 * lookup.
 */
#include "engine/SpriteRenderer.h"

#include <cmath>

#include "engine/Engine.h"

namespace trevalon {

void SpriteRenderer::setSprite(std::string name) {
  // An unchanged name is skipped only after a lookup was made, because awake passes name_ back in
  // to get its first one.
  if (lookedUp_ && name == name_) return;
  name_ = std::move(name);
  // Looked up once here, so drawing never searches.
  lookedUp_ = gameObject() != nullptr;
  asset_ = lookedUp_ ? engine().resources().find<SpriteAsset>(name_) : nullptr;
}

void SpriteRenderer::awake() {
  if (!lookedUp_) setSprite(name_);
}

Vec2 SpriteRenderer::drawSize() const {
  if (size) return *size;
  return asset_ ? asset_->worldSize : Vec2{};
}

void SpriteRenderer::appendCommands(const WorldView& view, DrawList& list) const {
  if (!asset_ || color.a == 0) return;
  const GameObject& o = *gameObject();
  const Vec3 scale = o.lossyScale();
  const Vec2 size = drawSize();
  DrawCommand c{DrawCommand::Kind::Sprite};
  SpriteCommand& s = c.sprite;
  s.sprite = name_;
  s.center = view.toCanvas(o.position());
  // Only the magnitude of the scale counts here: a width of 1 at scale.x -2 is drawn 2 units wide.
  s.size = {view.toPixels(size.x * std::abs(scale.x)), view.toPixels(size.y * std::abs(scale.y))};
  s.rotation = o.rotation();
  s.tint = color;
  // A negative scale mirrors, as a flip does.
  s.flipX = flipX != (scale.x < 0);
  s.flipY = flipY != (scale.y < 0);
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon
