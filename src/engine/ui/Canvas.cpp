/*
 * Finds what lies under the finger and carries one press from down to release or cancel. The
 * widget chosen at the press is kept in pressed_, and later events go to it wherever the finger
 * moves, unless a scroll view takes over. Each step checks again that the widget still takes the
 * pointer and cancels the press if not.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenGraphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITree.h"

namespace trevalon::ui {

Canvas::Hit Canvas::hitAt(Vec2 point) const {
  Hit hit;
  if (!gameObject()) return hit;
  forEachInTree(*gameObject(), [&](const GameObject& object, const CanvasRect& rect) {
    if (!rect.contains(point)) return;
    PointerTarget* target = nullptr;
    bool blocks = false;
    for (const auto& c : object.components()) {
      if (!c->enabled()) continue;
      // The first enabled pointer widget on the object wins. Components after it can still mark
      // the object as blocking.
      if (auto* t = dynamic_cast<PointerTarget*>(c.get()); t && !target) target = t;
      if (const auto* g = dynamic_cast<const ScreenGraphic*>(c.get()); g && g->blocksPointer) blocks = true;
    }
    // Later objects are drawn over earlier ones, so the last one found is on top.
    if (target || blocks) hit = {true, target};
  });
  return hit;
}

bool Canvas::coveredAbove(Vec2 point) const {
  for (const Canvas* other : canvasesInOrder(engine())) {
    if (other != this && drawnAbove(*other, *this) && other->hitAt(point).covered) return true;
  }
  return false;
}

void Canvas::update() {
  const InputState& input = engine().input();
  const Vec2 point = canvasFromPointer(input.pointer);
  if (input.pointerWentDown) {
    press(point);
  } else if (input.pointerHeld) {
    drag(point);
  } else if (input.pointerWentUp) {
    release(point);
  }
}

void Canvas::onDisable() {
  if (PointerTarget* target = pressed_.get()) {
    // Forgotten before the callback, so the widget hears of the cancel once even if its handler
    // disables this canvas again.
    pressed_ = nullptr;
    target->onPointerCancel();
  }
}

void Canvas::press(Vec2 point) {
  const Hit hit = hitAt(point);
  // When any condition fails the press is swallowed: pressed_ becomes empty, and the moves and
  // release that follow reach no widget.
  PointerTarget* target =
      hit.target && hit.target->takesPointer() && !coveredAbove(point) ? hit.target : nullptr;
  // A press anywhere else ends the typing in this canvas's fields.
  forEachInTree(*gameObject(), [&](const GameObject& object, const CanvasRect&) {
    for (InputField* field : object.getComponents<InputField>())
      if (field != target) field->setFocused(false);
  });
  pressed_ = target;
  pressPoint_ = point;
  if (target) target->onPointerDown({point, canvasRectOf(*target->gameObject()), true});
}

void Canvas::drag(Vec2 point) {
  PointerTarget* target = pressed_.get();
  if (!target) return;
  if (!target->takesPointer()) {
    pressed_ = nullptr;
    target->onPointerCancel();
    return;
  }
  // A scroll view already holding the press keeps it, rather than passing it to an outer one. The
  // distance must exceed the threshold: 12 across and 16 down is exactly 20 and still a press.
  if (!dynamic_cast<ScrollView*>(target) && distance(point, pressPoint_) > kDragThreshold) {
    handDragToScrollView(*target);
    // Fetched again because the scroll view may hold the press now, in which case this same move
    // goes to it.
    target = pressed_.get();
  }
  const CanvasRect rect = canvasRectOf(*target->gameObject());
  target->onPointerMove({point, rect, rect.contains(point)});
}

void Canvas::release(Vec2 point) {
  PointerTarget* target = pressed_.get();
  // Emptied first, so if the release handler disables this canvas, onDisable finds no press and
  // sends no cancel after the release.
  pressed_ = nullptr;
  if (!target) return;
  if (!target->takesPointer()) {
    target->onPointerCancel();
    return;
  }
  const CanvasRect rect = canvasRectOf(*target->gameObject());
  target->onPointerUp({point, rect, rect.contains(point)});
}

void Canvas::handDragToScrollView(PointerTarget& target) {
  // The nearest ancestor that takes the pointer gets the drag. With none, the widget keeps its
  // press.
  for (const GameObject* o = target.gameObject()->parent(); o; o = o->parent()) {
    ScrollView* view = o->getComponent<ScrollView>();
    if (!view || !view->takesPointer()) continue;
    target.onPointerCancel();
    pressed_ = view;
    // The view's press starts at the original point, so the distance moved before the handover is
    // not lost.
    view->onPointerDown({pressPoint_, canvasRectOf(*o), true});
    return;
  }
}

}  // namespace trevalon::ui
