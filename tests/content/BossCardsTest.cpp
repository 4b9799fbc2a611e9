// Each boss level's info panel introduces its own boss: name, picture and hint.

#include <gtest/gtest.h>

#include <functional>

#include "content/RealLevelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace trevalon {
namespace {

// Both strings are compared whole with what the panel holds. The portrait is a sprite name and
// need not echo the boss's name: level 24 is titled ELECTROC but shows ElectrocCore.
struct CardCase {
  int level;
  const char* name;
  const char* portrait;
};

class BossCards : public testing::RealLevel, public ::testing::WithParamInterface<CardCase> {
 protected:
  // The panel is hidden until the boss arrives, so it is searched shown or not.
  GameObject* onPanel(std::string_view name) const {
    // Depth first from the panel down, so the first object of that name wins and null means none
    // has it. The lambda is held in a std::function so that it can call itself.
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
      if (o->name() == name) return o;
      for (GameObject* c : o->children())
        if (GameObject* found = search(c)) return found;
      return nullptr;
    };
    return search(hero->bossInfoPanel.get());
  }
};

TEST_P(BossCards, ThePanelNamesAndShowsTheLevelsBoss) {
  start(GetParam().level);
  GameObject* title = onPanel("BossInfoTitle");
  GameObject* picture = onPanel("BossPortraitPicture");
  // A missing object ends the test here, before its component is read through a null pointer.
  ASSERT_TRUE(title && picture);
  EXPECT_EQ(title->getComponent<ui::Text>()->text(), GetParam().name);
  EXPECT_EQ(picture->getComponent<ui::Image>()->sprite(), GetParam().portrait);
  // The hint's wording is left free; it only has to be there.
  EXPECT_FALSE(onPanel("BossInfoText")->getComponent<ui::Text>()->text().empty());
}

// The level number names each case because gtest allows no spaces in a test name, as "THE SAND
// MONSTER" would bring.
INSTANTIATE_TEST_SUITE_P(
    Levels, BossCards,
    ::testing::Values(CardCase{6, "THE SAND MONSTER", "SandMonster"}, CardCase{12, "SOOTER", "SooterBoss"},
                      CardCase{18, "DARCSHO", "DarcshoBoss"}, CardCase{24, "ELECTROC", "ElectrocCore"},
                      CardCase{30, "THE NIGHT MASTOR", "NightMastor"}, CardCase{36, "GOLED", "GoledBoss"},
                      CardCase{42, "VOLCA", "VolcaBoss"}, CardCase{48, "MELTOR", "MeltorHead"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace trevalon
