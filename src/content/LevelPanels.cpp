#include "content/LevelPanels.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/WorldBuilder.h"
#include "level/LevelUp.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

// A hidden stand-in that the outcome, revive and boss parts fill in.
GameObject* standInPanel(Engine& e, GameObject* canvas, std::string name, std::string title, Color color) {
  GameObject* panel = makePanel(e, canvas, name, {0, 0}, {900, 700}, color, 40);
  makeText(e, panel, name + "Title", {0, -250}, {860, 120}, std::move(title), 72, kWhite, true);
  panel->setActive(false);
  return panel;
}

void buildStrip(Engine& e, GameObject* canvas) {
  GameObject* strip = makeRect(e, canvas, "LevelUp", {0, -770}, {1000, 130});
  makePanel(e, strip, "StripBack", {0, 0}, {1000, 130}, {10, 12, 20, 150}, 60);
  makeText(e, strip, "LevelText", {-420, 0}, {150, 100}, "LEVEL", 34, {255, 230, 150, 255}, true);
  GameObject* layout = makeRect(e, strip, "LevelLayout", {40, 0}, {840, 120});
  // Slots by child index: current, previous 1, previous 2, next 1, next 2, next 3.
  const struct {
    const char* name;
    float x;
    Color color;
  } slots[] = {{"currentLevel", 0, {240, 170, 40, 255}},     {"previousLevel1", -140, {90, 160, 90, 255}},
               {"previousLevel2", -280, {90, 160, 90, 255}}, {"nextLevel1", 140, {70, 80, 110, 255}},
               {"nextLevel2", 280, {70, 80, 110, 255}},      {"nextLevel3", 420, {70, 80, 110, 255}}};
  for (const auto& s : slots) {
    GameObject* slot = makePanel(e, layout, s.name, {s.x, 0}, {100, 100}, s.color, 50);
    makeText(e, slot, std::string(s.name) + "Text", {}, {100, 100}, "", 44, kWhite, true);
  }
  layout->child(2)->setActive(false);  // the second previous slot only shows where a scene shows it
  strip->addComponent<LevelUp>();
}

}  // namespace

LevelPanels buildLevelScreen(Engine& e) {
  LevelPanels p;
  GameObject* canvas = makeCanvas(e, "LevelCanvas");
  GameObject* bar = makeRect(e, canvas, "ProgressBar", {0, -880}, {900, 36});
  p.progressBar = bar->addComponent<Slider>();
  p.progressBar->interactable = false;
  buildStrip(e, canvas);

  p.monsterComing = makePanel(e, canvas, "MonsterComing", {0, -420}, {960, 180}, {180, 30, 30, 230}, 30);
  makeText(e, p.monsterComing, "MonsterComingText", {}, {940, 160}, "MONSTERS ARE COMING!", 64, kWhite, true);
  p.monsterComing->setActive(false);
  p.victoryImage = makePanel(e, canvas, "victoryImage", {0, -420}, {900, 200}, {40, 150, 70, 230}, 30);
  makeText(e, p.victoryImage, "victoryText", {}, {880, 180}, "VICTORY!", 90, kWhite, true);
  p.victoryImage->setActive(false);

  p.continuePanel = makePanel(e, canvas, "continuePanel", {0, 0}, {1080, 1920}, {0, 0, 0, 110});
  makeText(e, p.continuePanel, "continueText", {0, 300}, {1000, 140}, "Touch to continue", 72, kWhite, true);
  p.continuePanel->setActive(false);

  p.revivePanel = standInPanel(e, canvas, "RevivePanel", "Revive?", {40, 60, 90, 240});
  p.revivePanel->addComponent<Image>()->setEnabled(false);  // the panel's own picture, enabled on a death
  p.revivePanel->child(0)->setActive(false);
  p.bossInfoPanel = standInPanel(e, canvas, "BossInfoPanel", "Boss", {80, 30, 30, 240});
  p.victoryPanel = standInPanel(e, canvas, "VictoryPanel", "Victory!", {40, 110, 60, 240});
  p.defeatPanel = standInPanel(e, canvas, "DefectPanel", "Defeat", {110, 40, 40, 240});
  return p;
}

}  // namespace trevalon
