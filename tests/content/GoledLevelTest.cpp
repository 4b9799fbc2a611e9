// The Goled fight's content: a row whose templates or motions the content lacks is refused at load,
// with its level and what is missing, rather than failing mid-fight.
#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "content/GoledLevel.h"
#include "content/GoledLooks.h"
#include "engine/Resources.h"

namespace trevalon {
namespace {

LevelRow goledRow() {
  LevelRow row;
  row.level = 36;
  row.goledBoss = GoledBossWave{};
  row.goledArmy = GoledArmyWave{};
  return row;
}

TEST(GoledLevelContent, AFightWhoseContentIsMissingIsRefusedNamingWhatIsMissing) {
  Resources whole;
  registerEnemyTemplates(whole);
  registerGoledLooks(whole);
  EXPECT_EQ(goledContentError(whole, goledRow()), "");
  EXPECT_EQ(goledContentError(Resources{}, LevelRow{}), "") << "a row without the fight needs nothing";

  Resources noLooks;
  registerEnemyTemplates(noLooks);
  EXPECT_EQ(goledContentError(noLooks, goledRow()),
            "level 36: the Goled fight needs the template \"wallCrack\"");

  Resources noSoldiers;
  registerGoledLooks(noSoldiers);
  EXPECT_EQ(goledContentError(noSoldiers, goledRow()),
            "level 36: the Goled fight needs the template \"Enemies/GoledArmy\"");
}

}  // namespace
}  // namespace trevalon
