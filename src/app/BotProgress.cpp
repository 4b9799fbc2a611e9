/*
 * Turns trace events into the time of the last progress and, on request, walks the live object
 * tree into a short description of the screen. The two halves share only the kStuckSeconds limit:
 * observe() moves the time on, while look() takes a snapshot that line() and json() then word
 * without going back to the engine.
 */
#include "app/BotProgress.h"

#include <fmt/format.h>

#include <map>
#include <string_view>

#include "app/TraceFields.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace trevalon {

void BotProgress::observe(const nlohmann::ordered_json& event) {
  const std::string_view ev = textField(event, "ev");
  const bool kill = ev == "sound" && textField(event, "name") == "enemydeath";
  const bool panel =
      ev == "active" && flagField(event, "active") && textField(event, "name").ends_with("Panel");
  // An event without a "t" keeps the time already held, so it cannot put the count back to zero.
  if (kill || panel || ev == "scene") lastProgress_ = event.value("t", lastProgress_);
}

StuckScreen StuckScreen::look(const Engine& engine) {
  std::map<std::string, int> shown;
  std::vector<std::string> buttons;
  std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
    // An inactive object ends the walk here, so its whole subtree is left out.
    if (!object.activeInHierarchy()) return;
    if (object.tag() != "Untagged") ++shown[object.tag()];
    for (const ui::Button* button : object.getComponents<ui::Button>())
      if (button->takesPointer()) buttons.push_back(object.name());
    for (const GameObject* child : object.children()) visit(*child);
  };
  for (const GameObject* root : engine.roots()) visit(*root);

  StuckScreen screen;
  if (const SceneDefinition* scene = engine.activeScene()) {
    screen.scene = scene->name;
    // With any other index the level stays 0, which line() turns into the scene's name and json()
    // into null.
    if (scene->buildIndex >= 1 && scene->buildIndex <= 48) screen.level = scene->buildIndex;
  }
  std::string& text = screen.shown;
  // The map yields its tags sorted, so the counts read in the same order whatever the order of the
  // tree.
  for (const auto& [tag, count] : shown)
    text += fmt::format("{}{} x{}", text.empty() ? "" : ", ", tag, count);
  if (text.empty()) text = "nothing tagged";
  text += buttons.empty() ? "; no button to press" : "; buttons:";
  for (const std::string& b : buttons) text += " " + b;
  return screen;
}

std::string StuckScreen::line() const {
  const std::string where = level ? fmt::format("in level {}", level) : fmt::format("in the scene {}", scene);
  return fmt::format(
      "the autoplay player is stuck {}: no kill, no panel and no level change for {:.0f} s of game time; on "
      "the screen: {}",
      where, BotProgress::kStuckSeconds, shown);
}

nlohmann::ordered_json StuckScreen::json() const {
  nlohmann::ordered_json j;
  j["level"] = level ? nlohmann::ordered_json(level) : nlohmann::ordered_json();
  j["scene"] = scene;
  j["screen"] = shown;
  return j;
}

}  // namespace trevalon
