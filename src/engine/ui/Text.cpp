/*
 * Holds a string and turns it into one Text command, or into none when it is empty or fully
 * transparent.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/Engine.h"

namespace trevalon::ui {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Without an object the text still changes, but untraced, as the event needs the object's name.
  if (GameObject* o = gameObject(); o && engine().trace().wants("text")) {
    engine().trace().emit("text", {{"name", o->name()}, {"text", text_}});
  }
}

void Text::appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const {
  const Color shown = multiply(color, tint);
  if (text_.empty() || shown.a == 0) return;
  DrawCommand c{DrawCommand::Kind::Text};
  TextCommand& t = c.text;
  t.text = text_;
  t.center = rect.center;
  t.size = rect.size;
  // Font size 40 at vertical scale 0.5 asks for 20.
  t.fontSize = fontSize * std::abs(rect.scale.y);
  t.color = shown;
  t.align = alignment;
  t.bold = bold;
  t.fit = true;
  t.wrap = wrap;
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon::ui
