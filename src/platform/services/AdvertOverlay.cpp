#include "platform/services/AdvertOverlay.h"

#include <fmt/format.h>
#include <cmath>

namespace trevalon {

namespace {

struct Box {
  Vec2 center, size;
  bool contains(Vec2 p) const {
    return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
  }
};

constexpr Box kCornerClose{{990, 90}, {120, 120}};
constexpr Box kWatchButton{{540, 1320}, {560, 150}};
constexpr Box kAskClose{{540, 1510}, {560, 150}};
constexpr Color kCard{12, 14, 24, 245};
constexpr Color kButton{60, 130, 230, 255};
constexpr Color kQuietButton{70, 74, 90, 255};
constexpr Color kText{255, 255, 255, 255};

DrawCommand rect(Box box, Color color, float corner) {
  DrawCommand c{DrawCommand::Kind::Rect, {}, {}, {}, {}};
  c.rect = {box.center, box.size, 0, color, corner};
  return c;
}

DrawCommand text(std::string s, Box box, float fontSize, bool bold = false) {
  DrawCommand c{DrawCommand::Kind::Text, {}, {}, {}, {}};
  c.text.text = std::move(s);
  c.text.center = box.center;
  c.text.size = box.size;
  c.text.fontSize = fontSize;
  c.text.color = kText;
  c.text.bold = bold;
  return c;
}

}  // namespace

void drawAdvertOverlay(const AdvertScreen& screen, DrawList& list) {
  if (!screen.showing) return;
  auto& out = list.commands;
  out.push_back(rect({{540, 960}, {1080, 1920}}, kCard, 0));
  const bool rewarded = screen.kind == AdvertKind::Rewarded;
  out.push_back(text(rewarded ? "Rewarded video" : "Advert", {{540, 620}, {900, 120}}, 84, true));
  out.push_back(text(screen.unit, {{540, 740}, {900, 70}}, 36));
  out.push_back(text(fmt::format("{}", static_cast<int>(std::ceil(screen.secondsLeft))),
                     {{540, 980}, {600, 260}}, 200, true));
  out.push_back(rect(kCornerClose, kQuietButton, 60));
  out.push_back(text("X", kCornerClose, 64, true));
  if (screen.awaitingChoice) {
    out.push_back(text(rewarded ? "Watch to the end for the reward?" : "Watch the advert?",
                       {{540, 1160}, {1000, 90}}, 48));
    out.push_back(rect(kWatchButton, kButton, 30));
    out.push_back(text("Watch", kWatchButton, 60, true));
    out.push_back(rect(kAskClose, kQuietButton, 30));
    out.push_back(text("Close", kAskClose, 60, true));
  }
}

std::optional<AdvertButton> advertButtonAt(const AdvertScreen& screen, Vec2 canvasPoint) {
  if (!screen.showing) return std::nullopt;
  if (kCornerClose.contains(canvasPoint)) return AdvertButton::Close;
  if (screen.awaitingChoice) {
    if (kWatchButton.contains(canvasPoint)) return AdvertButton::Watch;
    if (kAskClose.contains(canvasPoint)) return AdvertButton::Close;
  }
  return std::nullopt;
}

}  // namespace trevalon
