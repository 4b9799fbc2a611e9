#pragma once
// What the window shows of the simulated advert on the screen: a full-screen card with the
// countdown, a close button in the corner and, while the player is asked, Watch and Close buttons.
// Drawn over the game's frame, in canvas pixels (1080x1920, origin top left, y down).

#include <optional>

#include "engine/DrawList.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {

enum class AdvertButton : uint8_t { Watch, Close };

// Nothing when no advert is showing.
void drawAdvertOverlay(const AdvertScreen& screen, DrawList& list);
// The button under a canvas point (top-left origin), if any.
std::optional<AdvertButton> advertButtonAt(const AdvertScreen& screen, Vec2 canvasPoint);

}  // namespace trevalon
