// The level strip inside a level: the numbers around the stored next level, and the last level's
// hidden strip.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/ui/Text.h"
#include "level/LevelUp.h"

namespace trevalon {
namespace {

// The strip's slots by child index: current, previous 1, previous 2, next 1, next 2, next 3.
constexpr std::array<const char*, 6> kSlots = {"Current", "Previous1", "Previous2",
                                               "Next1",   "Next2",     "Next3"};

struct StripCase {
  int gamelevel;
  std::array<const char*, 6> texts;  // in slot order; "-" is the scene's own text
  bool previous1Shown;
  bool stripShown;
  int curlevel;
};

TEST(LevelStripTest, NumbersAroundTheStoredLevel) {
  const StripCase cases[] = {
      {1, {"1", "-", "-", "2", "3", "4"}, false, true, 2},
      {7, {"7", "6", "-", "8", "9", "10"}, true, true, 8},
      {47, {"47", "46", "-", "48", "49", "50"}, true, true, 48},
      {48, {"-", "-", "-", "-", "-", "-"}, false, false, 48},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.gamelevel);
    Engine engine;
    engine.prefs().setInt("gamelevel", c.gamelevel);
    LevelUp* strip = nullptr;
    GameObject* levelText = nullptr;
    testing::loadTestScene(engine, [&](Engine& e) {
      GameObject* panel = e.createObject("LevelPanel");
      e.createObject("Title", panel);
      e.createObject("Coins", panel);
      GameObject* layout = e.createObject("LevelLayout", panel);
      for (const char* name : kSlots) {
        GameObject* slot = e.createObject(name, layout);
        e.createObject(std::string(name) + "Label", slot)->addComponent<ui::Text>("-");
      }
      layout->child(2)->setActive(false);  // the second previous slot is the scene's to show
      levelText = e.createObject("LevelText");
      strip = panel->addComponent<LevelUp>();
    });

    for (size_t i = 0; i < kSlots.size(); ++i) {
      GameObject* slot = strip->levelLayout.get()->child(static_cast<int>(i));
      EXPECT_EQ(slot->child(0)->getComponent<ui::Text>()->text(), c.texts[i]) << kSlots[i];
    }
    EXPECT_EQ(strip->previousLevel1.get()->activeSelf(), c.previous1Shown);
    EXPECT_FALSE(strip->previousLevel2.get()->activeSelf());
    EXPECT_EQ(strip->levelLayout.get()->activeSelf(), c.stripShown);
    EXPECT_EQ(levelText->activeSelf(), c.stripShown);
    EXPECT_EQ(strip->curlevel, c.curlevel);
  }
}

}  // namespace
}  // namespace trevalon
