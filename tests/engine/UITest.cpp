// The UI: canvas rects, how the finger is routed to widgets, the widgets' own rules, and the screen
// pass. Everything runs through the real frame loop, the finger fed in by a small host.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScreenDraw.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace trevalon {
namespace {

using testing::runFrames;

// Scenes are built in a real engine, a finger is fed to it frame by frame, and the tests then read
// back widget state, trace events or draw commands. The fixture owns the engine, the host it
// samples and the log its trace observer fills. Press, move and release change only the host's raw
// input and run frames, so nothing reacts until a frame has run. A scene must be built before its
// widgets are touched, as the scene function fills in the tests' pointers. The fixed frame time
// makes drag speeds repeatable: 50 pixels a frame is 1750 a second.
constexpr float kFrame = 1.0f / 35;

// The finger, set by the test between frames; positions are canvas pixels (y down) like a script's.
class FingerHost : public FrameHost {
 public:
  // The time passed in is ignored. What the test last put into raw is given out again on every
  // frame, so a finger once down stays held until release() lifts it.
  RawInput sampleInput(double) override { return raw; }
  float unscaledFrameTime() override { return kFrame; }
  RawInput raw;
};

GameObject* addCanvas(Engine& e, std::string name = "Canvas", int sortOrder = 0) {
  GameObject* o = e.createObject(std::move(name));
  o->addComponent<ui::Canvas>()->sortOrder = sortOrder;
  return o;
}

// An object with a rect; `at` is its centre relative to the parent's centre.
GameObject* addRect(Engine& e, std::string name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* o = e.createObject(std::move(name), parent);
  // Offsets keep the canvas direction, y down: directly under a canvas, {100, -200} puts the
  // centre at 540 + 100 = 640 and 960 - 200 = 760.
  o->addComponent<ui::UIRect>(at, size);
  return o;
}

// A 200x100 button, counting its clicks.
ui::Button* addButton(Engine& e, std::string name, GameObject* parent, int* clicks, Vec2 at = {}) {
  GameObject* o = addRect(e, std::move(name), parent, at, {200, 100});
  o->addComponent<ui::Image>();
  auto* b = o->addComponent<ui::Button>();
  // The listener keeps only the pointer, so the counter must outlive the clicks on this button.
  // That is why the tests declare it outside the scene function.
  b->addListener([clicks] { ++*clicks; });
  return b;
}

// Shared ground for the UI tests: it wires the finger and the event log to the engine and offers
// gestures in canvas pixels. The gestures chain, because each starts from the pointer the one
// before it left behind.
class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setHost(&finger);
    // No kinds are named, so every event is recorded. The log also picks up what happens while a
    // scene is built, and a test that compares exact events over several scenes has to clear it in
    // between.
    engine.trace().setObserver([this](const nlohmann::ordered_json& line) { events.push_back(line); });
  }

  void build(std::function<void(Engine&)> scene) { testing::loadTestScene(engine, std::move(scene)); }

  void press(Vec2 canvasPoint) {
    finger.raw.pointerHeld = true;
    finger.raw.pointer = ui::pointerFromCanvas(canvasPoint);
    engine.frame();
  }
  // Held moves, one frame each, ending at `to`.
  void moveTo(Vec2 to, int frames = 1) {
    // The start is the pointer as it stands, turned back into canvas pixels, so moves can follow
    // one another. Going from 540 to 340 in 2 frames visits 440 and then 340. More frames for the
    // same distance mean a slower drag, which is how the scroll tests tell a swipe from a slow
    // pull.
    const Vec2 from = ui::canvasFromPointer(finger.raw.pointer);
    for (int i = 1; i <= frames; ++i) {
      finger.raw.pointer = ui::pointerFromCanvas(from + (to - from) * (float(i) / float(frames)));
      engine.frame();
    }
  }
  void release() {
    // The pointer itself is not touched: the finger lifts where it last was, and that spot decides
    // whether a button counts the release as inside.
    finger.raw.pointerHeld = false;
    engine.frame();
  }
  void tap(Vec2 canvasPoint) {
    press(canvasPoint);
    release();
  }
  std::vector<std::string> eventsNamed(std::string_view ev) const {
    std::vector<std::string> found;
    for (const auto& line : events) {
      // A text event is told by its new text, other events by the name of their object. The text
      // may be empty and still gives an entry.
      if (line["ev"] == ev)
        found.push_back(line.contains("text") ? std::string(line["text"]) : std::string(line["name"]));
    }
    return found;
  }

  // The log and the finger are declared before the engine, so they are destroyed after it. The
  // engine has the host's address and its observer writes into this vector, and both must stay
  // valid until the engine is gone.
  std::vector<nlohmann::ordered_json> events;
  FingerHost finger;
  Engine engine;
};

constexpr Vec2 kCentre{540, 960};  // the middle of the canvas, where the test buttons sit

// --- rects ------------------------------------------------------------------------------------

using UIRectLayout = UIFixture;

