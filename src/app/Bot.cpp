#include "app/Bot.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "core/NumberFormat.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace trevalon {

namespace {

constexpr Vec2 kGrip{InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};  // where a drag starts
// The finger stays this far inside the canvas; past it, it lifts and grips again at the centre.
constexpr float kEdgeX = 100, kEdgeY = 150;
constexpr float kCalmRegrip = 380;      // pixels from the grip at which a calm moment is used to grip again
constexpr float kCalmClearance = 1.2f;  // world units to the nearest threat that make a moment calm
constexpr float kMaxDragPixels = 60;    // a frame's finger movement, at most
constexpr float kStartGain = 0.008f;    // world units per pixel of drag as a level starts
constexpr float kSameEntrance = 0.6f;   // sightings closer than this are one entrance
constexpr double kPressPause = 1.0;     // seconds before the same button is pressed again
constexpr double kUpgradePause = 0.25;  // upgrades are bought one after another, a little slower than taps
// An advert button whose advert is not loaded asks for it again: pressing it again before that answer
// comes would only ask once more, so the bot gives it time.
constexpr double kAdvertPause = 2.5;
constexpr double kRevivePause = 1.5;
constexpr double kStrandedSeconds = 5;  // with no hero and no panel, how long the bot waits before going home
                                        // // shorter: the revive countdown runs 3.5 s

bool insideCanvas(Vec2 p) {
  return p.x >= kEdgeX && p.x <= InputState::kCanvasWidth - kEdgeX && p.y >= kEdgeY &&
         p.y <= InputState::kCanvasHeight - kEdgeY;
}

// The price a button shows, read as the game's number format; a text that is no number counts as dear.
int shownPrice(const Engine& engine, std::string_view button) {
  const GameObject* object = engine.find(button);
  const ui::Text* label = object ? object->getComponentInChildren<ui::Text>() : nullptr;
  const std::optional<int> price = label ? tryReverseFormatNumber(label->text()) : std::nullopt;
  return price.value_or(std::numeric_limits<int>::max());
}

bool isLevel(const SceneDefinition* scene) {
  return scene && scene->buildIndex >= 1 && scene->buildIndex <= 48;
}

}  // namespace

Bot::Bot(Engine& engine, std::function<bool()> advertShown)
    : engine_(engine), advertShown_(std::move(advertShown)) {
  finger_.pointer = kGrip;
}

RawInput Bot::sample(double unscaledTime) {
  if (engine_.sceneGeneration() != scene_) startScene();
  if (backPressed_) {  // the back key goes up in the frame after it went down
    finger_.held[static_cast<size_t>(Key::Escape)] = false;
    backPressed_ = false;
  }
  if (advertShown_ && advertShown_()) {  // nothing of the game can be seen or pressed under it
    press_.reset();
    finger_.pointerHeld = false;
    lastDrag_ = {};
    return finger_;
  }
  const SceneDefinition* scene = engine_.activeScene();
  if (press_) {
    advancePress();
  } else if (isLevel(scene)) {
    playLevel(unscaledTime);
  } else if (scene && scene->name == "HomeScene") {
    playHome(unscaledTime);
  } else {
    skipSplash(unscaledTime);
  }
  return finger_;
}

void Bot::startScene() {
  // What was learnt about the last screen does not hold on this one; the hero's drag speed starts
  // where every level starts it.
  scene_ = engine_.sceneGeneration();
  sawLevel_ = false;
  entrances_.clear();
  strandedSince_.reset();
  upgradesDone_ = false;
  lastStep_ = lastDrag_ = {};
  gain_ = kStartGain;
}

// --- buttons ----------------------------------------------------------------------------------------

bool Bot::pressFirst(std::initializer_list<const char*> buttons, double now, double pause) {
  for (const char* name : buttons) {
    if (!buttonCentre(engine_, name)) continue;
    const auto last = lastPressed_.find(name);
    if (last != lastPressed_.end() && now - last->second < pause) continue;
    lastPressed_[name] = now;
    press_ = Press{name};
    advancePress();
    return true;
  }
  return false;
}

void Bot::advancePress() {
  Press& press = *press_;
  if (press.stage == 0) {
    press.stage = 1;
    if (finger_.pointerHeld) {  // a dragging finger lifts first, so the press starts clean
      finger_.pointerHeld = false;
      return;
    }
  }
  if (press.stage == 1) {
    const std::optional<Vec2> centre = buttonCentre(engine_, press.button);
    if (!centre) {  // gone while the finger lifted
      press_.reset();
      return;
    }
    engine_.trace().emit("click", {{"name", press.button}, {"button", true}});
    finger_.pointer = *centre;
    finger_.pointerHeld = true;
    press.stage = 2;
    return;
  }
  finger_.pointerHeld = false;
  press_.reset();
  lastDrag_ = {};
}

// --- screens -------------------------------------------------------------------------------------

void Bot::skipSplash(double now) {
  finger_.pointerHeld = false;
  pressFirst({"SkipButton"}, now);
}

