// Sooter's fists on the real level 12 are his guns: they fire while he is in, stop with him while
// the hero is down and fire again once the revive countdown lets the fight go on.

#include <gtest/gtest.h>

#include "bosses/BossLaser.h"
#include "content/RealLevelFixture.h"
#include "engine/Collider2D.h"
#include "level/ShowFinalGate.h"
#include "waves/SpawnBossArmy.h"

namespace trevalon {
namespace {

class SooterGuns : public testing::RealLevel {
 protected:
  void bringSooterIn() {
    start(12);
    ASSERT_TRUE(untilTheEntryWalkIsOver());
    ShowFinalGate::instance.get()->slider.get()->setValue(100);
    ASSERT_TRUE(runUntil([&] { return shown("SooterBoss"); }, 1));
    sooter = engine.find("SooterBoss");
  }
  bool firing() const { return engine.countWithTag("SooterLaser") > 0; }
  // Frames until `done`, for at most `seconds` of game time, pressing the boss panel's continue
  // button when it comes up with Sooter.
  template <class F>
  bool playUntil(F done, double seconds) {
    const double until = engine.clock().time + seconds;
    while (engine.clock().time < until) {
      if (done()) return true;
      if (shown("BossInfoPanel")) {
        runFor(0.6);
        click("BossContinueButton");
      }
      engine.frame();
    }
    return done();
  }
  GameObject* sooter = nullptr;
};

TEST_F(SooterGuns, StopWhileTheHeroIsDownAndFireAgainOnceTheCountdownRuns) {
  bringSooterIn();
  for (int fist : {1, 2}) {
    GameObject* gun = sooter->child(fist);
    EXPECT_EQ(gun->tag(), "Bullet");
    EXPECT_NE(gun->getComponent<BossLaser>(), nullptr);
  }
  ASSERT_TRUE(playUntil([&] { return firing(); }, 4));
  GameObject* shot = engine.findWithTag("SooterLaser");
  EXPECT_EQ(shot->position().y, sooter->child(1)->position().y) << "from a fist";

  // A shot reaches the hero.
  GameObject* killer = enemyAtHero();
  killer->setTag("SooterLaser");
  runFrames(2);
  engine.destroy(killer);
  hero->gameObject()->getComponent<CircleCollider2D>()->setEnabled(false);  // no second death
  engine.frame();
  EXPECT_TRUE(hero->makeSooterLevelFreeze);
  EXPECT_FALSE(sooter->child(1)->activeSelf());
  EXPECT_FALSE(sooter->child(2)->activeSelf());
  EXPECT_FALSE(engine.findWithTag("EnemyCreatePoint")->getComponent<SpawnBossArmy>()->enabled());

  ASSERT_TRUE(runUntil([&] { return shown("RevivePanel"); }, 1));
  runFrames(2);
  EXPECT_TRUE(sooter->child(1)->activeSelf());
  EXPECT_TRUE(engine.findWithTag("EnemyCreatePoint")->getComponent<SpawnBossArmy>()->enabled());
  const auto shotsMade = [&] {
    size_t n = 0;
    for (const auto& e : events("create")) n += e.value("name", "") == "SooterLaser" ? 1 : 0;
    return n;
  };
  const size_t before = shotsMade();
  EXPECT_TRUE(playUntil([&] { return shotsMade() > before; }, 5)) << "the guns fire on behind the countdown";
}

}  // namespace
}  // namespace trevalon
