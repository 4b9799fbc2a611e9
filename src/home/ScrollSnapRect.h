#pragma once
// The hero roster's carousel. It sits on the roster's scroll view, lays the five hero pages out itself,
// snaps to a page after a drag (a short fast swipe turns exactly one page), keeps the page icons and
// the stored selection in step with the page shown, makes the hero on that page the one that plays
// when it is unlocked, and shows that hero's preview with its outer-knife ring.
//
// It ticks only while the roster panel is open (its object is inside it). The scroll view only moves
// the content under the finger: its own page snapping and gliding stay off.

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"

namespace trevalon {

class ScrollSnapRect : public Component {
 public:
  static constexpr int kHeroCount = 5;
  static constexpr float kPageSpacing = 380;  // canvas pixels from one page to the next

  static Handle<ScrollSnapRect> instance;  // taken when empty or gone

  // --- scene values ---------------------------------------------------------------------------
  float fastSwipeThresholdTime = 0.3f;    // unscaled seconds: a quicker drag may be a swipe...
  int fastSwipeThresholdDistance = 100;   // ...when it covers more canvas pixels than this
  float decelerationRate = 0.5f;          // the part of the remaining way snapped per second
  Handle<GameObject> pageSelectionIcons;  // one icon per hero, each named after its hero
  Handle<GameObject> panel;               // the roster panel, with the upgrade buttons
  int currentPlayerIndex = 0;             // the hero on the page shown

  void start() override;
  void update() override;

  // The scroll view's drag notices.
  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

  void NextScreen();
  void PreviousScreen();
  // Shows a page at once (clamped to the pages).
  void SetPage(int page);
  // Snaps to a page (clamped to the pages) over the next frames.
  void LerpToPage(int page);
  // The page whose rest position is closest to the container (the lower one on equal distances).
  int GetNearestPage() const;
  // Enlarges the page's icon and stores the hero on it as the one the roster shows.
  void SetPageSelection(int page);
  void InitPageSelection();
  void SetPagePositions();

  int currentPage() const { return _currentPage; }
  bool snapping() const { return _lerp; }
  // The container position that shows a page.
  Vec2 restPosition(int page) const { return _pagePositions.at(static_cast<size_t>(page)); }
  // The preview of a hero and its outer-knife ring, while that hero's page is shown.
  GameObject* preview(int hero) const { return _currentPlayers.at(static_cast<size_t>(hero)).get(); }
  GameObject* knifesPreview(int hero) const { return _currentKnifes.at(static_cast<size_t>(hero)).get(); }

  static constexpr Vec2 getPlayerPos{-1.0f / 65536, 0};
  static constexpr Vec2 getKnifesPos{-17, 0};

 private:
  void snapStep();
  void applyShownHero();
  void showPreview();
  void followUnlockJumps();
  void scaleIcon(int page, Vec2 scale);

  Handle<ui::ScrollView> _scrollView;
  Handle<ui::UIRect> _container;
  std::vector<Vec2> _pagePositions;
  int _pageCount = 0;
  bool _horizontal = true;
  int _currentPage = 0;
  bool _lerp = false;
  Vec2 _lerpTo;
  bool _dragging = false;
  double _timeStamp = 0;
  Vec2 _startPosition;
  float _fastSwipeThresholdMaxLimit = 0;
  std::vector<Handle<ui::Image>> _pageSelectionImages;
  int _previousPageSelectionIndex = 0;

  const Template* templateOf(int hero) const;

  // The preview templates ("NinjaUI" … "IcerUI"); each one's child 0 is its outer-knife ring.
  const Template* NinjaPlayer = nullptr;
  const Template* FlamePlayer = nullptr;
  const Template* MarinerPlayer = nullptr;
  const Template* ElectrodePlayer = nullptr;
  const Template* IcerPlayer = nullptr;
  std::array<Handle<GameObject>, kHeroCount> _currentPlayers;
  std::array<Handle<GameObject>, kHeroCount> _currentKnifes;
  std::array<bool, kHeroCount> _previewMade{};
};

}  // namespace trevalon