// An offset is scaled by the parents above it, not by the object's own scale. With the parent at
// {2, 0.5} the child's centre is 540 + 100 + 50 * 2 = 740 and 960 - 200 + 20 * 0.5 = 770, and its
// size 100 * 2 by 40 * 0.5. The loose rect inherits the same scale through the plain object: 740 +
// 10 * 2 = 760.
TEST_F(UIRectLayout, RectsComposeTheirParentsOffsetsAndScales) {
  ui::UIRect *child = nullptr, *loose = nullptr;
  GameObject* parent = nullptr;
  build([&](Engine& e) {
    GameObject* canvas = addCanvas(e);
    parent = addRect(e, "parent", canvas, {100, -200}, {400, 300});
    GameObject* c = addRect(e, "child", parent, {50, 20}, {100, 40});
    child = c->getComponent<ui::UIRect>();
    GameObject* plain = e.createObject("plain", c);  // no rect of its own: transparent to layout
    loose = addRect(e, "loose", plain, {10, 0}, {10, 10})->getComponent<ui::UIRect>();
  });
  const struct {
    Vec3 parentScale;
    Vec2 childCentre, childSize, looseCentre;
  } cases[] = {
      {{1, 1, 1}, {690, 780}, {100, 40}, {700, 780}},
      {{2, 0.5f, 1}, {740, 770}, {200, 20}, {760, 770}},  // the scale moves children and sizes them
      {{-1, 1, 1}, {590, 780}, {100, 40}, {580, 780}},    // a mirrored parent still has a positive size
  };
  for (const auto& c : cases) {
    // The rects are asked for right after the scale changes, with no frame in between, so
    // canvasRect() has to reflect the current transforms rather than those of the last frame.
    parent->setLocalScale(c.parentScale);
    const ui::CanvasRect r = child->canvasRect();
    EXPECT_FLOAT_EQ(r.center.x, c.childCentre.x);
    EXPECT_FLOAT_EQ(r.center.y, c.childCentre.y);
    EXPECT_FLOAT_EQ(r.size.x, c.childSize.x);
    EXPECT_FLOAT_EQ(r.size.y, c.childSize.y);
    EXPECT_FLOAT_EQ(loose->canvasRect().center.x, c.looseCentre.x);
    EXPECT_FLOAT_EQ(loose->canvasRect().center.y, c.looseCentre.y);
  }
}

// --- routing ----------------------------------------------------------------------------------

using UIRouting = UIFixture;

