#pragma once
// What one frame shows, as a flat list of commands in drawing order, in reference pixels of the
// 1080x1920 canvas (origin top left, y down). The world pass and the screen (UI) pass fill it from the
// scene without changing anything; a backend (SDL renderer in the window, the same renderer on an
// offscreen surface for screenshots) turns it into pixels, scaled and letterboxed to its output.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace trevalon {

enum class TextAlign : uint8_t { Left, Center, Right };

struct SpriteCommand {
  std::string sprite;  // a sprite registered by name in Resources
  Vec2 center;         // canvas pixels
  Vec2 size;           // canvas pixels, before rotation
  float rotation = 0;  // degrees, counter-clockwise on screen
  Color tint;          // multiplies the sprite's own colours
  bool flipX = false, flipY = false;
  float fill = 1;  // 0-1: the part shown (images with a fill amount)
  // How a fill below 1 shows its part: the left part, or a sector swept clockwise from 12 o'clock
  // round the centre (countdown rings).
  enum class FillMethod : uint8_t { Horizontal, Radial } fillMethod = FillMethod::Horizontal;
};

struct RectCommand {
  Vec2 center, size;
  float rotation = 0;
  Color color;
  float cornerRadius = 0;
};

struct TextCommand {
  std::string text;
  Vec2 center;  // of the box
  Vec2 size;    // the box; text is centred vertically in it
  float fontSize = 40;
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  // Fitted to the box (screen texts): wrapped at the box's width when `wrap`, and made smaller
  // (never larger) until it fits the box's width and height.
  bool fit = false;
  bool wrap = false;
  // An outline round every glyph, `outlineWidth` canvas pixels thick (0: none), keeps the text
  // readable over any picture.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0;
};

struct LineCommand {
  std::vector<Vec2> points;  // canvas pixels
  float width = 4;
  Color color;
  Color endColor;           // colour at the last point (trails fade)
  float dashLength = 0;     // canvas pixels of one dash and of the gap after it; 0: a solid line
  float textureOffset = 0;  // scrolls a dashed pattern along the line (beams)
};

// PushClip limits everything drawn after it to its rect, within any clip already pushed; PopClip
// ends the last one pushed. A scroll view's content is drawn between the two.
struct ClipCommand {
  Vec2 center, size;  // canvas pixels
};

struct DrawCommand {
  enum class Kind : uint8_t { Sprite, Rect, Text, Line, PushClip, PopClip } kind = Kind::Rect;
  SpriteCommand sprite{};
  RectCommand rect{};
  TextCommand text{};
  LineCommand line{};
  ClipCommand clip{};
};

struct DrawList {
  Color clear{20, 24, 38, 255};
  std::vector<DrawCommand> commands;
};

}  // namespace trevalon
