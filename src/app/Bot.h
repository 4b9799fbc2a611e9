#pragma once
// The autoplay player of `trevalon sim --bot`: one finger that plays the game as a person would, from
// what the screen shows. In a level it keeps the finger down (a lifted finger slows the game) and
// drags the hero so that its knives cut the enemies while its body keeps clear of everything deadly;
// it presses the revive, continue and collect buttons when their panels show. At home it buys the
// upgrades it can afford, closes pop-ups and starts the next level; on the splash it skips.
//
// It is an input source like the input script: every frame it answers the finger's state (down, up,
// where) in reference pixels of the 1080x1920 canvas, and a button is pressed by putting the finger
// down on its centre and lifting it there in the next frame.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/BotSight.h"
#include "app/BotSteering.h"
#include "engine/Input.h"

namespace trevalon {

class Engine;

class Bot : public InputSource {
 public:
  // `advertShown` tells whether an advert covers the screen: the player waits it out, finger lifted.
  explicit Bot(Engine& engine, std::function<bool()> advertShown = {});

  RawInput sample(double unscaledTime) override;

 private:
  // A press on a named button: the finger lifts, goes down on the button, lifts again.
  struct Press {
    std::string button;
    int stage = 0;  // 0: lift the dragging finger, 1: down on the button, 2: lift on it
  };

  void startScene();
  void playLevel(double now);
  void playHome(double now);
  void skipSplash(double now);
  // Starts a press on the first of `buttons` that is shown and usable and was not pressed lately.
  bool pressFirst(std::initializer_list<const char*> buttons, double now, double pause = 1.0);
  bool pressCheaperUpgrade(double now);
  void advancePress();
  void drag(Vec2 worldStep);
  void leaveIfStranded(double now);
  void learnGain();
  void rememberEntrances();

  Engine& engine_;
  std::function<bool()> advertShown_;
  RawInput finger_;
  std::optional<Press> press_;
  std::unordered_map<std::string, double> lastPressed_;  // unscaled time of each button's last press
  uint64_t scene_ = 0;                                   // the scene load the bot is playing
  bool upgradesDone_ = false;                            // this home visit bought what it could

  BotSight sight_;
  BotSight lastSight_;  // the look before sight_, whose room the next look reuses
  bool sawLevel_ = false;
  std::optional<double> strandedSince_;  // since when neither a hero nor a panel shows
  bool backPressed_ = false;             // the back key is down this frame
  std::vector<Vec2> entrances_;          // where enemies have come in during this level
  Vec2 lastStep_;                        // world step asked for in the last frame
  Vec2 lastDrag_;                        // finger movement given in the last frame, pixels
  Vec2 heroBefore_;                      // where the hero was when that movement was given
  float gain_ = 0;  // world units the hero moves per pixel of finger movement, as observed
};

}  // namespace trevalon
