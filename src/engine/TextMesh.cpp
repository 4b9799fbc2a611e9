/*
 * Holds a text, reports its changes to the trace and draws it as a single text command.
 */
#include "engine/TextMesh.h"

#include <cmath>

#include "engine/Engine.h"

namespace trevalon {

void TextMesh::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A text set before the mesh is attached is stored without an event.
  if (GameObject* o = gameObject(); o && engine().trace().wants("text")) {
    engine().trace().emit("text", {{"name", o->name()}, {"text", text_}});
  }
}

void TextMesh::appendCommands(const WorldView& view, DrawList& list) const {
  if (text_.empty() || color.a == 0) return;
  const GameObject& o = *gameObject();
  const Vec3 scale = o.lossyScale();
  DrawCommand c{DrawCommand::Kind::Text};
  TextCommand& t = c.text;
  t.text = text_;
  const Vec3 at = o.position();
  // The scale's magnitude keeps a mirrored object's text on the same side: offset.y 0.5 at scale.y
  // -2 still adds 1.
  t.center = view.toCanvas({at.x + offset.x * std::abs(scale.x), at.y + offset.y * std::abs(scale.y), at.z});
  t.fontSize = view.toPixels(characterSize * std::abs(scale.y));
  t.size = {view.toPixels(boxWidth * std::abs(scale.x)), t.fontSize};
  t.color = color;
  t.align = alignment;
  t.bold = bold;
  t.outline = outlineColor;
  t.outlineWidth = view.toPixels(outlineWidth * std::abs(scale.y));
  list.commands.push_back(std::move(c));
}

}  // namespace trevalon
