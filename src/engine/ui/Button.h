#pragma once
// A button: a press and a release inside it is a click. Its look is the graphic on its object (an
// image or a panel), tinted by the button's state; its label is a text among its children.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/PointerTarget.h"

namespace trevalon {
class Engine;
}

namespace trevalon::ui {

class Button : public PointerTarget {
 public:
  Color normalTint{255, 255, 255, 255};
  Color pressedTint{200, 200, 200, 255};
  Color disabledTint{200, 200, 200, 128};

  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void clearListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // The tint of the graphic on this object for the button's state now.
  Color currentTint() const;
  bool pressedInside() const { return pressed_ && inside_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerMove(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerCancel() override;

 private:
  // The trace line {"ev":"button","name":…}, then every listener in the order added.
  void click();

  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace trevalon::ui

namespace trevalon {

// The centre of the first active, interactable button whose object is named `name`, in the
// pointer's convention (reference pixels, origin bottom left, y up), so that a scripted click can
// press and release the finger there through the normal input; none when there is no such button.
std::optional<Vec2> buttonCentre(const Engine& engine, std::string_view name);

}  // namespace trevalon
