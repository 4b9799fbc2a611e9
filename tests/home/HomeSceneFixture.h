#pragma once
// The real home scene, built from the game's content and run headless: a test opens it on a save it
// describes, presses its buttons through the finger as a player would, and reopens it on what the
// last visit stored.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/LocalDateTime.h"
#include "core/SavedProgress.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeUIManager.h"

namespace trevalon::testing {

// The finger and the keys, set by the test between frames.
class HomeFinger : public FrameHost {
 public:
  RawInput sampleInput(double) override { return raw; }
  float unscaledFrameTime() override { return Clock::kHeadlessFrameTime; }
  RawInput raw;
};

class HomeSceneFixture : public ::testing::Test {
 public:  // case tables call into it
  using Save = std::map<std::string, StoredValue>;

  HomeSceneFixture() { HomeUIManager::instance.reset(); }
  // The retained manager must go before the engine that made it.
  ~HomeSceneFixture() override { HomeUIManager::instance.reset(); }

  static constexpr LocalDateTime kNoon{2024, 3, 7, 12, 0, 0};

  // A later start, at noon, on a save holding these values over the first-start ones; the offline
  // meter was emptied at noon and the next power falls due 10 s later.
  static Save laterStart(Save values) {
    Save save = {{"isgameloadedfirst", 1},
                 {"lastSavedDate1", std::to_string(encodeLocalDateTime(kNoon, 0))},
                 {"nextEnergyTime", std::string("2024-03-07 12:00:10")},
                 {"LastAddedTime", std::string("2024-03-07 12:00:00")},
                 {"HomeScore", 100},
                 {"gamelevel", 1},
                 {"PlayerEnergy", 50},
                 {"Music", std::string("ON")},
                 {"SoundEffects", std::string("ON")},
                 {"Vibrate", std::string("ON")},
                 {"SelectedPlayerName", std::string("Ninja")},
                 {"NinjaAttackText", 1},
                 {"NinjaUpgradeText", 30},
                 {"NinjaOuterKnifesAttackText", 3},
                 {"NinjaOuterKnifesUpgradeText", 45},
                 {"isRateUsOpen", 3}};
    for (auto& [key, value] : values) save[key] = value;
    return save;
  }

  // Builds the home scene on `save` and runs its first frame.
  HomeUIManager& open(const Save& save = {}, LocalTicks now = toTicks(kNoon)) {
    HomeUIManager::instance.reset();
    engine.reset();
    EngineConfig config;
    config.wallClockStart = now;
    engine = std::make_unique<Engine>(std::move(config));
    registerContent(*engine);
    if (prepare) prepare(*engine);
    engine->setHost(&finger);
    for (const auto& [key, value] : save) {
      if (const int* n = std::get_if<int>(&value))
        engine->prefs().setInt(key, *n);
      else
        engine->prefs().setString(key, std::get<std::string>(value));
    }
    events.clear();
    engine->trace().setObserver([this](const nlohmann::ordered_json& e) { events.push_back(e); });
    engine->loadScene("HomeScene");
    engine->frame();
    return home();
  }
  // The home scene again, on what this visit stored, `later` seconds of wall clock afterwards.
  HomeUIManager& reopen(double later = 0) {
    const Save kept = engine->prefs().sortedEntries();
    const LocalTicks now = engine->wallClock().now() + static_cast<LocalTicks>(later * kWallTicksPerSecond);
    return open(kept, now);
  }

  HomeUIManager& home() { return *HomeUIManager::instance; }
  KeyValueStore& prefs() { return engine->prefs(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame();
  }
  void runSeconds(double s) { frames(static_cast<int>(s * 35 + 0.5)); }

  GameObject* named(std::string_view name) const {
    for (GameObject* root : engine->roots())
      if (GameObject* found = search(root, name)) return found;
    return nullptr;
  }
  bool shown(std::string_view name) const {
    const GameObject* o = named(name);
    return o && o->activeInHierarchy();
  }
  std::string text(std::string_view name) const {
    const GameObject* o = named(name);
    const auto* t = o ? o->getComponentInChildren<ui::Text>(true) : nullptr;
    return t ? t->text() : "<none>";
  }
  bool usable(std::string_view name) const {
    const GameObject* o = named(name);
    const auto* b = o ? o->getComponent<ui::Button>() : nullptr;
    return b && b->takesPointer();
  }

  // Presses and releases the finger on the button, as a player's tap; the click lands in the
  // second frame.
  void click(std::string_view name) {
    const std::optional<Vec2> at = buttonCentre(*engine, name);
    ASSERT_TRUE(at) << "no usable button " << name;
    finger.raw.pointer = *at;
    finger.raw.pointerHeld = true;
    engine->frame();
    finger.raw.pointerHeld = false;
    engine->frame();
  }
  void pressBack() {
    finger.raw.held[static_cast<size_t>(Key::Escape)] = true;
    engine->frame();
    finger.raw.held[static_cast<size_t>(Key::Escape)] = false;
  }

  int count(std::string_view ev) const {
    int n = 0;
    for (const auto& e : events) n += e.value("ev", "") == ev;
    return n;
  }

  HomeFinger finger;
  std::function<void(Engine&)> prepare;  // services and settings, before the scene is built
  std::unique_ptr<Engine> engine;
  std::vector<nlohmann::ordered_json> events;

 private:
  static GameObject* search(GameObject* o, std::string_view name) {
    if (o->name() == name) return o;
    for (GameObject* c : o->children())
      if (GameObject* found = search(c, name)) return found;
    return nullptr;
  }
};

}  // namespace trevalon::testing
