#pragma once
// What the window shows of the simulated advert on the screen: a full-screen card with what the
// advert offers and a close button in the corner; while the player is asked, how long the video is
// with Watch and Close buttons, and once it runs, the seconds left with a bar that empties.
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
