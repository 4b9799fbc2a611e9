#pragma once
// A small level scene for the level-play tests, run through a real Engine: the hero object tagged
// "Player" with its six children (1 and 2 hidden until the run starts, 5 shown), a dynamic rigid
// body with gravity scale 0, a circle collider, its image, `player` and `StartPlayerOnLevel`; the
// hero's continue, revive and boss info panels; the level's sound player and music source; and the
// carried home manager with its level. The test moves one finger between frames and reads the trace.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "effects/SoundManagerOnLevel.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "home/HomeUIManager.h"
#include "level/StartPlayerOnLevel.h"
#include "level/player.h"

namespace trevalon::testing {

constexpr float kLevelFrame = 1.0f / 35;

// The paths the level's sound player loads, in its order.
inline const std::vector<std::string> kLevelSoundPaths = {
    "Audio/SFX/EnemyHit",    "Audio/SFX/Enemyhit2",  "Audio/SFX/CharacterFly",  "Audio/SFX/MonstersAreComing",
    "Audio/SFX/BossAttack",  "Audio/SFX/Revive",     "Audio/SFX/Coins",         "Audio/SFX/EnemyDeath",
    "Audio/SFX/Defeat",      "Audio/SFX/Nextlevel",  "Audio/SFX/Revive2",       "Audio/SFX/Victory",
    "Audio/SFX/Popupwindow", "Audio/SFX/playerDead", "Audio/SFX/MainMenuButton"};

// The finger, set by the test between frames (reference pixels, y up).
class TestFinger : public FrameHost {
 public:
  RawInput sampleInput(double) override { return raw; }
  float unscaledFrameTime() override { return kLevelFrame; }
  RawInput raw;
};

struct LevelOptions {
  int level = 1;  // the carried level; 0: not started from home
  // More on the hero (knife rings on children 1 and 2).
  std::function<void(Engine&, GameObject& hero)> dressHero = nullptr;
  // More scene content, built after the hero.
  std::function<void(Engine&)> extra = nullptr;
};

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() {
    engine.setHost(&finger);
    engine.trace().setObserver([this](const nlohmann::ordered_json& e) { trace.push_back(e); });
    for (const std::string& path : kLevelSoundPaths) {
      auto clip = std::make_shared<AudioClip>();
      clip->path = path;
      clip->samples.assign(441, 0.1f);
      engine.resources().add<AudioClip>(path, std::shared_ptr<const AudioClip>(std::move(clip)));
    }
    engine.scenes().add({-1, "HomeScene", [](Engine&) {}});
    engine.scenes().add({1, "Level", [this](Engine& e) { buildLevel(e, options_); }});
    home = std::make_shared<HomeUIManager>();
    HomeUIManager::instance = home;
  }
  // The carried manager must go before the engine.
  ~LevelFixture() override { HomeUIManager::instance.reset(); }

  // Builds the level scene (build index 1) and runs its first frame; may be called again for a fresh
  // level in the same test.
  void startLevel(LevelOptions options = {}) {
    home->level = options.level;
    options_ = std::move(options);
    engine.loadScene(1);
    engine.frame();
  }

  void buildLevel(Engine& e, const LevelOptions& options) {
    GameObject* camera = e.createObject("Main Camera");
    camera->setTag("MainCamera");
    music = camera->addComponent<AudioSource>();
    GameObject* sounds = e.createObject("SoundManager");
    sounds->addComponent<AudioSource>();
    sounds->addComponent<SoundManagerOnLevel>();

    GameObject* continuePanel = e.createObject("ContinuePanel");
    continuePanel->setActive(false);
    GameObject* revivePanel = e.createObject("RevivePanel");
    revivePanel->addComponent<ui::Image>()->setEnabled(false);
    e.createObject("ReviveContent", revivePanel)->setActive(false);
    revivePanel->setActive(false);
    GameObject* bossInfo = e.createObject("BossInfoPanel");
    bossInfo->setActive(false);

    GameObject* o = e.createObject("Player");
    o->setTag("Player");
    const char* childNames[] = {"PowerRing", "Knifes",       "InnerKnifes",
                                "LevelKind", "ReviveEffect", "Arriving"};
    for (const char* name : childNames) e.createObject(name, o)->setActive(false);
    o->child(5)->setActive(true);
    body = o->addComponent<RigidBody2D>();
    body->setGravityScale(0);
    collider = o->addComponent<CircleCollider2D>();
    collider->setRadius(0.3f);
    image = o->addComponent<SpriteRenderer>();
    hero = o->addComponent<player>();
    hero->continuePanel = continuePanel;
    hero->revivePanel = revivePanel;
    hero->bossInfoPanel = bossInfo;
    walk = o->addComponent<StartPlayerOnLevel>();
    heroObject = o;
    if (options.dressHero) options.dressHero(e, *o);
    if (options.extra) options.extra(e);
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Frames for this much unscaled time.
  void runFor(double seconds) { runFrames(static_cast<int>(std::lround(seconds / kLevelFrame))); }

  void press(Vec2 at = {540, 960}) {
    finger.raw.pointerHeld = true;
    finger.raw.pointer = at;
  }
  void release() { finger.raw.pointerHeld = false; }
  // The held finger moves by `by` over `frames` frames, the same step each frame.
  void drag(Vec2 by, int frames) {
    for (int i = 0; i < frames; ++i) {
      finger.raw.pointer += by / float(frames);
      engine.frame();
    }
  }

  // Trace events of one kind, in order.
  std::vector<nlohmann::ordered_json> events(std::string_view ev) const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& e : trace)
      if (e.value("ev", "") == ev) found.push_back(e);
    return found;
  }
  // Names of the sounds started so far, in order.
  std::vector<std::string> soundNames() const {
    std::vector<std::string> names;
    for (const auto& e : events("sound")) names.push_back(e.value("name", ""));
    return names;
  }

  // A solid or trigger object with a dynamic body at `at`, as the killers and pickups are.
  GameObject* addBody(std::string name, std::string tag, Vec2 at, bool trigger) {
    GameObject* o = engine.createObject(std::move(name));
    o->setTag(std::move(tag));
    o->setPosition(at);
    o->addComponent<RigidBody2D>()->setGravityScale(0);
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(0.3f);
    c->setIsTrigger(trigger);
    return o;
  }

  Engine engine;
  TestFinger finger;
  LevelOptions options_;
  std::shared_ptr<HomeUIManager> home;
  std::vector<nlohmann::ordered_json> trace;

  // The level scene's parts; valid while the level scene is loaded.
  GameObject* heroObject = nullptr;
  player* hero = nullptr;
  StartPlayerOnLevel* walk = nullptr;
  RigidBody2D* body = nullptr;
  CircleCollider2D* collider = nullptr;
  SpriteRenderer* image = nullptr;
  AudioSource* music = nullptr;
};

}  // namespace trevalon::testing
