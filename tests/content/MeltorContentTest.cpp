// The Meltor fight is refused at load, with one line naming its level, when the content lacks a
// template or motion it needs; nothing is asked of a row without the fight.

#include <gtest/gtest.h>

#include "content/EnemyTemplates.h"
#include "content/LevelTable.h"
#include "content/MeltorLevel.h"
#include "engine/Resources.h"

namespace trevalon {
namespace {

TEST(MeltorContent, AFightWhoseContentIsMissingIsRefusedWithItsLevelAndWhatIsMissing) {
  const LevelTable table = loadLevelTable(std::string(TREVALON_SOURCE_DIR) + "/content/levels.json");
  const LevelRow* meltor = table.row(48);
  ASSERT_NE(meltor, nullptr);
  ASSERT_TRUE(meltor->meltorBoss.has_value());

  Resources resources;
  registerEnemyTemplates(resources);
  const std::string missing = meltorContentError(resources, *meltor);
  EXPECT_EQ(missing.rfind("level 48: the Meltor fight needs", 0), 0u) << missing;
  EXPECT_NE(missing.find("Effects/MeltorGlow"), std::string::npos) << missing;

  registerMeltorContent(resources);
  EXPECT_EQ(meltorContentError(resources, *meltor), "");
  EXPECT_EQ(meltorContentError(Resources{}, *table.row(47)), "") << "no fight, nothing needed";
}

}  // namespace
}  // namespace trevalon