// The press picks the button and the release decides. Leaving the button while held does not lose
// the press, but a press that began elsewhere never becomes this button's. The edge belongs to the
// button: around 540,960 a 200x100 rect ends at 640,1010, and that very corner still clicks.
TEST_F(UIRouting, AClickIsAPressAndAReleaseInsideTheSameButton) {
  const struct {
    const char* label;
    Vec2 down;
    std::vector<Vec2> moves;  // held, in order, before the release
    int clicks;
  } cases[] = {
      {"press and release inside", kCentre, {}, 1},
      {"release outside", kCentre, {{540, 1200}}, 0},
      {"out and back in before the release", kCentre, {{540, 1200}, {560, 970}}, 1},
      {"press outside, release inside", {540, 1200}, {kCentre}, 0},
      {"on the edge", {640, 1010}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int clicks = 0;
    events.clear();
    build([&](Engine& e) { addButton(e, "Play", addCanvas(e), &clicks); });
    press(c.down);
    for (Vec2 m : c.moves) moveTo(m);
    EXPECT_EQ(clicks, 0) << "nothing before the release";
    release();
    // Two idle frames follow, so that a click arriving late or a second time would show in the
    // count.
    runFrames(engine, 2);
    EXPECT_EQ(clicks, c.clicks);
    // The trace has to agree with the listener: one "button" event for each click, and an empty
    // list where none is expected.
    EXPECT_EQ(eventsNamed("button"), std::vector<std::string>(c.clicks, "Play"));
  }
}

// A button must be usable at the press, throughout the hold and at the release. The three moments
// differ in the frames around the change: before the first held frame, with a held frame after it,
// or directly before the release frame, which then has to check the button anew.
TEST_F(UIRouting, HiddenDisabledAndNonInteractableButtonsTakeNoClicks) {
  enum When { BeforeThePress, WhileHeld, JustBeforeTheRelease };
  auto hide = [](ui::Button& b) { b.gameObject()->setActive(false); };
  auto lock = [](ui::Button& b) { b.interactable = false; };
  const struct {
    const char* label;
    std::function<void(ui::Button&)> change;
    When when;
  } cases[] = {
      {"object hidden", hide, BeforeThePress},
      {"parent hidden", [](ui::Button& b) { b.gameObject()->parent()->setActive(false); }, BeforeThePress},
      {"component disabled", [](ui::Button& b) { b.setEnabled(false); }, BeforeThePress},
      {"not interactable", lock, BeforeThePress},
      {"hidden while held", hide, WhileHeld},
      {"made not interactable while held", lock, WhileHeld},
      {"hidden in the frame of the release", hide, JustBeforeTheRelease},
      {"made not interactable in the frame of the release", lock, JustBeforeTheRelease},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int clicks = 0;
    ui::Button* button = nullptr;
    build([&](Engine& e) {
      GameObject* panel = addRect(e, "panel", addCanvas(e), {}, {1080, 1920});
      button = addButton(e, "Play", panel, &clicks);
    });
    if (c.when == BeforeThePress) c.change(*button);
    press(kCentre);
    if (c.when == WhileHeld) {
      c.change(*button);
      // This frame lets the routing see the button while it is unusable. Without it the change
      // would be undone before any frame noticed, and the release would be an ordinary click.
      engine.frame();
      // Back as it was: the press it lost does not come back.
      button->gameObject()->setActive(true);
      button->interactable = true;
    }
    if (c.when == JustBeforeTheRelease) c.change(*button);
    release();
    EXPECT_EQ(clicks, 0);
  }
}

// Position in the hierarchy decides first within a canvas: later siblings and children lie over
// what came before. Between canvases the sort order decides, and at equal order the later canvas
// is on top. What takes the press need not react to it: a locked button or a blocking panel gives
// {0, 0}, since the press does not fall through to "a".
TEST_F(UIRouting, TheTopmostThingUnderTheFingerTakesThePress) {
  // Button "a" lies under whatever the case adds; the expected counts are {a, top}.
  const struct {
    const char* label;
    std::function<GameObject*(Engine&, GameObject* canvas, GameObject* a, int* top)> cover;
    int a, top;
  } cases[] = {
      {"a later sibling is on top",
       [](Engine& e, GameObject* canvas, GameObject*, int* top) {
         return addButton(e, "b", canvas, top)->gameObject();
       },
       0, 1},
      {"a child of a is on top of a",
       [](Engine& e, GameObject*, GameObject* a, int* top) {
         return addButton(e, "b", a, top)->gameObject();
       },
       0, 1},
      {"the top one hidden lets a take it",
       [](Engine& e, GameObject* canvas, GameObject*, int* top) {
         GameObject* b = addButton(e, "b", canvas, top)->gameObject();
         b->setActive(false);
         return b;
       },
       1, 0},
      {"a non-interactable button still covers a",
       [](Engine& e, GameObject* canvas, GameObject*, int* top) {
         ui::Button* b = addButton(e, "b", canvas, top);
         b->interactable = false;
         return b->gameObject();
       },
       0, 0},
      {"a blocking panel stops the press",
       [](Engine& e, GameObject* canvas, GameObject*, int*) {
         GameObject* modal = addRect(e, "modal", canvas, {}, {1080, 1920});
         modal->addComponent<ui::Panel>(Color{0, 0, 0, 160})->blocksPointer = true;
         return modal;
       },
       0, 0},
      {"a panel that does not block lets it through",
       [](Engine& e, GameObject* canvas, GameObject*, int*) {
         GameObject* panel = addRect(e, "panel", canvas, {}, {1080, 1920});
         panel->addComponent<ui::Panel>();
         return panel;
       },
       1, 0},
      {"a button of a later canvas is on top",
       [](Engine& e, GameObject*, GameObject*, int* top) {
         return addButton(e, "b", addCanvas(e, "later"), top)->gameObject();
       },
       0, 1},
      {"a blocking panel of a later canvas stops it",
       [](Engine& e, GameObject*, GameObject*, int*) {
         GameObject* modal = addRect(e, "modal", addCanvas(e, "later"), {}, {1080, 1920});
         modal->addComponent<ui::Image>()->blocksPointer = true;
         return modal;
       },
       0, 0},
      {"a later canvas with a lower sort order is below",
       [](Engine& e, GameObject*, GameObject*, int* top) {
         // The first canvas has order 0, so -1 puts this one beneath it although it was created
         // later.
         return addButton(e, "b", addCanvas(e, "later", -1), top)->gameObject();
       },
       1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int a = 0, top = 0;
    build([&](Engine& e) {
      GameObject* canvas = addCanvas(e);
      GameObject* below = addButton(e, "a", canvas, &a)->gameObject();
      // The cover is added after "a" exists, which is what makes a plain addition to the same
      // canvas a later sibling.
      c.cover(e, canvas, below, &top);
    });
    tap(kCentre);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(top, c.top);
  }
}

// A click works through the listeners that were there when it began. The first one clears the list
// and adds another, yet "second" is still heard in that click and "rebound" only in the next. The
// first listener also goes on using its captures after the clear, so its closure must stay alive
// until it returns.
TEST_F(UIRouting, AListenerMayRebindTheButtonsWhileItRuns) {
  std::vector<std::string> heard;
  int clicks = 0;
  ui::Button* button = nullptr;
  build([&](Engine& e) { button = addButton(e, "Play", addCanvas(e), &clicks); });
  button->clearListeners();
  button->addListener([&] {
    heard.push_back("first");
    button->clearListeners();
    button->addListener([&] { heard.push_back("rebound"); });
  });
  button->addListener([&] { heard.push_back("second"); });
  tap(kCentre);
  tap(kCentre);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "rebound"}));
}

