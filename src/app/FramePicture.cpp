/*
 * Builds the callbacks that add the screen's drawing to a frame's draw list.
 */
#include "app/FramePicture.h"

#include "engine/ui/ScreenDraw.h"
#include "platform/services/AdvertOverlay.h"

namespace trevalon {

ScreenPass screenPass() {
  return [](const Engine& engine, DrawList& list) { buildScreenDrawList(engine, list); };
}

// The callback keeps the pointer, so `adverts` must outlive it; null draws no overlay.
ScreenPass screenPassUnderAdverts(const SimulatedAdvertService* adverts) {
  return [adverts](const Engine& engine, DrawList& list) {
    buildScreenDrawList(engine, list);
    if (adverts) drawAdvertOverlay(adverts->screen(), list);  // a full-screen advert covers the game
  };
}

}  // namespace trevalon
