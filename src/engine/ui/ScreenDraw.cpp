#include "engine/ui/ScreenDraw.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenGraphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UITree.h"

namespace trevalon {

namespace {

// The clipping scroll view whose content `object` is, if any.
const ui::ScrollView* clippingViewOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  const auto* view = parent ? parent->getComponent<ui::ScrollView>() : nullptr;
  if (!view || !view->enabled() || !view->clipToView) return nullptr;
  const ui::UIRect* content = view->content.get();
  return content && content->gameObject() == &object ? view : nullptr;
}

void popClip(DrawList& list) {
  list.commands.push_back(DrawCommand{DrawCommand::Kind::PopClip});
}

}  // namespace

void buildScreenDrawList(const Engine& engine, DrawList& list) {
  for (const ui::Canvas* canvas : ui::canvasesInOrder(engine)) {
    // The contents being clipped, innermost last: a clip ends where the walk leaves its content.
    std::vector<const GameObject*> clipped;
    ui::forEachInTree(*canvas->gameObject(), [&](const GameObject& object, const ui::CanvasRect& rect) {
      while (!clipped.empty() && !object.isDescendantOf(clipped.back())) {
        clipped.pop_back();
        popClip(list);
      }
      if (const ui::ScrollView* view = clippingViewOf(object)) {
        const ui::CanvasRect viewRect = ui::canvasRectOf(*view->gameObject());
        DrawCommand clip{DrawCommand::Kind::PushClip};
        clip.clip = {viewRect.center, viewRect.size};
        list.commands.push_back(std::move(clip));
        clipped.push_back(&object);
      }
      // A button's state tints the graphics on its own object, not its label below it.
      Color tint;
      if (const auto* button = object.getComponent<ui::Button>(); button && button->enabled())
        tint = button->currentTint();
      for (const auto& c : object.components()) {
        const auto* graphic = dynamic_cast<const ui::ScreenGraphic*>(c.get());
        if (graphic && c->enabled()) graphic->appendCommands(rect, tint, list);
      }
    });
    for (; !clipped.empty(); clipped.pop_back()) popClip(list);
  }
}

}  // namespace trevalon