// The bar's centre is 540 - 300 = 240 across and 960 + 700 = 1660 down. Its scale of 0.5 halves
// the button's offset {100, 50} to {50, 25}, so the button sits at 290,1685 on the canvas, which
// is 235 from the bottom in pointer terms.
TEST_F(UIRouting, AScriptedClickAtTheButtonCentreGoesThroughTheFinger) {
  int clicks = 0;
  build([&](Engine& e) {
    GameObject* bar = addRect(e, "bar", addCanvas(e), {-300, 700}, {400, 200});
    bar->setLocalScale({0.5f, 0.5f, 1});
    addButton(e, "Start", bar, &clicks, {100, 50});
  });
  const std::optional<Vec2> centre = buttonCentre(engine, "Start");
  ASSERT_TRUE(centre.has_value());
  EXPECT_FLOAT_EQ(centre->x, 240 + 50);
  EXPECT_FLOAT_EQ(centre->y, 1920 - (1660 + 25)) << "the pointer's convention: y up from the bottom";
  finger.raw.pointerHeld = true;
  // The answer goes in without conversion because it is already a pointer position. Passing it to
  // press() would flip y a second time.
  finger.raw.pointer = *centre;
  engine.frame();
  // This has to be read right after the first held frame; the release that follows runs another
  // frame and samples new input.
  EXPECT_TRUE(engine.input().pointerWentDown) << "the gameplay sees the same touch";
  release();
  EXPECT_EQ(clicks, 1);
}

// The lookup is by name and passes over objects that cannot be clicked. Both "Upgrade" buttons
// share a name and the hidden one comes first, so the answer must be the second, at 960 + 500 =
// 1460 down. Once that is disabled as well, no answer is left.
TEST_F(UIRouting, ButtonCentreAnswersOnlyActiveInteractableButtons) {
  int clicks = 0;
  ui::Button *hidden = nullptr, *shown = nullptr, *locked = nullptr;
  build([&](Engine& e) {
    GameObject* canvas = addCanvas(e);
    hidden = addButton(e, "Upgrade", canvas, &clicks, {0, -500});
    shown = addButton(e, "Upgrade", canvas, &clicks, {0, 500});
    locked = addButton(e, "Locked", canvas, &clicks);
    e.createObject("Plain", canvas)->addComponent<ui::UIRect>();
  });
  hidden->gameObject()->setActive(false);
  locked->interactable = false;
  EXPECT_EQ(buttonCentre(engine, "Upgrade")->y, 1920 - 1460) << "the hidden one is skipped";
  EXPECT_FALSE(buttonCentre(engine, "Locked"));
  EXPECT_FALSE(buttonCentre(engine, "Plain")) << "an object with no button";
  EXPECT_FALSE(buttonCentre(engine, "Nothing"));
  shown->setEnabled(false);
  EXPECT_FALSE(buttonCentre(engine, "Upgrade"));
}

// --- slider -----------------------------------------------------------------------------------

using UISlider = UIFixture;

// The value is the finger's place along the track, scaled to 0 to 100: x 440 gives (440 - 340) /
// 400 = 0.25, so 25, and x 640 gives 75. Once pressed, the slider keeps the finger beyond its ends
// and clamps. The move from 2000 to 1500 stays at 100 and is therefore not heard.
TEST_F(UISlider, FollowsTheFingerAlongItsTrackWithinItsRange) {
  ui::Slider* slider = nullptr;
  ui::Image* fill = nullptr;
  std::vector<float> heard;
  build([&](Engine& e) {
    GameObject* o = addRect(e, "volume", addCanvas(e), {}, {400, 60});  // track from x 340 to 740
    slider = o->addComponent<ui::Slider>();
    // The fill covers the whole track as the slider's child, so the presses below also show that
    // it does not keep the finger from the slider.
    fill = addRect(e, "fill", o, {}, {400, 60})->addComponent<ui::Image>();
  });
  slider->setFillImage(fill);
  slider->addListener([&](float v) { heard.push_back(v); });
  press({440, 960});
  EXPECT_FLOAT_EQ(slider->value(), 25) << "a press puts the value under the finger";
  moveTo({640, 990});
  EXPECT_FLOAT_EQ(slider->value(), 75);
  moveTo({2000, 960});
  EXPECT_FLOAT_EQ(slider->value(), 100) << "clamped at the right end";
  moveTo({1500, 960});
  moveTo({-50, 960});
  EXPECT_FLOAT_EQ(slider->value(), 0) << "and at the left end";
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
  release();
  EXPECT_EQ(heard, (std::vector<float>{25, 75, 100, 0})) << "only changes are heard";

  slider->setValue(130);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
  slider->interactable = false;  // a progress bar: set by the game, not by the finger
  // The left end would mean 0 if the finger still had a say, so an unchanged 100 shows that the
  // tap was ignored.
  tap({340, 960});
  EXPECT_FLOAT_EQ(slider->value(), 100);
}

