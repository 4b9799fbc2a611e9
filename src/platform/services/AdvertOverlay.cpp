/*
 * Draws the simulated advert's card into a DrawList and finds which of its buttons lies under a
 * point. Both functions work from the AdvertScreen they are given and keep no state. They share
 * the button boxes, so moving one moves its picture and its touch area together; which buttons
 * exist in which state is decided in each function, and the two must agree. Commands are appended
 * in painting order, so later ones lie on top.
 */
#include "platform/services/AdvertOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace trevalon {

namespace {

struct Box {
  Vec2 center, size;
  // size is the full width and height, and the edges count as inside: the corner button at (990,
  // 90), 120 square, takes x from 930 to 1050 and y from 30 to 150.
  bool contains(Vec2 p) const {
    return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
  }
};

constexpr Box kCornerClose{{990, 90}, {120, 120}};
constexpr Box kWatchButton{{540, 1320}, {560, 150}};
// Starts at y = 1435, 40 pixels below the end of the Watch button at 1395, so no point falls in
// both.
constexpr Box kAskClose{{540, 1510}, {560, 150}};
constexpr Box kTimeBar{{540, 1130}, {640, 28}};
constexpr Color kCard{12, 14, 24, 255};  // an advert covers the game whole
constexpr Color kButton{60, 130, 230, 255};
constexpr Color kQuietButton{70, 74, 90, 255};
constexpr Color kTrack{44, 48, 66, 255};
constexpr Color kText{255, 255, 255, 255};
constexpr Color kSoftText{200, 204, 224, 255};
constexpr Color kQuietText{120, 124, 146, 255};
constexpr Color kGold{255, 214, 90, 255};

DrawCommand rect(Box box, Color color, float corner) {
  DrawCommand c{DrawCommand::Kind::Rect, {}, {}, {}, {}};
  c.rect = {box.center, box.size, 0, color, corner};
  return c;
}

DrawCommand text(std::string s, Box box, float fontSize, Color color, bool bold = false) {
  DrawCommand c{DrawCommand::Kind::Text, {}, {}, {}, {}};
  c.text.text = std::move(s);
  c.text.center = box.center;
  c.text.size = box.size;
  c.text.fontSize = fontSize;
  c.text.color = color;
  c.text.bold = bold;
  c.text.fit = true;
  return c;
}

}  // namespace

void drawAdvertOverlay(const AdvertScreen& screen, DrawList& list) {
  if (!screen.showing) return;
  auto& out = list.commands;
  // Centred at (540, 960) and 1080x1920 in size, this covers the canvas. It has to come before the
  // rest of the card, which would otherwise be hidden under it.
  out.push_back(rect({{540, 960}, {1080, 1920}}, kCard, 0));
  const bool rewarded = screen.kind == AdvertKind::Rewarded;
  out.push_back(text(rewarded ? "REWARDED VIDEO" : "ADVERT", {{540, 540}, {900, 60}}, 40, kSoftText, true));
  // What the player gets for watching, by the placement the unit belongs to.
  const std::string offer = !rewarded              ? "A word from a sponsor"
                            : screen.offer.empty() ? "A reward"
                                                   : screen.offer;
  out.push_back(text(offer, {{540, 650}, {980, 130}}, 80, kGold, true));
  out.push_back(text(screen.unit, {{540, 750}, {900, 50}}, 30, kQuietText));
  out.push_back(rect(kCornerClose, kQuietButton, 60));
  out.push_back(text("X", kCornerClose, 64, kText, true));
  // Rounded up to whole seconds, 14.2 giving 15; a negative length counts as 0.
  const int length = static_cast<int>(std::ceil(std::max(screen.length, 0.0)));
  if (screen.awaitingChoice) {
    // Nothing counts until the player chooses: the offer and how long it takes, no countdown.
    out.push_back(text(fmt::format("A {}-second video", length), {{540, 960}, {1000, 90}}, 64, kText, true));
    out.push_back(text(rewarded ? "Watch it to the end to get it" : "Watch it, or close it",
                       {{540, 1060}, {1000, 70}}, 44, kSoftText));
    out.push_back(rect(kWatchButton, kButton, 45));
    out.push_back(text("WATCH", kWatchButton, 60, kText, true));
    out.push_back(rect(kAskClose, kQuietButton, 45));
    out.push_back(text("NO, THANKS", kAskClose, 56, kText, true));
    return;
  }
  // The advert runs: the seconds left, and a bar that empties with them.
  const double left = std::clamp(screen.secondsLeft, 0.0, std::max(screen.length, 0.0));
  out.push_back(
      text(fmt::format("{}", static_cast<int>(std::ceil(left))), {{540, 940}, {600, 240}}, 200, kText, true));
  out.push_back(rect(kTimeBar, kTrack, 10));
  // Avoids dividing by a zero length, and leaves just the empty track when no time remains.
  if (screen.length > 0 && left > 0) {
    const float part = static_cast<float>(left / screen.length);
    // Shifts the centre as the width shrinks, so the left edge stays put: at part = 0.25 the bar
    // is 160 wide around x = 300, starting at 220 just like the track.
    const Box fill{{kTimeBar.center.x - kTimeBar.size.x * (1 - part) / 2, kTimeBar.center.y},
                   {kTimeBar.size.x * part, kTimeBar.size.y}};
    out.push_back(rect(fill, kGold, 10));
  }
  out.push_back(text(rewarded ? "The reward comes when it ends" : "The game goes on when it ends",
                     {{540, 1230}, {1000, 70}}, 44, kSoftText));
}

std::optional<AdvertButton> advertButtonAt(const AdvertScreen& screen, Vec2 canvasPoint) {
  if (!screen.showing) return std::nullopt;
  if (kCornerClose.contains(canvasPoint)) return AdvertButton::Close;
  // These two are drawn only while the player is asked, so once the video runs a tap where they
  // stood hits nothing.
  if (screen.awaitingChoice) {
    if (kWatchButton.contains(canvasPoint)) return AdvertButton::Watch;
    if (kAskClose.contains(canvasPoint)) return AdvertButton::Close;
  }
  return std::nullopt;
}

}  // namespace trevalon
