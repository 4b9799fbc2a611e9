/*
 * Maps a finger position to a value, and the value to the fraction that is drawn. Pointer events
 * go through follow() to setValue(), which updates the fill image before it tells the listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace trevalon::ui {

void Slider::setValue(float value) {
  // std::clamp needs its bounds in order; this lets a range run backwards, such as 100 down to 0.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (value == value_) return;
  value_ = value;
  showFill();
  // The copy lets a listener add or clear listeners during the loop.
  const std::vector<std::function<void(float)>> listeners = listeners_;
  for (const auto& listener : listeners) listener(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setFillImage(Image* image) {
  fill_ = image;
  showFill();
}

void Slider::showFill() {
  if (Image* image = fill_.get()) image->fillAmount = normalizedValue();
}

void Slider::follow(const PointerEvent& event) {
  if (event.rect.size.x <= 0) return;
  // With the left edge at 100 and width 400, x = 200 gives 0.25, which is 25 in a 0-100 range.
  const float along = (event.position.x - event.rect.left()) / event.rect.size.x;
  setValue(minValue + std::clamp(along, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::appendCommands(const CanvasRect& rect, Color tint, DrawList& list) const {
  auto bar = [&](float fraction, Color color) {
    const Color shown = multiply(color, tint);
    if (shown.a == 0 || fraction <= 0) return;
    DrawCommand c{DrawCommand::Kind::Rect};
    c.rect.size = {rect.size.x * fraction, rect.size.y};
    c.rect.center = {rect.left() + c.rect.size.x / 2, rect.center.y};
    c.rect.color = shown;
    c.rect.cornerRadius = rect.size.y / 2;
    list.commands.push_back(std::move(c));
  };
  bar(1, trackColor);
  if (!fill_.present()) bar(normalizedValue(), fillColor);
}

}  // namespace trevalon::ui