// --- scroll view ------------------------------------------------------------------------------

// A 600-wide view over five pages laid out 600 apart, starting at page 0.
class UIScrollView : public UIFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, because it gives the engine its host and observer before the
    // scene is loaded.
    UIFixture::SetUp();
    build([&](Engine& e) {
      GameObject* viewObject = addRect(e, "roster", addCanvas(e), {}, {600, 800});
      view = viewObject->addComponent<ui::ScrollView>();
      view->snapToPages = true;
      GameObject* content = addRect(e, "pages", viewObject, {}, {3000, 800});
      view->content = content->getComponent<ui::UIRect>();
      // Page i is centred 600 * i right of the content's centre, and content and view share a
      // centre at the start. Page i is therefore in view when the content stands at -600 * i,
      // which is the position the tests compare with.
      for (int i = 0; i < 5; ++i)
        addRect(e, "page" + std::to_string(i), content, {600.0f * i, 0}, {600, 800});
    });
    view->addPageListener([this](int page) { pages.push_back(page); });
  }
  float contentX() const { return view->content.get()->anchoredPosition.x; }
  // Sixty frames of 1/35 s are about 1.7 s, enough for the easing to end exactly on its page.
  void settle() { runFrames(engine, 60); }

  ui::ScrollView* view = nullptr;
  std::vector<int> pages;
};

