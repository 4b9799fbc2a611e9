#pragma once
// A horizontal slider, minValue at the left end of its rect and maxValue at the right. A press or
// drag on it puts the value under the finger. It draws its track and the filled part from the left;
// with a fill image it sets that image's fill amount instead of drawing the filled part itself.

#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/ScreenGraphic.h"

namespace trevalon::ui {

class Slider : public PointerTarget, public ScreenGraphic {
 public:
  float minValue = 0;
  float maxValue = 100;

  float value() const { return value_; }
  // Clamped to the range; the listeners hear of a change, not of the same value set again.
  void setValue(float value);
  // Where the value sits in the range, 0-1.
  float normalizedValue() const;

  void addListener(std::function<void(float)> onValueChanged) {
    listeners_.push_back(std::move(onValueChanged));
  }
  void clearListeners() { listeners_.clear(); }

  // The image that shows the fill; its fill amount follows the value from now on.
  void setFillImage(Image* image);
  Image* fillImage() const { return fill_.get(); }

  Color trackColor{60, 60, 70, 255};
  Color fillColor{90, 200, 80, 255};

  void onPointerDown(const PointerEvent& event) override { follow(event); }
  void onPointerMove(const PointerEvent& event) override { follow(event); }
  void onPointerUp(const PointerEvent& event) override { follow(event); }
  void appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const override;

 private:
  void follow(const PointerEvent& event);
  void showFill();

  float value_ = 0;
  Handle<Image> fill_;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace trevalon::ui
