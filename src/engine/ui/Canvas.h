#pragma once
// The root of a screen-space UI tree: its object spans the whole 1080x1920 canvas, and it routes the
// finger to the widgets of its tree.
//
// Routing, each frame in update():
// - When the finger goes down, the topmost thing under it takes the press: the last object, in
//   hierarchy order, whose rect contains the finger and that carries an enabled widget of the finger
//   (PointerTarget) or a graphic that blocks the pointer. An interactable widget gets the press;
//   anything else swallows it. Hidden objects and disabled components are not there at all. Anything
//   under the finger in a canvas drawn above this one swallows the press too.
// - While the finger is held, the pressed widget gets every move; a press on a widget inside a scroll
//   view becomes a drag of the scroll view once the finger has moved far enough.
// - When the finger lifts, the pressed widget gets the release, knowing whether it is inside.
// The gameplay reads the raw pointer as well: widgets never hide the finger from it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/PointerTarget.h"

namespace trevalon::ui {

class Canvas : public Component {
 public:
  // Canvases with a higher order are drawn over lower ones; on equal orders, later-created on top.
  int sortOrder = 0;

  // Movement, in canvas pixels, after which a press inside a scroll view turns into its drag.
  static constexpr float kDragThreshold = 20;

  struct Hit {
    bool covered = false;             // something in this canvas takes the point
    PointerTarget* target = nullptr;  // the widget on top, when the top is a widget (interactable or not)
  };
  // What lies on top at a canvas point in this canvas's tree.
  Hit hitAt(Vec2 canvasPoint) const;

  // The widget holding the press of this canvas, if any.
  PointerTarget* pressed() const { return pressed_.get(); }

  void update() override;
  void onDisable() override;

 private:
  void press(Vec2 point);
  void drag(Vec2 point);
  void release(Vec2 point);
  bool coveredAbove(Vec2 point) const;
  void handDragToScrollView(PointerTarget& target);

  Handle<PointerTarget> pressed_;
  Vec2 pressPoint_;
};

}  // namespace trevalon::ui
