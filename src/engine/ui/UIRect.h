#pragma once
// Where a UI object sits on the canvas. Canvas pixels: 1080x1920, origin at the top left, y down.
//
// A rect's centre is given relative to the centre of its parent's rect (the nearest ancestor with a
// UIRect, or the whole canvas under a Canvas object), so +y moves it down the screen. The object's
// local scale scales its size and everything laid out inside it: a start animation that scales a
// button up scales its label with it. Rotation is not used by the UI.

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace trevalon {
class GameObject;
}

namespace trevalon::ui {

// A rect as it ends up on the canvas, after every parent.
struct CanvasRect {
  Vec2 center{InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  Vec2 size{InputState::kCanvasWidth, InputState::kCanvasHeight};
  Vec2 scale{1, 1};  // the product of the local scales down to here: children's offsets are scaled by it

  bool contains(Vec2 point) const;
  float left() const { return center.x - size.x / 2; }
};

class UIRect : public Component {
 public:
  UIRect() = default;
  UIRect(Vec2 anchoredPosition_, Vec2 size_) : anchoredPosition(anchoredPosition_), size(size_) {}

  Vec2 anchoredPosition;  // centre, canvas pixels from the parent rect's centre, y down
  Vec2 size;              // canvas pixels at scale 1

  // This rect placed inside `parent` (the parent object's canvas rect).
  CanvasRect placedIn(const CanvasRect& parent) const;
  // This object's rect on the canvas.
  CanvasRect canvasRect() const;
};

// The canvas rect of any object: a Canvas object spans the whole canvas, an object without a UIRect
// takes its parent's rect.
CanvasRect canvasRectOf(const GameObject& object);

// The pointer of InputState (origin bottom left, y up) to canvas pixels (origin top left, y down), and
// back. The two conventions share the 1080x1920 reference size, so this is a flip of y.
inline Vec2 canvasFromPointer(Vec2 pointer) {
  return {pointer.x, InputState::kCanvasHeight - pointer.y};
}
inline Vec2 pointerFromCanvas(Vec2 canvas) {
  return {canvas.x, InputState::kCanvasHeight - canvas.y};
}

}  // namespace trevalon::ui
