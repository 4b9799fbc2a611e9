// The Electroc and Volca fights are refused at load, with one line naming their level, when the
// content lacks a template or motion they need; nothing is asked of a row without the fight.

#include <gtest/gtest.h>

#include <functional>

#include "content/ElectrocLevel.h"
#include "content/EnemyTemplates.h"
#include "content/LevelTable.h"
#include "content/VolcaLevel.h"
#include "engine/Resources.h"

namespace trevalon {
namespace {

struct FightCase {
  int level;
  std::function<std::string(const Resources&, const LevelRow&)> contentError;
  std::function<void(Resources&)> registerFight;
  const char* firstMissing;  // with only the enemy templates registered
};

TEST(BossFightContent, AFightWhoseContentIsMissingIsRefusedWithItsLevelAndWhatIsMissing) {
  const LevelTable table = loadLevelTable(std::string(TREVALON_SOURCE_DIR) + "/content/levels.json");
  const FightCase cases[] = {
      {24, electrocContentError, registerElectrocContent,
       "level 24: the Electroc fight needs the animation \"Animation/ElectrocEntry\""},
      {42, volcaContentError, registerVolcaContent,
       "level 42: the Volca fight needs the template \"Bosses/VolcaBoss\""},
  };
  for (const FightCase& c : cases) {
    SCOPED_TRACE(c.level);
    const LevelRow* row = table.row(c.level);
    ASSERT_NE(row, nullptr);
    Resources resources;
    EXPECT_NE(c.contentError(resources, *row), "") << "nothing registered";
    registerEnemyTemplates(resources);
    EXPECT_EQ(c.contentError(resources, *row), c.firstMissing);
    c.registerFight(resources);
    EXPECT_EQ(c.contentError(resources, *row), "");
    EXPECT_EQ(c.contentError(Resources{}, *table.row(c.level - 1)), "") << "no fight, nothing needed";
  }
}

}  // namespace
}  // namespace trevalon
