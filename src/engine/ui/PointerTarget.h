#pragma once
// Base of the widgets the finger works (buttons, sliders, scroll views, input fields). The canvas
// routes one press at a time: the widget under the finger when it goes down gets the press, every
// move while it is held and the release, wherever the finger goes meanwhile.

#include "engine/Component.h"
#include "engine/ui/UIRect.h"

namespace trevalon::ui {

struct PointerEvent {
  Vec2 position;    // canvas pixels
  CanvasRect rect;  // the widget's rect now
  bool inside = false;
};

class PointerTarget : public Component {
 public:
  // A widget that is not interactable takes no presses, but still covers what lies below it.
  bool interactable = true;

  // Present and able to take a press: enabled, on an active object, interactable.
  bool takesPointer() const { return interactable && isActiveAndEnabled(); }

  virtual void onPointerDown(const PointerEvent& /*event*/) {}
  // Every frame the finger stays down, moved or not.
  virtual void onPointerMove(const PointerEvent& /*event*/) {}
  virtual void onPointerUp(const PointerEvent& /*event*/) {}
  // The press ended without a release: the widget was hidden, disabled, or a scroll view took the drag.
  virtual void onPointerCancel() {}
};

}  // namespace trevalon::ui
