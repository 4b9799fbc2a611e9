// The hero roster's carousel, on the carousel the home screen builds, inside a small roster panel with
// the two upgrade buttons where the home screen has them.
#include "home/ScrollSnapRect.h"

#include <gtest/gtest.h>

#include <string>

#include "content/RosterCarousel.h"
#include "content/Sprites.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "home/HomeUIManager.h"

namespace trevalon {
namespace {

using testing::runFrames;

// A fixed frame length makes swipe speed a matter of frame count: 4 frames last about 0.11 s and
// 20 frames about 0.57 s.
constexpr float kFrame = 1.0f / 35;

// Feeds the engine whatever the test last wrote into raw, so a finger position holds until the
// test changes it and must be set before the frame that should see it.
class FingerHost : public FrameHost {
 public:
  RawInput sampleInput(double) override { return raw; }
  float unscaledFrameTime() override { return kFrame; }
  RawInput raw;
};

GameObject* rect(Engine& e, std::string name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* o = e.createObject(std::move(name), parent);
  o->addComponent<ui::UIRect>(at, size);
  return o;
}

class ScrollSnapRectTest : public ::testing::Test {
 protected:
  // Both static instances are cleared so that nothing from an earlier test is picked up. The
  // sprites and roster content are registered before a scene is built, since building the carousel
  // draws on them.
  ScrollSnapRectTest() {
    HomeUIManager::instance.reset();
    ScrollSnapRect::instance = {};
    engine.setHost(&finger);
    registerSprites(engine.resources());
    registerRosterContent(engine.resources());
  }
  ~ScrollSnapRectTest() override { HomeUIManager::instance.reset(); }

  // The roster panel: child 0 the upgrade rows (each with its buy button as child 2), child 1 the
  // hero area, whose child 2 is the carousel.
  void open(int gamelevel, int selectedIndex, int indexOfPlayer = 0) {
    // The entries are stored before the scene loads because the carousel reads its opening page
    // when it starts.
    engine.prefs().setInt("gamelevel", gamelevel);
    engine.prefs().setInt("SelectedPlayerIndex", selectedIndex);
    engine.prefs().setInt("IndexOfPlayer", indexOfPlayer);
    testing::loadTestScene(engine, [this](Engine& e) {
      GameObject* canvas = e.createObject("Canvas");
      canvas->addComponent<ui::Canvas>();
      GameObject* roster = rect(e, "playerSelectionpanel", canvas, {}, {1080, 1920});
      GameObject* upgrades = rect(e, "UpgradeArea", roster, {0, 700}, {1000, 400});
      for (const char* row : {"AttackRow", "OuterKnifeRow"}) {
        GameObject* r = rect(e, row, upgrades, {}, {900, 150});
        rect(e, "Label", r, {}, {10, 10});
        rect(e, "Value", r, {}, {10, 10});
        // Each open appends the buttons of its new scene, so a test that opens repeatedly and then
        // reads this list has to clear it first.
        buttons.push_back(rect(e, "Buy", r, {}, {10, 10})->addComponent<ui::Button>());
      }
      GameObject* heroes = rect(e, "HeroArea", roster, {0, -260}, {1080, 1000});
      // These two fill child slots 0 and 1, which puts the carousel in the slot it has on the real
      // screen. Adding or reordering children here would move it.
      rect(e, "RosterTitle", heroes, {}, {10, 10});
      rect(e, "RosterBackButton", heroes, {}, {10, 10});
      buildRosterCarousel(e, heroes, roster);
    });
    carousel = ScrollSnapRect::instance.get();
    ASSERT_NE(carousel, nullptr);
  }

  // The carousel's child 0 is the moving container and the pages are its children, so page
  // positions are relative to something that itself scrolls.
  GameObject* page(int i) const { return carousel->gameObject()->child(0)->child(i); }
  Vec2 container() const {
    return carousel->gameObject()->child(0)->getComponent<ui::UIRect>()->anchoredPosition;
  }
  void setContainer(Vec2 at) {
    carousel->gameObject()->child(0)->getComponent<ui::UIRect>()->anchoredPosition = at;
  }
  Vec3 iconScale(int i) const { return carousel->pageSelectionIcons.get()->child(i)->localScale(); }
  Vec2 viewCentre() const { return ui::canvasRectOf(*carousel->gameObject()).center; }
  // 60 frames of 1/35 s are about 1.7 s, enough for the page turns in these tests to come to rest.
  void settle() { runFrames(engine, 60); }

