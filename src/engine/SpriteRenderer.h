#pragma once
// A sprite in the world at its object's position, rotation and scale.

#include <memory>
#include <optional>
#include <string>

#include "engine/Sprite.h"
#include "engine/WorldDraw.h"

namespace trevalon {

class SpriteRenderer : public WorldRenderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite) : name_(std::move(sprite)) {}

  // The sprite by its resource name; an unknown name shows nothing.
  void setSprite(std::string name);
  const std::string& sprite() const { return name_; }
  const SpriteAsset* asset() const { return asset_.get(); }

  Color color;  // multiplies the sprite's own colours; alpha fades it
  bool flipX = false, flipY = false;
  std::optional<Vec2> size;  // world units before the object's scale; unset: the sprite's own size

  Vec2 drawSize() const;  // world units before the object's scale

  void awake() override;
  void appendCommands(const WorldView& view, DrawList& list) const override;

 private:
  std::string name_;
  std::shared_ptr<const SpriteAsset> asset_;
  bool lookedUp_ = false;  // a name given before the renderer was attached is looked up at awake
};

}  // namespace trevalon