// A slow release goes to the nearest page: 250 is less than half of 600 and falls back, 350 is
// more and turns. A quick swipe of 150 turns a page although page 0 is nearer. For 1000 the
// nearest page is 2, as 1000 / 600 is about 1.67, and that wins over turning just one page.
TEST_F(UIScrollView, EasesToTheNearestPageOrTurnsOneOnAFastSwipe) {
  const struct {
    const char* label;
    float dx;  // finger movement, canvas pixels (negative: leftwards, towards later pages)
    int frames;
    int page;
  } cases[] = {
      {"a slow short drag falls back", -250, 20, 0},
      {"a slow drag past half a page", -350, 20, 1},
      {"a fast short swipe turns the page", -150, 3, 1},
      {"a fast swipe below the threshold does not", -90, 3, 0},
      {"a fast swipe back from page 0 stays there", 150, 3, 0},
      {"a fast swipe over more than a page goes as far as the nearest page", -1000, 3, 2},
      {"a slow long drag goes to the nearest page", -1300, 20, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases share one view, so each starts from a jump to page 0. The list is cleared after
    // the jump, because the jump itself may report a page left over from the case before.
    view->goToPage(0, false);
    pages.clear();
    press(kCentre);
    moveTo({kCentre.x + c.dx, kCentre.y}, c.frames);
    EXPECT_NEAR(contentX(), c.dx, 1e-3) << "the content follows the finger";
    release();
    settle();
    EXPECT_EQ(view->currentPage(), c.page);
    EXPECT_FLOAT_EQ(contentX(), -600.0f * c.page) << "at rest on the page";
    EXPECT_EQ(pages, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
  }
}

// The page number changes at once and the content follows over the next frames. A request of 9 is
// clamped to page 4, at -600 * 4 = -2400, and listeners hear the clamped numbers. With easing off,
// the content is in place before any frame runs.
TEST_F(UIScrollView, GoToPageClampsAndEasesOrJumps) {
  view->goToPage(9);
  EXPECT_EQ(view->currentPage(), 4);
  engine.frame();
  EXPECT_GT(contentX(), -2400) << "easing, not there yet";
  EXPECT_LT(contentX(), 0);
  settle();
  EXPECT_FLOAT_EQ(contentX(), -2400);
  view->goToPage(-3, false);
  EXPECT_FLOAT_EQ(contentX(), 0);
  EXPECT_EQ(pages, (std::vector<int>{4, 0}));
}

// Button and scroll view compete for one press, and the distance moved decides. Ten pixels leave
// it with the button, while a longer pull hands it to the view for good, so coming back over the
// button does not restore the click. The distance covered before the handover is not lost: the
// content ends at the full -400.
TEST_F(UIScrollView, ADragStartingOnAButtonInsideBecomesTheScrollViewsDrag) {
  int clicks = 0;
  // Page 0 stands at the centre of the view, so the button on it lies under kCentre.
  addButton(engine, "Buy", view->content.get()->gameObject()->child(0), &clicks);
  press(kCentre);
  moveTo({kCentre.x - 10, kCentre.y});  // within the threshold: still the button's press
  release();
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(contentX(), 0);

  press(kCentre);
  moveTo({kCentre.x - 400, kCentre.y}, 20);
  EXPECT_NEAR(contentX(), -400, 1e-3) << "the content followed from the press point";
  moveTo({kCentre.x, kCentre.y}, 20);  // back over the button before the release
  release();
  EXPECT_EQ(clicks, 1) << "a drag is no click";
}

// What a component that acts on the drag hears: the begin before the content moves, a drag notice for
// each held frame once it has moved, the end after the release; a press that never moves hears nothing.
TEST_F(UIScrollView, DragNoticesFrameTheDrag) {
  std::vector<std::string> heard;
  auto note = [&](const char* what) {
    // The label is copied because it is a parameter of note and gone by the time a notice arrives.
    // The list and the view are taken by reference, so each notice records the content's position
    // at that moment.
    return [&, what] {
      heard.push_back(std::string(what) + " " + std::to_string(int(contentX())) +
                      (view->dragging() ? " dragging" : ""));
    };
  };
  view->addBeginDragListener(note("begin"));
  view->addDragListener(note("drag"));
  view->addEndDragListener(note("end"));
  tap(kCentre);
  EXPECT_TRUE(heard.empty());

  press(kCentre);
  moveTo({kCentre.x - 200, kCentre.y}, 2);
  release();
  // The two moves bring the content to -100 and then -200. One more drag notice repeats -200
  // before the end is announced, and at the end dragging() is already false, so a listener there
  // can treat the drag as over.
  EXPECT_EQ(heard, (std::vector<std::string>{"begin 0 dragging", "drag -100 dragging", "drag -200 dragging",
                                             "drag -200 dragging", "end -200"}));
}

// Without pages the content is bounded by its overhang on each side, (3000 - 600) / 2 = 1200. The
// first drag moves 75 pixels a frame, fast enough to leave speed at the release. The second asks
// for 3000 and stops at -1200 while still held.
TEST_F(UIScrollView, FreeContentGlidesAfterTheDragAndStaysInRange) {
  view->snapToPages = false;
  press(kCentre);
  moveTo({kCentre.x - 300, kCentre.y}, 4);
  release();
  const float atRelease = contentX();
  runFrames(engine, 3);
  EXPECT_LT(contentX(), atRelease) << "it glides on";
  // The glide must have ended before the next press, or the second drag would start from moving
  // content. The speed is compared with exactly zero, so it has to stop rather than merely fade.
  runFrames(engine, 300);
  EXPECT_EQ(view->velocity(), Vec2{}) << "and comes to rest";
  EXPECT_GE(contentX(), -1200) << "a 3000-wide content in a 600-wide view goes at most 1200 either way";

  press(kCentre);
  moveTo({kCentre.x - 3000, kCentre.y}, 10);
  EXPECT_FLOAT_EQ(contentX(), -1200);
  release();
  EXPECT_FLOAT_EQ(view->content.get()->anchoredPosition.y, 0) << "a horizontal view never moves up or down";
}

// --- texts and input fields -------------------------------------------------------------------

using UIText = UIFixture;

// Only a real change counts: setting the text it already has gives no event, and neither does the
// text given at creation. Clearing it is a change like another and is traced with an empty text.
TEST_F(UIText, AChangeOfTextIsTracedOnce) {
  ui::Text* coins = nullptr;
  build([&](Engine& e) {
    coins = addRect(e, "HomeCoinText", addCanvas(e), {}, {300, 80})->addComponent<ui::Text>("100");
  });
  coins->setText("100");
  coins->setText("1.2K");
  coins->setText("1.2K");
  coins->setText("");
  EXPECT_EQ(eventsNamed("text"), (std::vector<std::string>{"1.2K", ""}));
  EXPECT_EQ(events.back()["name"], "HomeCoinText");
}

using UIInputField = UIFixture;

// Focus comes with a completed tap and is lost by a tap on empty canvas, well outside the field's
// 910 to 1010 in height. Typing updates the text component and the placeholder immediately, with
// no frame between an edit and its check.
TEST_F(UIInputField, AClickFocusesItAndAPressElsewhereEndsTheFocus) {
  ui::InputField* field = nullptr;
  ui::Text *shown = nullptr, *hint = nullptr;
  build([&](Engine& e) {
    GameObject* o = addRect(e, "levelText", addCanvas(e), {}, {400, 100});
    field = o->addComponent<ui::InputField>();
    shown = addRect(e, "Text", o, {}, {400, 100})->addComponent<ui::Text>();
    hint = addRect(e, "Placeholder", o, {}, {400, 100})->addComponent<ui::Text>("Level");
    field->textComponent = shown;
    field->placeholder = hint;
  });
  EXPECT_EQ(ui::focusedInputField(engine), nullptr);
  tap(kCentre);
  EXPECT_TRUE(field->focused());
  ASSERT_EQ(ui::focusedInputField(engine), field);
  field->appendText("1");
  // In UTF-8 the "é" takes two bytes. The backspace must remove both, since dropping one would
  // leave a broken character behind "12".
  field->appendText("2é");
  field->backspace();
  EXPECT_EQ(field->text(), "12") << "the last character goes whole";
  EXPECT_EQ(shown->text(), "12");
  EXPECT_FALSE(hint->enabled());
  field->backspace();
  field->backspace();
  // Two characters are left for three backspaces, so this last one meets an empty text and must
  // change nothing.
  field->backspace();
  EXPECT_EQ(shown->text(), "");
  EXPECT_TRUE(hint->enabled()) << "the placeholder is back with an empty text";
  tap({540, 1500});
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ui::focusedInputField(engine), nullptr);
}

// --- the screen pass --------------------------------------------------------------------------

using UIScreenPass = UIFixture;

// The first colour channel of every command names the widget that made it.
std::vector<int> tagsOf(const DrawList& list) {
  // Each kind keeps its colour in its own member, so the kind has to be looked at before the tag
  // is read. Clip commands have no colour and give no tag, so the result may be shorter than the
  // command list.
  std::vector<int> tags;
  for (const auto& c : list.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::Rect:
        tags.push_back(c.rect.color.r);
        break;
      case DrawCommand::Kind::Sprite:
        tags.push_back(c.sprite.tint.r);
        break;
      case DrawCommand::Kind::Text:
        tags.push_back(c.text.color.r);
        break;
      case DrawCommand::Kind::Line:
        tags.push_back(c.line.color.r);
        break;
      case DrawCommand::Kind::PushClip:
      case DrawCommand::Kind::PopClip:
        break;
    }
  }
  return tags;
}

