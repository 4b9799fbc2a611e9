// The whole campaign through the built binary: the autoplay player on a new save, from the splash
// through all 48 levels to the play-again offer, as docs/balance.md records it.
#include <gtest/gtest.h>

#include <string>

#include "app/RunTrevalon.h"

#if defined(__SANITIZE_ADDRESS__)
#define TREVALON_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVALON_SANITIZED 1
#endif
#endif

namespace trevalon {
namespace {

using testing::runTrevalon;
using testing::ScratchFolder;

TEST(CampaignTest, TheBotWinsAll48LevelsFromANewSaveAndReachesThePlayAgainOffer) {
#ifdef TREVALON_SANITIZED
  // 55 minutes of play: 4-6 s of one core in the plain build, 75 s under the sanitizers (more on a
  // busy machine). The level and bot tests play its boss fights under them.
  GTEST_SKIP() << "the whole campaign runs in the plain build only";
#endif
  ScratchFolder scratch;
  const auto save = scratch / "save";
  // The run ends when the offer shows; one that stops short shows the level it stopped at.
  const auto r = runTrevalon("sim --bot --save '" + save.string() +
                                 "' --now 2026-06-01T12:00:00 --seconds 5000 --until active=playAgainPanel",
                             scratch);
  ASSERT_EQ(r.status, 0) << r.err;

  const auto stored = runTrevalon("prefs --save '" + save.string() + "' get gamelevel", scratch);
  ASSERT_EQ(stored.status, 0) << stored.err;
  EXPECT_EQ(stored.out, "49\n") << "every level won and collected";
}

}  // namespace
}  // namespace trevalon
