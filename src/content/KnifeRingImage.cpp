/*
 * Each update advances a single angle, and drawing turns it into one sprite command per knife,
 * appended to the caller's list.
 */
#include "content/KnifeRingImage.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace trevalon::content {

void KnifeRingImage::update() {
  // The remainder keeps the sign of the sum, so a negative speed leaves the angle between -360 and
  // 0: -350 less 16 wraps to -6.
  angle_ = std::fmod(angle_ + degreesPerSecond * engine().clock().unscaledDeltaTime, 360.0f);
}

void KnifeRingImage::appendCommands(const ui::CanvasRect& rect, Color tint, DrawList& list) const {
  const Color shown = ui::multiply(color, tint);
  if (shown.a == 0 || knifeCount <= 0) return;
  const float scale = std::abs(rect.scale.x);
  const Vec2 knife{knifeLength * scale, knifeLength * scale / 4};  // the knife pictures are 4:1
  // The blade tips touch the rect's edge.
  const float radius = std::max(std::min(rect.size.x, rect.size.y) / 2 - knife.x / 2, 0.0f);
  for (int i = 0; i < knifeCount; ++i) {
    // Eight knives stand 45 degrees apart; the same angle places and rotates each one, which keeps
    // it radial.
    const float degrees = angle_ + 360.0f * static_cast<float>(i) / static_cast<float>(knifeCount);
    const float a = degrees * kDegToRad;
    DrawCommand c{DrawCommand::Kind::Sprite};
    c.sprite.sprite = knifeSprite;
    c.sprite.center = rect.center + Vec2{std::cos(a) * radius, -std::sin(a) * radius};  // y down
    c.sprite.size = knife;
    c.sprite.rotation = degrees;
    c.sprite.tint = shown;
    list.commands.push_back(std::move(c));
  }
}

}  // namespace trevalon::content