// The pass walks canvas by canvas in sort order, and through each tree parents first. A hidden
// object takes its children with it, so 4 and 5 are both missing, while a disabled panel loses
// only its own drawing. The nested canvas is not drawn where it hangs: 80 comes after the whole
// tree of its outer canvas, and before 90 on the canvas of order 5.
TEST_F(UIScreenPass, DrawsCanvasesBottomFirstAndEachTreeInHierarchyOrder) {
  GameObject* hidden = nullptr;
  ui::Panel* disabled = nullptr;
  build([&](Engine& e) {
    auto panel = [&](GameObject* parent, uint8_t tag) {
      GameObject* o = addRect(e, fmt::format("p{}", tag), parent, {}, {100, 100});
      o->addComponent<ui::Panel>(Color{tag, 0, 0, 255});
      return o;
    };
    GameObject* top = addCanvas(e, "top", 5);  // created first, sorted over the others
    panel(top, 90);
    GameObject* canvas = addCanvas(e);
    GameObject* a = panel(canvas, 1);
    GameObject* a1 = panel(a, 2);
    addRect(e, "label", a1, {}, {100, 40})->addComponent<ui::Text>("x")->color = {3, 0, 0, 255};
    hidden = panel(a, 4);
    panel(hidden, 5);
    disabled = panel(a, 6)->getComponent<ui::Panel>();
    GameObject* nested = addCanvas(e, "nested");  // a canvas of its own inside this tree
    nested->setParent(a);
    panel(nested, 80);
    panel(canvas, 8);
    panel(a, 7);  // created after 8, drawn before it: hierarchy order, not creation order
  });
  hidden->setActive(false);
  disabled->setEnabled(false);

  DrawList list;
  // A default command is a rect whose red is 255, which is why 255 leads the expected tags. It
  // shows that the pass appends to the list and does not clear it.
  list.commands.push_back({});  // the world pass's commands come first and stay
  buildScreenDrawList(engine, list);
  EXPECT_EQ(tagsOf(list), (std::vector<int>{255, 1, 2, 3, 7, 8, 80, 90}));

  DrawList again;
  buildScreenDrawList(engine, again);
  EXPECT_EQ(tagsOf(again), (std::vector<int>{1, 2, 3, 7, 8, 80, 90})) << "drawing changes nothing";
}

