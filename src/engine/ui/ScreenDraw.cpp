#include "engine/ui/ScreenDraw.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenGraphic.h"
#include "engine/ui/UITree.h"

namespace trevalon {

void buildScreenDrawList(const Engine& engine, DrawList& list) {
  for (const ui::Canvas* canvas : ui::canvasesInOrder(engine)) {
    ui::forEachInTree(*canvas->gameObject(), [&](const GameObject& object, const ui::CanvasRect& rect) {
      // A button's state tints the graphics on its own object, not its label below it.
      Color tint;
      if (const auto* button = object.getComponent<ui::Button>(); button && button->enabled())
        tint = button->currentTint();
      for (const auto& c : object.components()) {
        const auto* graphic = dynamic_cast<const ui::ScreenGraphic*>(c.get());
        if (graphic && c->enabled()) graphic->appendCommands(rect, tint, list);
      }
    });
  }
}

}  // namespace trevalon
