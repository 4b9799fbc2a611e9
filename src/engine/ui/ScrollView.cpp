/*
 * Moves the content under the finger, then lets it glide or ease to a page. A press only records
 * its start; the first movement along an enabled axis makes it a drag, which places the content
 * and measures its speed. A release applies one last move and then ends like a cancel, where a
 * page is chosen or the speed is kept or dropped. update() carries the motion on each frame and
 * stands aside during a drag.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace trevalon::ui {

namespace {

float squaredLength(Vec2 v) {
  return v.x * v.x + v.y * v.y;
}

Vec2 scaleOf(const GameObject& object) {
  const Vec3 s = object.localScale();
  return {s.x, s.y};
}

}  // namespace

int ScrollView::pageCount() const {
  const UIRect* c = content.get();
  return c ? c->gameObject()->childCount() : 0;
}

// Negating the child's scaled offset brings it to the view's centre: offset 1080 at content scale
// 0.5 gives -540. A disabled axis keeps the content's current position. The content must be
// present.
Vec2 ScrollView::restingPlace(int page) const {
  const UIRect* c = content.get();
  const GameObject* child = c->gameObject()->child(page);
  const UIRect* pageRect = child ? child->getComponent<UIRect>() : nullptr;
  const Vec2 offset = pageRect ? pageRect->anchoredPosition : Vec2{};
  const Vec2 scale = scaleOf(*c->gameObject());
  const Vec2 place{-offset.x * scale.x, -offset.y * scale.y};
  return {horizontal ? place.x : c->anchoredPosition.x, vertical ? place.y : c->anchoredPosition.y};
}

int ScrollView::nearestPage() const {
  const UIRect* c = content.get();
  int best = 0;
  float bestDistance = INFINITY;
  for (int i = 0; i < pageCount(); ++i) {
    const float d = squaredLength(alongAxes(restingPlace(i) - c->anchoredPosition));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void ScrollView::goToPage(int page, bool animate) {
  UIRect* c = content.get();
  const int count = pageCount();
  if (!c || count == 0) return;
  page = std::clamp(page, 0, count - 1);
  // Speed left from a glide would take over again once the easing is done.
  velocity_ = {};
  easeTarget_ = restingPlace(page);
  easing_ = animate;
  if (!animate) c->anchoredPosition = easeTarget_;
  setCurrentPage(page);
}

void ScrollView::setCurrentPage(int page) {
  if (page == currentPage_) return;
  currentPage_ = page;
  // Copied so that a listener can add another one without invalidating the loop.
  const std::vector<std::function<void(int)>> listeners = pageListeners_;
  for (const auto& listener : listeners) listener(page);
}

void ScrollView::stopMovement() {
  velocity_ = {};
  easing_ = false;
}

void ScrollView::moveContentTo(Vec2 position) {
  UIRect* c = content.get();
  if (clampContent && !snapToPages) {
    // In the view's own units, in which the content's position is given.
    const CanvasRect view = canvasRectOf(*gameObject());
    const Vec2 contentScale = scaleOf(*c->gameObject());
    auto limit = [](float pos, float viewPixels, float viewScale, float contentSize) {
      if (viewScale == 0) return pos;
      // Content 2000 wide in a view of 1080 may move 460 either way before an edge would show. The
      // absolute value gives smaller content a range too: 600 in 1000 moves 200 either way.
      // Dividing by the view's scale undoes the scaling already in its canvas size.
      const float slack = std::abs(contentSize - viewPixels / std::abs(viewScale)) / 2;
      return std::clamp(pos, -slack, slack);
    };
    if (horizontal)
      position.x = limit(position.x, view.size.x, view.scale.x, std::abs(c->size.x * contentScale.x));
    if (vertical)
      position.y = limit(position.y, view.size.y, view.scale.y, std::abs(c->size.y * contentScale.y));
  }
  c->anchoredPosition = position;
}

void ScrollView::onPointerDown(const PointerEvent& event) {
  // A glide or easing goes on under a still finger; only the start of a drag stops it.
  pressed_ = true;
  pressPoint_ = event.position;
}

void ScrollView::onPointerMove(const PointerEvent& event) {
  UIRect* c = content.get();
  if (!pressed_ || !c) return;
  const Vec2 moved = alongAxes(event.position - pressPoint_);
  if (!dragging_) {
    if (moved == Vec2{}) return;
    dragging_ = true;
    stopMovement();
    dragStartTime_ = engine().clock().unscaledTime;
    // Taken here and not at the press, since the content may have glided on in between.
    contentAtPress_ = c->anchoredPosition;
    notify(beginDrag_);
  }
  const Vec2 before = c->anchoredPosition;
  moveContentTo(contentAtPress_ + moved);
  // The finger's speed, smoothed over the last few frames: the glide after the release starts with it.
  if (const float dt = engine().clock().unscaledDeltaTime; dt > 0) {
    // Measured from where the content really went, so pushing against a limit brings the speed
    // towards zero.
    const Vec2 frameVelocity = (c->anchoredPosition - before) / dt;
    const float blend = std::min(dt * 10, 1.0f);
    velocity_ = velocity_ + (frameVelocity - velocity_) * blend;
  }
  notify(drag_);
}

void ScrollView::onPointerUp(const PointerEvent& event) {
  onPointerMove(event);
  onPointerCancel();
}

void ScrollView::onPointerCancel() {
  pressed_ = false;
  // A press that never moved along an enabled axis ends without snapping or an end notice.
  if (dragging_) endDrag();
}

void ScrollView::endDrag() {
  dragging_ = false;
  const UIRect* c = content.get();
  if (c && snapToPages && pageCount() > 0) {
    const Vec2 d = contentAtPress_ - c->anchoredPosition;
    const float along = horizontal ? d.x : d.y;  // > 0: the content went back, towards later pages
    const bool swipe =
        engine().clock().unscaledTime - dragStartTime_ < fastSwipeTime && std::abs(along) > fastSwipeDistance;
    int page = nearestPage();
    // A swipe moves at least one page from the current one, or further if the nearest page is
    // further: from page 1, a quick 150 pixels towards later pages gives page 2 or above.
    // goToPage() clamps the result at both ends.
    if (swipe) page = along > 0 ? std::max(currentPage_ + 1, page) : std::min(currentPage_ - 1, page);
    goToPage(page);
  } else if (!inertia) {
    velocity_ = {};
  }
  notify(endDrag_);
}

void ScrollView::update() {
  UIRect* c = content.get();
  if (!c || dragging_) return;
  const float dt = engine().clock().unscaledDeltaTime;
  if (easing_) {
    // The cap at 1 keeps a long frame from overshooting the target.
    c->anchoredPosition += (easeTarget_ - c->anchoredPosition) * std::min(snapSpeed * dt, 1.0f);
    // Within half a pixel (0.25 squared) the content is put exactly on target, as the easing alone
    // would only creep closer.
    if (squaredLength(easeTarget_ - c->anchoredPosition) < 0.25f) {
      c->anchoredPosition = easeTarget_;
      easing_ = false;
    }
    return;
  }
  if (velocity_ == Vec2{}) return;
  const Vec2 wanted = c->anchoredPosition + velocity_ * dt;
  moveContentTo(wanted);
  // Stopped at an edge: no speed left that way.
  if (c->anchoredPosition.x != wanted.x) velocity_.x = 0;
  if (c->anchoredPosition.y != wanted.y) velocity_.y = 0;
  // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls to 135
  // after one second.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  if (squaredLength(velocity_) < 1) velocity_ = {};
}

void ScrollView::notify(const std::vector<std::function<void()>>& listeners) {
  const std::vector<std::function<void()>> copy = listeners;
  for (const auto& listener : copy) listener();
}

}  // namespace trevalon::ui
