#pragma once
// What the screen pass draws: the visible widgets (panels, images, texts, sliders) implement this
// beside Component. Drawing only reads the widget.

#include "engine/DrawList.h"
#include "engine/ui/UIRect.h"

namespace trevalon::ui {

class ScreenGraphic {
 public:
  virtual ~ScreenGraphic() = default;

  // Appends this widget's commands for its rect; `tint` multiplies its colours (a button's state).
  virtual void appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const = 0;

  // A modal panel or a full-screen picture: presses on it reach nothing below it in its canvas.
  bool blocksPointer = false;
};

// Channel by channel, as a tint multiplies a picture.
inline Color multiply(Color a, Color b) {
  auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

}  // namespace trevalon::ui
