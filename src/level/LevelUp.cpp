/*
 * Fills a strip of level numbers once, from the saved "gamelevel". It first binds the six slots
 * and their texts by child index, then hides the strip at level 48, or writes the current level,
 * the one before it and the three after.
 */
#include "level/LevelUp.h"

#include <string>

#include "engine/Engine.h"

namespace trevalon {

namespace {

void setText(const Handle<ui::Text>& text, int number) {
  if (ui::Text* t = text.get()) t->setText(std::to_string(number));
}

}  // namespace

void LevelUp::start() {
  const int g = prefs().getInt("gamelevel");
  curlevel = g;

  // The strip's slots by child index, and the text inside each.
  GameObject* strip = gameObject()->child(2);
  levelLayout = strip;
  auto slot = [strip](int index) { return strip ? strip->child(index) : nullptr; };
  auto textIn = [](GameObject* s) { return s ? s->getComponentInChildren<ui::Text>(true) : nullptr; };
  currentLevel = slot(0);
  previousLevel1 = slot(1);
  previousLevel2 = slot(2);
  nextLevel1 = slot(3);
  nextLevel2 = slot(4);
  nextLevel3 = slot(5);
  currentLevelText = textIn(slot(0));
  previousLevelText1 = textIn(slot(1));
  previousLevelText2 = textIn(slot(2));
  nextLevelText1 = textIn(slot(3));
  nextLevelText2 = textIn(slot(4));
  nextLevelText3 = textIn(slot(5));
  // Hidden first, so levels 1 and 48 keep it hidden; only the branch for other levels shows it.
  setShown(previousLevel1, false);

  // The last level has nothing after it to show.
  if (g == 48) {
    setShown(levelLayout, false);
    if (GameObject* levelText = engine().find("LevelText")) levelText->setActive(false);
    return;
  }
  if (g == 1) {
    if (ui::Text* t = currentLevelText.get()) t->setText("1");
    curlevel = 2;
  } else {
    setShown(previousLevel1, true);
    setText(currentLevelText, g);
    // At level 10 the strip reads 9, 10, then 11, 12 and 13 from curlevel = 11.
    curlevel = g + 1;
    setText(previousLevelText1, g - 1);
  }
  setText(nextLevelText1, curlevel);
  setText(nextLevelText2, curlevel + 1);
  setText(nextLevelText3, curlevel + 2);
}

}  // namespace trevalon
