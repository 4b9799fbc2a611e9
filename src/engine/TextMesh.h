#pragma once
// A text in the world (enemy health numbers): anchored at its object's position, upright whatever
// the object's rotation so that it stays readable, its size following the object's scale.

#include <string>

#include "engine/TextSource.h"
#include "engine/WorldDraw.h"

namespace trevalon {

class TextMesh : public WorldRenderer, public TextSource {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) : text_(std::move(text)) {}

  const std::string& text() const override { return text_; }
  // A change of text is an event of the trace ("text", with the object's name).
  void setText(std::string text);

  float characterSize = 0.3f;  // world units of the font size at scale 1
  Color color;
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  // World units. With 0 the object's position is where a left-aligned text starts, a centred one's
  // middle and a right-aligned one's end; wider, the text is aligned inside a box that wide.
  float boxWidth = 0;
  // Where the text sits from its object, in world units scaled with the object but never turned with
  // it: a number above an enemy's head stays above it however the enemy faces.
  Vec2 offset;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // world units of the outline round each glyph at scale 1; 0: none

  void appendCommands(const WorldView& view, DrawList& list) const override;

 private:
  std::string text_;
};

}  // namespace trevalon
