#pragma once
// A text on the canvas, aligned inside its rect and centred vertically in it. It always fits its rect:
// a text too long for it is drawn smaller (wrapped first, when it wraps), never outside it.

#include <string>

#include "engine/Component.h"
#include "engine/TextSource.h"
#include "engine/ui/ScreenGraphic.h"

namespace trevalon::ui {

class Text : public Component, public ScreenGraphic, public TextSource {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& text() const override { return text_; }
  // A change of text is an event of the trace ("text", with the object's name); setting the same
  // text again is not.
  void setText(std::string text);

  float fontSize = 40;  // canvas pixels at scale 1
  Color color;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  bool wrap = false;  // break lines at the rect's width, not only at '\n'

  void appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const override;

 private:
  std::string text_;
};

}  // namespace trevalon::ui