// A clipping scroll view draws its content, and only its content, inside a clip of the view's rect;
// a clipping view inside that content nests its clip.
TEST_F(UIScreenPass, AClippingScrollViewWrapsItsContentInItsRect) {
  ui::ScrollView* outer = nullptr;
  build([&](Engine& e) {
    auto panel = [&](GameObject* parent, uint8_t tag, Vec2 at = {}) {
      GameObject* o = addRect(e, fmt::format("p{}", tag), parent, at, {100, 100});
      o->addComponent<ui::Panel>(Color{tag, 0, 0, 255});
      return o;
    };
    auto scrollView = [&](GameObject* parent, uint8_t tag, Vec2 at, Vec2 size) {
      GameObject* o = addRect(e, "view" + std::to_string(tag), parent, at, size);
      o->addComponent<ui::Panel>(Color{tag, 0, 0, 255});
      auto* view = o->addComponent<ui::ScrollView>();
      // The panel on the same object draws the view's own background. It comes before the clip
      // opens, so in the expected order 1 and 3 each stand ahead of their view's "clip".
      view->clipToView = true;
      view->content = addRect(e, "content", o, {}, {1000, 100})->getComponent<ui::UIRect>();
      return view;
    };
    GameObject* canvas = addCanvas(e);
    outer = scrollView(canvas, 1, {0, 100}, {600, 300});
    GameObject* content = outer->content.get()->gameObject();
    // This panel spans x 890 to 990, past the view's right edge at 840. Its command is still
    // issued: hiding it is left to the clip.
    panel(content, 2, {400, 0});
    ui::ScrollView* inner = scrollView(content, 3, {}, {200, 100});
    panel(inner->content.get()->gameObject(), 4);
    panel(content, 5);
    panel(outer->gameObject(), 6);  // the view's own child beside the content: not clipped
    panel(canvas, 7);
  });
  auto sequence = [&] {
    DrawList list;
    buildScreenDrawList(engine, list);
    std::vector<std::string> seen;
    for (const DrawCommand& c : list.commands) {
      if (c.kind == DrawCommand::Kind::PushClip)
        seen.push_back("clip " + std::to_string(int(c.clip.size.x)) + "x" +
                       std::to_string(int(c.clip.size.y)) + " at " + std::to_string(int(c.clip.center.x)) +
                       "," + std::to_string(int(c.clip.center.y)));
      else if (c.kind == DrawCommand::Kind::PopClip)
        seen.push_back("pop");
      else
        seen.push_back(std::to_string(c.rect.color.r));
    }
    return seen;
  };
  EXPECT_EQ(sequence(),
            (std::vector<std::string>{"1", "clip 600x300 at 540,1060", "2", "3", "clip 200x100 at 540,1060",
                                      "4", "pop", "5", "pop", "6", "7"}));

  outer->clipToView = false;
  EXPECT_EQ(sequence(),
            (std::vector<std::string>{"1", "2", "3", "clip 200x100 at 540,1060", "4", "pop", "5", "6", "7"}))
      << "a view that does not clip adds nothing";
}

// Scale reaches everything a widget draws. The button's 200 pixels become 300, and the 64x32
// sprite fitted inside keeps its shape at 300x150. The label moves down by 40 * 1.5 = 60 and its
// font grows from 30 to 45. The meter starts at 340 and draws a quarter of 400, so its bar is 100
// wide around 390.
TEST_F(UIScreenPass, WidgetsDrawWhereTheirRectsAre) {
  ui::Image *meter = nullptr, *icon = nullptr;
  ui::Button* button = nullptr;
  ui::Text* label = nullptr;
  auto wide = std::make_shared<SpriteAsset>();
  wide->width = 64;
  wide->height = 32;
  engine.resources().add<SpriteAsset>("coin", wide);
  build([&](Engine& e) {
    GameObject* canvas = addCanvas(e);
    meter = addRect(e, "meter", canvas, {0, -400}, {400, 40})->addComponent<ui::Image>();
    meter->fillAmount = 0.25f;
    GameObject* b = addRect(e, "button", canvas, {}, {200, 200});
    b->setLocalScale({1.5f, 1.5f, 1});
    icon = b->addComponent<ui::Image>("coin");
    icon->preserveAspect = true;
    button = b->addComponent<ui::Button>();
    label = addRect(e, "label", b, {0, 40}, {200, 50})->addComponent<ui::Text>("Go");
    label->fontSize = 30;
  });
  // The finger is still down when the list is built, since the pressed tint shows only while the
  // button is held.
  press(kCentre);
  DrawList list;
  buildScreenDrawList(engine, list);
  // Three commands come from four widgets: the button draws nothing itself and only tints the
  // image beside it.
  ASSERT_EQ(list.commands.size(), 3u);

  const RectCommand& bar = list.commands[0].rect;
  EXPECT_FLOAT_EQ(bar.size.x, 100) << "a quarter filled, from the left";
  EXPECT_FLOAT_EQ(bar.center.x, 340 + 50);
  EXPECT_FLOAT_EQ(bar.center.y, 560);

  const SpriteCommand& coin = list.commands[1].sprite;
  EXPECT_EQ(coin.sprite, "coin");
  EXPECT_FLOAT_EQ(coin.size.x, 300) << "scaled by 1.5, kept 2:1";
  EXPECT_FLOAT_EQ(coin.size.y, 150);
  EXPECT_EQ(coin.tint, button->pressedTint) << "held down: the pressed tint";

  const TextCommand& text = list.commands[2].text;
  EXPECT_EQ(text.text, "Go");
  EXPECT_FLOAT_EQ(text.center.y, 960 + 60);
  EXPECT_FLOAT_EQ(text.fontSize, 45);
  EXPECT_EQ(text.color, (Color{255, 255, 255, 255})) << "the button tints only its own graphic";

  release();
  button->interactable = false;
  // The pass appends, so the old commands must go first; otherwise index 1 would still be the
  // pressed coin.
  list.commands.clear();
  buildScreenDrawList(engine, list);
  EXPECT_EQ(list.commands[1].sprite.tint, button->disabledTint);
}

}  // namespace
}  // namespace trevalon
