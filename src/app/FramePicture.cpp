#include "app/FramePicture.h"

#include "engine/ui/ScreenDraw.h"

namespace trevalon {

ScreenPass screenPass() {
  return [](const Engine& engine, DrawList& list) { buildScreenDrawList(engine, list); };
}

}  // namespace trevalon
