#pragma once
// A real level scene, built from the level table with the game's content and the desktop services
// (the simulated advert service answers as the `ads.*` settings say), started as the home screen
// would. The test moves one finger between frames, clicks buttons by name as a player would and
// reads the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelShortcut.h"
#include "app/RunTrevalon.h"
#include "app/StartOptions.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "home/HomeUIManager.h"
#include "level/LevelFixture.h"
#include "level/StartPlayerOnLevel.h"
#include "level/player.h"

namespace trevalon::testing {

class RealLevel : public ::testing::Test {
 protected:
  RealLevel() {
    engine.setHost(&finger);
    engine.trace().setObserver([this](const nlohmann::ordered_json& e) { trace.push_back(e); });
  }
  // The carried home manager must go before the engine.
  ~RealLevel() override { HomeUIManager::instance.reset(); }

  // `settings` first (adverts, network), then the content, the services and the level.
  void start(int level, const std::map<std::string, std::string>& settings = {}) {
    for (const auto& [key, value] : settings) engine.settings().set(key, value);
    services = startContentAndServices(engine, {.window = false,
                                                .seed = 1,
                                                .saveFolder = scratch.path(),
                                                .contentFolder = {},
                                                .startCrashReporter = false});
    // Where every ending goes; the home screen itself is not what these tests look at.
    if (!engine.scenes().find("HomeScene")) engine.scenes().add({-1, "HomeScene", [](Engine&) {}});
    ASSERT_EQ(startLevelFromHome(engine, level), "");
    engine.frame();
    hero = player::instance.get();
    ASSERT_NE(hero, nullptr);
  }

  void runFrames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  void runFor(double seconds) { runFrames(static_cast<int>(std::lround(seconds / kLevelFrame))); }
  // Frames until `done` holds, for at most `seconds` of unscaled time; answers whether it did.
  template <class F>
  bool runUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kLevelFrame); ++i) {
      if (done()) return true;
      engine.frame();
    }
    return done();
  }

  void press(Vec2 at = {540, 960}) {
    finger.raw.pointerHeld = true;
    finger.raw.pointer = at;
  }
  void release() { finger.raw.pointerHeld = false; }

  // The finger presses and lifts on the active button of that name, one frame each.
  void click(std::string_view name) {
    const auto at = buttonCentre(engine, name);
    ASSERT_TRUE(at.has_value()) << "no active button " << name;
    press(*at);
    engine.frame();
    release();
    engine.frame();
  }

  // An enemy on the hero's spot, standing still.
  GameObject* enemyAtHero() {
    GameObject* standing = engine.findWithTag("Player");
    GameObject* enemy = engine.createObject("Killer");
    enemy->setTag("Enamy");
    if (standing) enemy->setPosition(standing->position());
    enemy->addComponent<RigidBody2D>()->setGravityScale(0);
    auto* area = enemy->addComponent<CircleCollider2D>();
    area->setRadius(0.3f);
    area->setIsTrigger(true);
    return enemy;
  }
  // An enemy touches the hero; it is gone once the contact has killed.
  void kill() {
    GameObject* killer = enemyAtHero();
    runFrames(2);
    engine.destroy(killer);
  }
  // The hero's entry walk moves it, down or not; tests that need it to stay put wait for the end.
  bool untilTheEntryWalkIsOver() {
    const auto* walk = hero->gameObject()->getComponent<StartPlayerOnLevel>();
    return runUntil([&] { return walk->current >= static_cast<int>(walk->points.size()); }, 5);
  }

  bool shown(std::string_view name) const { return engine.find(name) != nullptr; }
  std::string sceneName() const { return engine.activeScene() ? engine.activeScene()->name : ""; }
  std::vector<nlohmann::ordered_json> events(std::string_view ev) const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& e : trace)
      if (e.value("ev", "") == ev) found.push_back(e);
    return found;
  }
  size_t soundCount(std::string_view name) const {
    const auto sounds = events("sound");
    return static_cast<size_t>(std::count_if(sounds.begin(), sounds.end(),
                                             [&](const auto& e) { return e.value("name", "") == name; }));
  }
  bool homeRequested() const {
    for (const auto& e : events("load_request"))
      if (e.value("name", "") == "HomeScene") return true;
    return false;
  }

  ScratchFolder scratch;
  TestFinger finger;
  Engine engine;
  DesktopServices services;
  std::vector<nlohmann::ordered_json> trace;
  player* hero = nullptr;  // valid while the level is loaded
};

}  // namespace trevalon::testing
