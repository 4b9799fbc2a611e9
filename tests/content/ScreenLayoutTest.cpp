// Nothing on a screen runs over the edge of its panel or lies under a button that is not its own. Each
// screen (a level's, the home screen with its roster laid out, the splash with its tutorial) is
// checked on its laid-out widgets, every panel included whether it is up or not, with each text
// measured as the game draws it (fitted to its rect, in the game's fonts).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/RealLevelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "platform/OffscreenRenderer.h"

namespace trevalon {
namespace {

constexpr float kSlack = 2;  // canvas pixels of rounding

struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  bool inside(const Box& o) const {
    return left >= o.left - kSlack && right <= o.right + kSlack && top >= o.top - kSlack &&
           bottom <= o.bottom + kSlack;
  }
  bool meets(const Box& o) const {
    return left < o.right - kSlack && o.left < right - kSlack && top < o.bottom - kSlack &&
           o.top < bottom - kSlack;
  }
  // Partly in and partly out: lying wholly beside a panel (a toast under its group) is a placement.
  bool crosses(const Box& o) const { return meets(o) && !inside(o); }
};

Box boxOf(const ui::CanvasRect& r) {
  return {r.center.x - r.size.x / 2, r.center.y - r.size.y / 2, r.center.x + r.size.x / 2,
          r.center.y + r.size.y / 2};
}

bool drawsSomething(const GameObject& o) {
  return o.getComponent<ui::Panel>() || o.getComponent<ui::Image>() || o.getComponent<ui::Button>();
}

// A widget's panel is the box drawn behind it: its nearest holder that carries a Panel. Pictures are
// not panels: a halo may spread round a hero, a label may hang under its icon.
const GameObject* panelOf(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<ui::Panel>()) return p;
  return nullptr;
}

std::string pathOf(const GameObject& o) {
  return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Whether a clipping scroll view above `o` hides `box` entirely.
bool clippedAway(const GameObject& o, const Box& box) {
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    const auto* view = p->getComponent<ui::ScrollView>();
    if (view && view->clipToView && !box.meets(boxOf(ui::canvasRectOf(*p)))) return true;
  }
  return false;
}

class ScreenLayout : public testing::RealLevel {
 protected:
  // Where a text's glyphs land, in canvas pixels (a 1080x1920 output is the canvas itself).
  Box drawnBox(const ui::Text& text) {
    DrawList list;
    text.appendCommands(ui::canvasRectOf(*text.gameObject()), {255, 255, 255, 255}, list);
    if (list.commands.empty()) return {};
    const TextExtent e = measure.backend()->textExtent(list.commands[0].text);
    return {e.left, e.top, e.left + e.width, e.top + e.height};
  }

  void checkWidget(const GameObject& o, std::vector<std::string>& faults) {
    const GameObject* panel = panelOf(o);
    const Box panelBox = panel ? boxOf(ui::canvasRectOf(*panel)) : Box{};
    if (panel && drawsSomething(o) && boxOf(ui::canvasRectOf(o)).crosses(panelBox))
      faults.push_back(pathOf(o) + " sticks out of " + panel->name());
    const auto* text = o.getComponent<ui::Text>();
    if (!text || text->text().empty()) return;
    const Box drawn = drawnBox(*text);
    if (drawn.empty()) return;
    if (panel && drawn.crosses(panelBox))
      faults.push_back(pathOf(o) + " \"" + text->text() + "\" runs over the edge of " + panel->name());
    if (clippedAway(o, drawn)) return;
    // A button drawn after the text beside it, or beside any of its holders, must not lie over it.
    for (const GameObject* holder = &o; holder->parent(); holder = holder->parent()) {
      const auto& siblings = holder->parent()->children();
      for (auto it = std::find(siblings.begin(), siblings.end(), holder) + 1; it != siblings.end(); ++it) {
        const GameObject* other = *it;
        if (!other->getComponent<ui::Button>()) continue;
        if (drawn.meets(boxOf(ui::canvasRectOf(*other))))
          faults.push_back(pathOf(o) + " \"" + text->text() + "\" lies under " + other->name());
      }
    }
  }

  void checkTree(const GameObject& o, std::vector<std::string>& faults) {
    checkWidget(o, faults);
    for (const GameObject* child : o.children()) checkTree(*child, faults);
  }

  // Every canvas of the scene now loaded, hidden panels and all.
  std::vector<std::string> faultsOfScreen() {
    std::vector<std::string> faults;
    for (GameObject* root : engine.roots())
      if (root->getComponent<ui::Canvas>()) checkTree(*root, faults);
    return faults;
  }

  OffscreenRenderer measure{engine.resources(), 1080, 1920};
};

TEST_F(ScreenLayout, NoTextOrWidgetCrossesItsPanelOrLiesUnderAnotherButton) {
  ASSERT_TRUE(measure.ok()) << measure.error();
  start(1);
  runFrames(3);
  EXPECT_EQ(faultsOfScreen(), std::vector<std::string>{}) << "the level's screen";

  engine.loadScene("HomeScene");
  runFrames(3);
  // The roster lays its hero cards out once it is up.
  HomeUIManager* home = HomeUIManager::instance.get();  // the home scene's own, once it has started
  ASSERT_NE(home, nullptr);
  home->playerSelectionpanel.get()->setActive(true);
  runFrames(40);
  EXPECT_EQ(faultsOfScreen(), std::vector<std::string>{}) << "the home screen";

  engine.loadScene(0);
  runFrames(3);
  EXPECT_EQ(faultsOfScreen(), std::vector<std::string>{}) << "the splash";
}

}  // namespace
}  // namespace trevalon