void Bot::playHome(double now) {
  finger_.pointerHeld = false;
  if (engine_.find("adsLoadingPanel")) return;  // the screen is shaded while an advert loads: wait
  // Pop-ups first: take what is free, say later to the rest. A new hero stays on the bench: the bot
  // keeps upgrading the hero it has.
  if (pressFirst({"OfflineCollectButton", "UnlockLaterButton", "RateUsCloseButton", "UpdateLaterButton",
                  "RewardCoinsCloseButton", "RewardPowerCloseButton", "SettingCloseButton"},
                 now))
    return;
  if (buttonCentre(engine_, "PowerWarningAdButton")) {  // too little energy: the advert gives more
    pressFirst({"PowerWarningAdButton"}, now, kAdvertPause);
    return;
  }
  // The roster: bought from while open, then closed, once a visit. What the screen shows decides,
  // not what was pressed, since a press can fall on an advert or a panel still opening.
  if (buttonCentre(engine_, "RosterBackButton")) {
    if (pressCheaperUpgrade(now)) return;
    upgradesDone_ = true;  // nothing more is affordable
    pressFirst({"RosterBackButton"}, now);
    return;
  }
  if (!upgradesDone_) {
    if (!buttonCentre(engine_, "HeroesButton")) {
      upgradesDone_ = true;  // no roster on this home screen
    } else {
      pressFirst({"HeroesButton"}, now);
      return;
    }
  }
  pressFirst({"ProgressBarBackgroundButton", "StartButton"}, now);
}

bool Bot::pressCheaperUpgrade(double now) {
  // Both buttons show their price; the cheaper one buys the most attack for the coins.
  const char* cheaper = nullptr;
  int cheapest = 0;
  for (const char* name : {"UpgradeAttackButton", "UpgradeOuterKnifesButton"}) {
    if (!buttonCentre(engine_, name)) continue;
    const int price = shownPrice(engine_, name);
    if (!cheaper || price < cheapest) {
      cheaper = name;
      cheapest = price;
    }
  }
  return cheaper && pressFirst({cheaper}, now, kUpgradePause);
}

void Bot::playLevel(double now) {
  if (pressFirst({"BossContinueButton", "VictoryCollectButton", "DefeatCollectButton"}, now) ||
      pressFirst({"ReviveButton"}, now, kRevivePause))
    return;

  lookAtLevel(engine_, sawLevel_ ? &sight_ : nullptr, engine_.clock().frameDeltaTime, lastSight_);
  std::swap(sight_, lastSight_);
  rememberEntrances();
  if (sawLevel_) learnGain();
  sawLevel_ = true;
  heroBefore_ = sight_.hero;

  if (!sight_.heroInPlay) {  // arriving, down or walking to the gate: the finger rests
    lastStep_ = {};
    drag({});
    leaveIfStranded(now);
    return;
  }
  strandedSince_.reset();
  lastStep_ = chooseStep(sight_, lastStep_);
  drag(lastStep_);
}

void Bot::leaveIfStranded(double now) {
  // No hero and no panel to press: nothing on the screen can go on, so the player goes back home,
  // as the phone's back key does (the level's coins are not banked).
  if (engine_.findWithTag("Player")) {
    strandedSince_.reset();
    return;
  }
  if (!strandedSince_) strandedSince_ = now;
  if (now - *strandedSince_ < kStrandedSeconds) return;
  strandedSince_.reset();
  finger_.held[static_cast<size_t>(Key::Escape)] = true;
  backPressed_ = true;
}

// --- the dragging finger -------------------------------------------------------------------------------

void Bot::drag(Vec2 worldStep) {
  lastDrag_ = {};
  if (!finger_.pointerHeld) {  // down at the grip; the hero moves from the next frame on
    finger_.pointer = kGrip;
    finger_.pointerHeld = true;
    return;
  }
  // Pixels on the canvas run y down; the pointer here is in the game's convention, y up, like the world.
  Vec2 pixels = worldStep / gain_;
  if (const float length = pixels.length(); length > kMaxDragPixels)
    pixels = pixels * (kMaxDragPixels / length);
  const Vec2 target = finger_.pointer + pixels;

  // A calm moment matters only to a finger far from the grip, so the threats are measured only then.
  const auto calm = [&] {
    float nearest = 1e9f;
    for (const SeenObject& threat : sight_.threats)
      nearest = std::min(nearest, clearance(threat, sight_.hero) - sight_.heroRadius);
    return nearest > kCalmClearance;
  };
  if (!insideCanvas(target) || (distance(finger_.pointer, kGrip) > kCalmRegrip && calm())) {
    finger_.pointerHeld = false;  // a lifted frame costs the game a frame of slow motion, no more
    return;
  }
  finger_.pointer = target;
  lastDrag_ = pixels;
}

void Bot::rememberEntrances() {
  for (Vec2 spot : sight_.newcomers) {
    const bool known = std::any_of(entrances_.begin(), entrances_.end(),
                                   [spot](Vec2 e) { return distance(e, spot) < kSameEntrance; });
    if (!known) entrances_.push_back(spot);
  }
  sight_.entrances = entrances_;
}

void Bot::learnGain() {
  // The hero moves by the finger's movement times a speed the game changes late in a level; the bot
  // reads it off how far the hero went for the last movement it gave.
  const float asked = lastDrag_.length();
  if (asked < 8) return;
  const Vec2 moved = sight_.hero - heroBefore_;
  const float along = (moved.x * lastDrag_.x + moved.y * lastDrag_.y) / (asked * asked);
  if (along < 0.002f || along > 0.012f) return;
  gain_ = 0.85f * gain_ + 0.15f * along;
}

}  // namespace trevalon
