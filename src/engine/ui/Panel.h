#pragma once
// A plain coloured rect with rounded corners: backgrounds, frames, modal shades.

#include "engine/Component.h"
#include "engine/ui/ScreenGraphic.h"

namespace trevalon::ui {

class Panel : public Component, public ScreenGraphic {
 public:
  Panel() = default;
  explicit Panel(Color color_, float cornerRadius_ = 0) : color(color_), cornerRadius(cornerRadius_) {}

  Color color;
  float cornerRadius = 0;  // canvas pixels at scale 1

  void appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const override;
};

}  // namespace trevalon::ui
