#pragma once
// Whether the autoplay player's campaign is getting anywhere: a kill (the "enemydeath" sound), a
// panel shown (an object whose name ends in "Panel" turning active) or a scene load is progress, read
// off the trace events as they are emitted. When game time runs 5 minutes past the last progress the
// campaign is stuck, and `trevalon sim --bot` stops with one line saying where and what was on the
// screen, instead of idling until its --seconds run out.

#include <nlohmann/json.hpp>
#include <string>

namespace trevalon {

class Engine;

class BotProgress {
 public:
  static constexpr double kStuckSeconds = 300;

  void observe(const nlohmann::ordered_json& event);
  bool stuck(double gameTime) const { return gameTime - lastProgress_ >= kStuckSeconds; }

 private:
  double lastProgress_ = 0;  // game time
};

// Where a stuck campaign stands and what its screen shows, in the game's terms: the shown objects
// counted by tag and the buttons that can be pressed.
struct StuckScreen {
  int level = 0;      // the level being played; 0 when the scene is no level
  std::string scene;  // the scene's name
  std::string shown;  // "Knife x12, Player x1; no button to press"

  static StuckScreen look(const Engine& engine);
  // "stuck in level 18: no kill, no panel and no level change for 300 s of game time; on the screen: …"
  std::string line() const;
  nlohmann::ordered_json json() const;
};

}  // namespace trevalon
