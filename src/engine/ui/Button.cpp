/*
 * Turns pointer events into a tint and a click. The remembered press and inside flags drive only
 * the tint, while the release event's own flag decides the click.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"

namespace trevalon::ui {

Color Button::currentTint() const {
  if (!interactable) return disabledTint;
  return pressedInside() ? pressedTint : normalTint;
}

void Button::onPointerDown(const PointerEvent& event) {
  pressed_ = true;
  inside_ = event.inside;
}

void Button::onPointerMove(const PointerEvent& event) {
  inside_ = event.inside;
}

void Button::onPointerUp(const PointerEvent& event) {
  // Cleared before the click, so a listener that asks for the tint sees a released button.
  pressed_ = false;
  if (event.inside) click();
}

void Button::onPointerCancel() {
  pressed_ = false;
}

void Button::click() {
  if (GameObject* o = gameObject()) engine().trace().emit("button", {{"name", o->name()}});
  // A copy: a listener may change the listeners (a panel rebinding its buttons as it opens).
  const std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& listener : listeners) listener();
}

}  // namespace trevalon::ui

namespace trevalon {

std::optional<Vec2> buttonCentre(const Engine& engine, std::string_view name) {
  for (const GameObject* object : engine.findAllNamed(name)) {
    for (const ui::Button* button : object->getComponents<ui::Button>()) {
      // A matching object whose buttons cannot take the pointer is passed over, and the search
      // goes on to the next object of that name.
      if (button->takesPointer()) return ui::pointerFromCanvas(ui::canvasRectOf(*object).center);
    }
  }
  return std::nullopt;
}

}  // namespace trevalon