  // Presses at the middle of the view for one frame, moves in equal steps over the given number of
  // frames and releases in a frame of its own. The release keeps the last position, so it adds no
  // movement.
  void drag(float dx, int frames) {
    const Vec2 from = viewCentre();
    finger.raw.pointerHeld = true;
    finger.raw.pointer = ui::pointerFromCanvas(from);
    engine.frame();
    for (int i = 1; i <= frames; ++i) {
      finger.raw.pointer = ui::pointerFromCanvas(from + Vec2{dx * float(i) / float(frames), 0});
      engine.frame();
    }
    finger.raw.pointerHeld = false;
    engine.frame();
  }
  // Press and release take separate frames, because a button has to see both states. The page turn
  // that follows may still be running on return, so callers settle before checking.
  void click(std::string_view button) {
    const std::optional<Vec2> at = buttonCentre(engine, button);
    ASSERT_TRUE(at.has_value()) << button;
    finger.raw.pointer = *at;
    finger.raw.pointerHeld = true;
    engine.frame();
    finger.raw.pointerHeld = false;
    engine.frame();
  }

  // Declared before the engine so that it is destroyed after it; the engine holds a pointer to
  // this host.
  FingerHost finger;
  Engine engine;
  std::vector<ui::Button*> buttons;
  ScrollSnapRect* carousel = nullptr;
};

TEST_F(ScrollSnapRectTest, LaysOutThePagesAndOpensOnTheStoredPage) {
  open(1, 2);
  const auto& content = *carousel->gameObject()->child(0)->getComponent<ui::UIRect>();
  EXPECT_EQ(content.size, (Vec2{5 * 1080, 0}));
  for (int i = 0; i < 5; ++i) {
    // Pages are 380 apart and the first is at 920, so page 2 is at 540 + 3 × 380 = 1680. The
    // container rests at the negative of that, since it moves left to bring a page into view.
    const float x = 540 + 380.0f * float(i + 1);
    EXPECT_EQ(page(i)->getComponent<ui::UIRect>()->anchoredPosition, (Vec2{x, 0})) << i;
    EXPECT_EQ(carousel->restPosition(i), (Vec2{-x, 0})) << i;
  }
  EXPECT_EQ(container(), carousel->restPosition(2)) << "the stored page is shown at once";
  EXPECT_EQ(page(1)->name(), "FlamePage");
  // Child 2 of a page is its lock.
  EXPECT_FALSE(page(0)->child(2)->activeSelf()) << "the first hero has no lock";
  EXPECT_TRUE(page(4)->child(2)->activeSelf());
  EXPECT_EQ(iconScale(2), (Vec3{0.9f, 0.8f, 1}));
  for (int other : {0, 1, 3, 4}) EXPECT_EQ(iconScale(other), (Vec3{0.6f, 0.5f, 1})) << other;
  EXPECT_EQ(engine.prefs().getString("SelectedPlayerName"), "Mariner");
}

// The index is brought into range for display alone: -1 shows page 0 and 9 shows page 4, while the
// stored index and name stay as they were.
TEST_F(ScrollSnapRectTest, AStoredPageOutsideTheRosterShowsTheNearestEndAndStoresNothing) {
  for (int stored : {-1, 9}) {
    engine.prefs().setString("SelectedPlayerName", "Ninja");
    open(1, stored);
    EXPECT_EQ(carousel->currentPage(), stored < 0 ? 0 : 4) << stored;
    EXPECT_EQ(engine.prefs().getInt("SelectedPlayerIndex"), stored);
    EXPECT_EQ(engine.prefs().getString("SelectedPlayerName"), "Ninja");
  }
}

// The page shown decides the roster's hero; only an unlocked one becomes the hero that plays.
TEST_F(ScrollSnapRectTest, ShowingAPageSelectsItsHeroAndPlaysItOnlyWhenUnlocked) {
  // Flame unlocks at level 13 and Icer at some level from 21 to 43. While the shown hero is
  // locked, the playing hero keeps its earlier value, as with Icer at level 20, where it stays 1.
  const struct {
    const char* what;
    int gamelevel, pageShown, playingBefore;
    int playingAfter;
    bool buttonsUsable;
  } cases[] = {
      {"Flame one level short of its unlock", 12, 1, 0, 0, false},
      {"Flame at its unlock level", 13, 1, 0, 1, true},
      {"Icer at level 20", 20, 4, 1, 1, false},
      {"Icer at level 43", 43, 4, 1, 4, true},
      {"back to the Ninja", 20, 0, 1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buttons.clear();
    // Opening on page 2 makes each row a real page change, since the rows go to pages 1, 4 and 0.
    open(c.gamelevel, 2, c.playingBefore);
    carousel->LerpToPage(c.pageShown);
    settle();
    for (ui::Button* b : buttons) b->interactable = true;  // as the home screen sets them for the coins
    // The buttons were just switched on by hand, so this frame has to switch them off again for a
    // locked hero and leave them on for an unlocked one.
    engine.frame();
    EXPECT_EQ(carousel->currentPlayerIndex, c.pageShown);
    EXPECT_EQ(engine.prefs().getInt("SelectedPlayerIndex"), c.pageShown);
    EXPECT_EQ(engine.prefs().getString("SelectedPlayerName"),
              carousel->pageSelectionIcons.get()->child(c.pageShown)->name());
    EXPECT_EQ(engine.prefs().getInt("IndexOfPlayer"), c.playingAfter);
    for (ui::Button* b : buttons) EXPECT_EQ(b->interactable, c.buttonsUsable);
  }
  EXPECT_EQ(engine.prefs().getString("SelectedPlayerName"), "Ninja");
}

TEST_F(ScrollSnapRectTest, TheArrowButtonsTurnOnePageAndStopAtTheEnds) {
  open(1, 3);
  const struct {
    const char* button;
    // The second press on the last page must leave it at 4 instead of wrapping round or running
    // past the end.
    int page;
  } steps[] = {{"RosterNextButton", 4},
               {"RosterNextButton", 4},
               {"RosterPreviousButton", 3},
               {"RosterPreviousButton", 2}};
  for (const auto& s : steps) {
    click(s.button);
    settle();
    EXPECT_EQ(carousel->currentPage(), s.page) << s.button;
    EXPECT_EQ(container(), carousel->restPosition(s.page));
    EXPECT_FALSE(carousel->snapping());
  }
  EXPECT_EQ(engine.prefs().getInt("SelectedPlayerIndex"), 2);
}

// From page 2. The carousel measures the drag from its first drag notice, which comes after the
// finger's first move: over four frames it sees three quarters of the way.
TEST_F(ScrollSnapRectTest, AFastSwipeTurnsOnePageASlowDragSnapsToTheNearest) {
  const struct {
    const char* what;
    float dx;  // finger movement, canvas pixels (negative: leftwards, towards later pages)
    int frames;
    int page;
  } cases[] = {
      {"a fast swipe", -170, 4, 3},
      {"the same distance slowly", -170, 20, 2},
      {"a slow drag past half a page", -200, 20, 3},
      {"a fast swipe back", 170, 4, 1},
      {"too short for a swipe", -120, 4, 2},
      {"a fast swipe shorter than the view turns one page only", -1300, 4, 3},
      {"longer than the view it is a drag", -1500, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(1, 2);
    drag(c.dx, c.frames);
    settle();
    EXPECT_EQ(carousel->currentPage(), c.page);
    EXPECT_EQ(container(), carousel->restPosition(c.page));
    EXPECT_EQ(engine.prefs().getInt("SelectedPlayerIndex"), c.page);
  }
}

TEST_F(ScrollSnapRectTest, TheNearestPageIsTheLowerOneOnEqualDistances) {
  open(1, 0);
  const struct {
    float x;
    int page;
  } cases[] = {{-920, 0}, {-1110, 0}, {-1111, 1}, {-1490, 1}, {-1491, 2}, {0, 0}, {-9000, 4}};
  for (const auto& c : cases) {
    setContainer({c.x, 0});
    EXPECT_EQ(carousel->GetNearestPage(), c.page) << c.x;
  }
}

TEST_F(ScrollSnapRectTest, AnUnlockPopUpJumpsToTheNewHero) {
  // The other tests run without a manager. This one needs it before the scene opens, because the
  // unlock flags are raised on it.
  HomeUIManager::instance = std::make_shared<HomeUIManager>();
  open(31, 0);
  HomeUIManager& home = *HomeUIManager::instance;
  // Both flags are raised together, for pages 2 and 3. One frame must clear both, or the one left
  // over would cause another jump later.
  home.marinerUnlock = home.electrodeUnlock = true;
  engine.frame();
  EXPECT_FALSE(home.marinerUnlock);
  EXPECT_FALSE(home.electrodeUnlock);
  EXPECT_EQ(carousel->currentPage(), 3) << "the later hero wins";
  EXPECT_EQ(container(), carousel->restPosition(3)) << "at once";
  EXPECT_EQ(engine.prefs().getString("SelectedPlayerName"), "Electrode");
  EXPECT_EQ(engine.prefs().getInt("SelectedPlayerIndex"), 3);
  EXPECT_EQ(carousel->currentPlayerIndex, 3);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(iconScale(i), (i == 3 ? Vec3{0.9f, 0.8f, 1} : Vec3{0.6f, 0.5f, 1}))
        << "only the new hero's icon stands out";
  // The playing hero is checked one frame after the jump. Level 31 is high enough for Electrode,
  // otherwise the index would keep its old value.
  engine.frame();
  EXPECT_EQ(engine.prefs().getInt("IndexOfPlayer"), 3);
}

TEST_F(ScrollSnapRectTest, ThePreviewIsMadeOnceAndGoesWhenAnotherHeroIsShown) {
  open(1, 0);
  // Several frames are run so that a preview made anew in each of them would show up as more than
  // one NinjaUI.
  runFrames(engine, 3);
  GameObject* ninja = carousel->preview(0);
  ASSERT_NE(ninja, nullptr);
  EXPECT_EQ(engine.findAllNamed("NinjaUI").size(), 1u) << "made once, the ring's spare copy gone";
  EXPECT_EQ(ninja->parent(), engine.findWithTag("PlayerBackground"));
  EXPECT_EQ(ninja->getComponent<ui::UIRect>()->anchoredPosition, ScrollSnapRect::getPlayerPos);
  EXPECT_FALSE(ninja->child(0)->activeSelf()) << "the hero's own copy of the ring stays hidden";
  GameObject* knifes = carousel->knifesPreview(0);
  ASSERT_NE(knifes, nullptr);
  EXPECT_EQ(knifes->parent(), engine.findWithTag("OuterKnifesBackground"));
  EXPECT_EQ(knifes->getComponent<ui::UIRect>()->anchoredPosition, ScrollSnapRect::getKnifesPos);
  EXPECT_TRUE(knifes->activeInHierarchy());

  // The two calls go together: one moves to the page and the other selects it. The frame after
  // them removes the old hero's preview and ring and makes the new ones.
  carousel->SetPage(3);
  carousel->SetPageSelection(3);
  engine.frame();
  EXPECT_TRUE(engine.findAllNamed("NinjaUI").empty());
  EXPECT_EQ(engine.findAllNamed("OuterKnifes").size(), 1u) << "only the shown hero's ring";
  GameObject* electrode = carousel->preview(3);
  ASSERT_NE(electrode, nullptr);
  EXPECT_EQ(electrode->name(), "ElectrodUI");
  EXPECT_EQ(electrode->child(1)->localScale(), (Vec3{300, 300, 300}));

  carousel->SetPage(0);
  carousel->SetPageSelection(0);
  engine.frame();
  // Counted by name instead of compared with the earlier pointer, which refers to a preview that
  // has since been destroyed.
  EXPECT_EQ(engine.findAllNamed("NinjaUI").size(), 1u) << "shown again, made again";
  EXPECT_EQ(carousel->preview(3), nullptr);
}

}  // namespace
}  // namespace trevalon
