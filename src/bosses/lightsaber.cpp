#include "bosses/lightsaber.h"

namespace trevalon {

namespace {

constexpr float kScrollSpeed = 2;  // texture lengths per second
constexpr float kScrollWrap = 10;
// The beam's flowing texture is the one of a beam built with its glow and flame parts.
constexpr int kScrollingChildren = 3;

}  // namespace

void lightsaber::update() {
  slideAndDraw();
  textureOffset -= kScrollSpeed * deltaTime();
  if (textureOffset < -kScrollWrap) textureOffset += kScrollWrap;
  if (gameObject()->childCount() >= kScrollingChildren)
    if (LineRenderer* line = lineRend.get()) line->textureOffset = textureOffset;
}

}  // namespace trevalon
