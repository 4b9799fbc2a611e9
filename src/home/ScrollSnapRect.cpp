/*
 * Runs a row of hero pages by moving one container: start measures the pages and restores the
 * stored one, the drag notices and LerpToPage pick a target, and update eases toward it. The page
 * nearest on the way becomes the stored selection through SetPageSelection, and currentPlayerIndex
 * carries that choice to applyShownHero and showPreview in the same frame. Two indexes are kept
 * apart: _currentPage is the page last aimed at, _previousPageSelectionIndex the one whose icon is
 * enlarged. _pagePositions must be filled before paging does anything.
 */
#include "home/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "home/HomeUIManager.h"

namespace trevalon {

namespace {

// The "gamelevel" from which each hero, by index, is unlocked.
constexpr std::array<int, ScrollSnapRect::kHeroCount> kUnlockLevel = {1, 13, 25, 31, 43};

constexpr std::array<std::string_view, ScrollSnapRect::kHeroCount> kPreviewPaths = {
    "NinjaUI", "FlameUI", "MarinerUI", "ElectrodUI", "IcerUI"};

constexpr Vec2 kSelectedIcon{0.9f, 0.8f};
constexpr Vec2 kOtherIcon{0.6f, 0.5f};

// Left squared because its callers only compare: the closest page, or within 0.5 pixel as 0.25.
float squaredLength(Vec2 v) {
  return v.x * v.x + v.y * v.y;
}

void placeAt(GameObject* object, Vec2 at) {
  if (auto* rect = object->getComponent<ui::UIRect>()) rect->anchoredPosition = at;
}

}  // namespace

Handle<ScrollSnapRect> ScrollSnapRect::instance;

void ScrollSnapRect::start() {
  if (!instance.present()) instance = this;
  currentPlayerIndex = prefs().getInt("SelectedPlayerIndex");

  auto* view = gameObject()->getComponent<ui::ScrollView>();
  _scrollView = view;
  _container = view ? view->content : Handle<ui::UIRect>{};
  const ui::UIRect* container = _container.get();
  _pageCount = container ? container->gameObject()->childCount() : 0;
  _horizontal = view ? view->horizontal : true;
  _lerp = false;

  // The order matters: SetPage needs the positions, and SetPageSelection needs the icons that
  // InitPageSelection collects.
  SetPagePositions();
  SetPage(prefs().getInt("SelectedPlayerIndex"));
  InitPageSelection();
  SetPageSelection(prefs().getInt("SelectedPlayerIndex"));

  const Resources& resources = engine().resources();
  NinjaPlayer = resources.findTemplate(kPreviewPaths[0]);
  FlamePlayer = resources.findTemplate(kPreviewPaths[1]);
  MarinerPlayer = resources.findTemplate(kPreviewPaths[2]);
  ElectrodePlayer = resources.findTemplate(kPreviewPaths[3]);
  IcerPlayer = resources.findTemplate(kPreviewPaths[4]);
}

const Template* ScrollSnapRect::templateOf(int hero) const {
  switch (hero) {
    case 0:
      return NinjaPlayer;
    case 1:
      return FlamePlayer;
    case 2:
      return MarinerPlayer;
    case 3:
      return ElectrodePlayer;
    case 4:
      return IcerPlayer;
    default:
      return nullptr;
  }
}

// --- layout ---------------------------------------------------------------------------------------

void ScrollSnapRect::SetPagePositions() {
  _pagePositions.clear();
  ui::UIRect* container = _container.get();
  const auto* viewRect = gameObject()->getComponent<ui::UIRect>();
  if (!container || !viewRect) return;
  const int width = static_cast<int>(viewRect->size.x);
  const int count = _pageCount;
  container->size = {static_cast<float>(count * width), 0};
  container->anchoredPosition = {static_cast<float>(count * width / 2), 0};
  _fastSwipeThresholdMaxLimit = static_cast<float>(width);
  for (int i = 0; i < count; ++i) {
    GameObject* page = container->gameObject()->child(i);
    // With a width of 1080, page 0 sits at 540 + 380 = 920 and page 1 at 1300; the container rests
    // at the negatives, -920 and -1300, which brings either page to the same spot.
    const Vec2 at{static_cast<float>(width / 2) + kPageSpacing * static_cast<float>(i + 1), 0};
    if (page) placeAt(page, at);
    _pagePositions.push_back({-at.x, -at.y});
  }
}

void ScrollSnapRect::SetPage(int page) {
  ui::UIRect* container = _container.get();
  if (!container || _pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  container->anchoredPosition = _pagePositions[static_cast<size_t>(page)];
  _currentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
  if (!_container.present() || _pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  _lerpTo = _pagePositions[static_cast<size_t>(page)];
  _lerp = true;
  _currentPage = page;
}

// Counts from _currentPage, which dragging leaves alone, so a swipe moves one page from where it
// began even if the icons have already followed the finger. Past the last page LerpToPage clamps,
// and the carousel eases back.
void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
}

int ScrollSnapRect::GetNearestPage() const {
  const ui::UIRect* container = _container.get();
  if (!container) return _currentPage;
  int nearest = _currentPage;
  float nearestDistance = INFINITY;
  for (size_t i = 0; i < _pagePositions.size(); ++i) {
    const float d = squaredLength(_pagePositions[i] - container->anchoredPosition);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

// --- page icons and the stored selection ----------------------------------------------------------

void ScrollSnapRect::InitPageSelection() {
  _pageSelectionImages.clear();
  if (GameObject* icons = pageSelectionIcons.get())
    for (GameObject* icon : icons->children())
      _pageSelectionImages.emplace_back(icon->getComponent<ui::Image>());
  _previousPageSelectionIndex = 0;
}

void ScrollSnapRect::scaleIcon(int page, Vec2 scale) {
  if (page < 0 || page >= static_cast<int>(_pageSelectionImages.size())) return;
  if (ui::Image* icon = _pageSelectionImages[static_cast<size_t>(page)].get())
    icon->gameObject()->setLocalScale({scale.x, scale.y, 1});
}

void ScrollSnapRect::SetPageSelection(int page) {
  // During a snap or a drag the usual case is an unchanged page: only the icon size is renewed and
  // nothing is stored. After InitPageSelection resets the index to 0, a stored page 0 also ends
  // here.
  if (page == _previousPageSelectionIndex) {
    scaleIcon(page, kSelectedIcon);
    return;
  }
  // An index that names no icon (a damaged save) leaves the selection as it is.
  if (page < 0 || page >= static_cast<int>(_pageSelectionImages.size())) return;
  ui::Image* icon = _pageSelectionImages[static_cast<size_t>(page)].get();
  if (!icon) return;
  scaleIcon(_previousPageSelectionIndex, kOtherIcon);
  _previousPageSelectionIndex = page;
  scaleIcon(page, kSelectedIcon);
  prefs().setString("SelectedPlayerName", icon->gameObject()->name());
  prefs().setInt("SelectedPlayerIndex", page);
  currentPlayerIndex = prefs().getInt("SelectedPlayerIndex");
}

// --- every frame while the roster is open ---------------------------------------------------------

void ScrollSnapRect::update() {
  snapStep();
  applyShownHero();
  showPreview();
  followUnlockJumps();
}

void ScrollSnapRect::snapStep() {
  ui::UIRect* container = _container.get();
  if (!_lerp || !container) return;
  // Capped at 1 so that a long frame lands on the target instead of passing it: a rate of 10 and a
  // 0.2 s frame would otherwise move twice the remaining way.
  const float part = std::min(decelerationRate * deltaTime(), 1.0f);
  container->anchoredPosition += (_lerpTo - container->anchoredPosition) * part;
  if (squaredLength(_lerpTo - container->anchoredPosition) < 0.25f) {
    container->anchoredPosition = _lerpTo;
    _lerp = false;
    if (ui::ScrollView* view = _scrollView.get()) view->stopMovement();
  }
  // Also run on the way, so a snap across several pages selects and stores those that are nearest
  // at some frame.
  SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::applyShownHero() {
  const int hero = currentPlayerIndex;
  if (hero < 0 || hero >= kHeroCount) return;
  // Hero 1 needs "gamelevel" 13: at 12 it can be viewed, but "IndexOfPlayer" keeps the value it
  // had.
  if (prefs().getInt("gamelevel") >= kUnlockLevel[static_cast<size_t>(hero)]) {
    prefs().setInt("IndexOfPlayer", hero);
    return;
  }
  // A locked hero's values cannot be bought, whatever the coins.
  for (GameObject* upgrade : {childAt(panel.get(), {0, 0, 2}), childAt(panel.get(), {0, 1, 2})})
    if (auto* button = upgrade ? upgrade->getComponent<ui::Button>() : nullptr) button->interactable = false;
}

void ScrollSnapRect::showPreview() {
  const int hero = currentPlayerIndex;
  if (hero < 0 || hero >= kHeroCount) return;
  for (int other = 0; other < kHeroCount; ++other) {
    if (other == hero) continue;
    engine().destroy(_currentPlayers[static_cast<size_t>(other)].get());
    engine().destroy(_currentKnifes[static_cast<size_t>(other)].get());
  }
  // Set only after a preview was built, so the building below runs once per visit; when a template
  // or a stage is missing the function returns before setting it and tries again next frame.
  if (_previewMade[static_cast<size_t>(hero)]) return;
  const Template* recipe = templateOf(hero);
  GameObject* playerBackground = engine().findWithTag("PlayerBackground");
  GameObject* knifesBackground = engine().findWithTag("OuterKnifesBackground");
  if (!recipe || !playerBackground || !knifesBackground) return;

  // The hero stands on its own; its outer-knife ring goes to the ring's stage, so the copy of the
  // ring that comes with the hero stays hidden.
  GameObject* player =
      engine().instantiate(*recipe, {getPlayerPos.x, getPlayerPos.y, 0}, 0, playerBackground);
  if (!player) return;
  placeAt(player, getPlayerPos);
  if (GameObject* ring = player->child(0)) ring->setActive(false);
  if (hero == 3)
    if (GameObject* spark = player->child(1)) spark->setLocalScale({300, 300, 300});

  // A second copy is made only for its ring. The ring has to leave this copy before the copy is
  // destroyed, or it would go with its parent.
  GameObject* ringSource = engine().instantiate(*recipe, {}, 0, nullptr);
  GameObject* knifes = ringSource ? ringSource->child(0) : nullptr;
  if (knifes) {
    knifes->setParent(knifesBackground, false);
    placeAt(knifes, getKnifesPos);
  }
  engine().destroy(ringSource);

  _currentPlayers[static_cast<size_t>(hero)] = player;
  _currentKnifes[static_cast<size_t>(hero)] = knifes;
  // The other heroes' objects were destroyed above, so their flags are cleared and a return to one
  // of them builds it again.
  _previewMade.fill(false);
  _previewMade[static_cast<size_t>(hero)] = true;
}

void ScrollSnapRect::followUnlockJumps() {
  HomeUIManager* home = HomeUIManager::instance.get();
  if (!home) return;
  // Same order as heroes 1 to 4, hence flags[t - 1]. With two flags up at once the loop handles
  // both, and the higher hero is the one left showing.
  bool* flags[] = {&home->flameUnlock, &home->marinerUnlock, &home->electrodeUnlock, &home->icerUnlock};
  for (int t = 1; t < kHeroCount; ++t) {
    bool& flag = *flags[t - 1];
    if (!flag) continue;
    prefs().setString("SelectedPlayerName", std::string(kHeroes[static_cast<size_t>(t)].name));
    prefs().setInt("SelectedPlayerIndex", t);
    currentPlayerIndex = t;
    SetPage(t);
    scaleIcon(t, kSelectedIcon);
    // The icon of the page shown before the jump goes back to its small size, so only one icon
    // stands out.
    if (_previousPageSelectionIndex != t) scaleIcon(_previousPageSelectionIndex, kOtherIcon);
    // Kept in step by hand because this path skips SetPageSelection; otherwise the next selection
    // would shrink the wrong icon.
    _previousPageSelectionIndex = t;
    flag = false;
  }
}

// --- dragging -------------------------------------------------------------------------------------

void ScrollSnapRect::OnBeginDrag() {
  // A snap still running would pull the container against the finger.
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::OnDrag() {
  const ui::UIRect* container = _container.get();
  if (!container) return;
  // The first notice after the begin only records where and when; the swipe is measured from here.
  if (!_dragging) {
    _dragging = true;
    _timeStamp = engine().clock().unscaledTime;
    _startPosition = container->anchoredPosition;
    return;
  }
  SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::OnEndDrag() {
  const ui::UIRect* container = _container.get();
  if (!container) return;
  // Moving the content left lowers x, so a positive d means forward. From -920 to -1070 gives 150:
  // quick, it turns to the next page; slow, or with only 50, it settles on the nearest page.
  const Vec2 moved = _startPosition - container->anchoredPosition;
  const float d = _horizontal ? moved.x : moved.y;
  const bool quick = engine().clock().unscaledTime - _timeStamp < fastSwipeThresholdTime;
  const float distance = std::abs(d);
  if (quick && distance > static_cast<float>(fastSwipeThresholdDistance) &&
      distance < _fastSwipeThresholdMaxLimit) {
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

}  // namespace trevalon
