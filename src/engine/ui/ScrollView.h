#pragma once
// A scroll view: a viewport (this object's rect) over a content rect (`content`, a direct child) that
// the finger drags along the enabled axes.
//
// Free scrolling: after the drag the content glides on with the finger's speed and slows down; the
// content's centre stays within the range that keeps it covering the view (or inside it, when it is
// the smaller).
// Page snapping (`snapToPages`): every child of the content is a page, and page i is in view when
// the content puts that child's centre at the view's centre. When a drag ends the content eases to
// the nearest page, or to the next or previous one after a fast swipe. Easing and gliding follow the
// unscaled clock, so the UI keeps its pace while the game runs in slow motion.
// A component that lays out and snaps pages itself leaves page snapping off, listens to the drag,
// moves the content on its own and calls stopMovement() once it is there.
// With `clipToView` the screen pass draws the content only inside the view's rect.

#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UIRect.h"

namespace trevalon::ui {

class ScrollView : public PointerTarget {
 public:
  Handle<UIRect> content;
  bool horizontal = true;
  bool vertical = false;
  // The content (and everything in it) shows only inside the view's rect. Presses are not clipped.
  bool clipToView = false;

  // --- free scrolling -----------------------------------------------------------------------
  bool inertia = true;
  float decelerationRate = 0.135f;  // the part of its speed the content keeps after one second
  bool clampContent = true;

  // --- page snapping ------------------------------------------------------------------------
  bool snapToPages = false;
  float fastSwipeTime = 0.3f;     // unscaled seconds: a shorter drag is a swipe...
  float fastSwipeDistance = 100;  // ...when it covers more canvas pixels than this
  float snapSpeed = 10;           // the part of the remaining way eased per second

  int pageCount() const;
  int currentPage() const { return currentPage_; }
  // Clamped to the pages; eases there, or jumps with animate false. Nothing without pages.
  void goToPage(int page, bool animate = true);
  // The page whose resting place is closest to where the content is (the lower one on a tie).
  int nearestPage() const;
  void addPageListener(std::function<void(int)> onPageChanged) {
    pageListeners_.push_back(std::move(onPageChanged));
  }

  // --- drag notices, for components that act on the drag ------------------------------------
  void addBeginDragListener(std::function<void()> listener) { beginDrag_.push_back(std::move(listener)); }
  void addDragListener(std::function<void()> listener) { drag_.push_back(std::move(listener)); }
  void addEndDragListener(std::function<void()> listener) { endDrag_.push_back(std::move(listener)); }
  bool dragging() const { return dragging_; }

  Vec2 velocity() const { return velocity_; }  // canvas pixels per second
  // Ends the gliding and any easing to a page; the content stays where it is.
  void stopMovement();

  void update() override;
  void onPointerDown(const PointerEvent& event) override;
  void onPointerMove(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerCancel() override;

 private:
  Vec2 restingPlace(int page) const;  // the content position that shows `page`
  Vec2 alongAxes(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }
  void moveContentTo(Vec2 position);
  void endDrag();
  void setCurrentPage(int page);
  static void notify(const std::vector<std::function<void()>>& listeners);

  Vec2 pressPoint_;
  Vec2 contentAtPress_;
  Vec2 lastPosition_;
  double dragStartTime_ = 0;
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 velocity_;
  bool easing_ = false;
  Vec2 easeTarget_;
  int currentPage_ = 0;
  std::vector<std::function<void(int)>> pageListeners_;
  std::vector<std::function<void()>> beginDrag_, drag_, endDrag_;
};

}  // namespace trevalon::ui
