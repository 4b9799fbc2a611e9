// The Volca boss on its real level: it arrives and is set up on its timers, stands and turns a full
// circle while its beams sweep, patrols between volleys, stops its volleys for good once a frame has
// passed without the hero, and the hero's death stops it until the revive countdown starts it again.
// Its beams on their own: drawn in at the start, out while on, and flipped by the space key.

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/SpawnVolcaBoss.h"
#include "bosses/VolcaMovement.h"
#include "bosses/lightsaberVolca.h"
#include "content/RealLevelFixture.h"
#include "effects/DropShadow.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/EngineTestSupport.h"
#include "engine/TextMesh.h"

namespace trevalon {
namespace {

using testing::loadTestScene;
using testing::runFrames;

class VolcaLevel : public testing::RealLevel {
 protected:
  // The hero waits in a corner, out of the army's way and of the beams' reach, and nothing touches it
  // unless a test says so.
  void SetUp() override {
    start(42, {{"ads.loadDelay", "0.2"}, {"ads.length", "1"}});
    runFor(0.5);
    hero->gameObject()->setPosition({-2.6f, -4.3f, 0});
    heroBody()->setEnabled(false);
  }
  CircleCollider2D* heroBody() { return hero->gameObject()->getComponent<CircleCollider2D>(); }
  GameObject* boss() const { return engine.findWithTag("VolcaBoss"); }
  VolcaMovement* move() const { return boss()->getComponent<VolcaMovement>(); }
  double now() const { return engine.clock().time; }
  // Frames until game time `t`; the boss info panel, when it comes, is closed as a player would.
  void runUntilTime(double t) {
    while (now() < t) {
      engine.frame();
      if (engine.clock().timeScale < 1 && engine.find("BossContinueButton")) click("BossContinueButton");
    }
  }
  std::vector<PolygonCollider2D*> beamColliders() const {
    std::vector<PolygonCollider2D*> found;
    for (GameObject* beam : boss()->child(1)->children())
      found.push_back(beam->getComponent<PolygonCollider2D>());
    return found;
  }
  // How far each beam's far end stands from its near end, outer beams and their cores alike.
  std::vector<float> beamLengths() const {
    std::vector<float> lengths;
    for (GameObject* beam : boss()->child(1)->children())
      for (GameObject* part : {beam, beam->child(0)}) {
        auto* saber = part->getComponent<lightsaberVolca>();
        lengths.push_back(distance(saber->startPos.get()->position(), saber->endPos.get()->position()));
      }
    return lengths;
  }
};

TEST_F(VolcaLevel, ArrivesIsSetUpIntroducedAndSetPatrollingOnItsTimers) {
  runUntilTime(1.45);
  EXPECT_EQ(boss(), nullptr);
  runUntilTime(1.55);
  ASSERT_NE(boss(), nullptr) << "made at 1.5 s";
  EXPECT_EQ(boss()->parent(), nullptr);
  EXPECT_TRUE(boss()->getComponent<Animator>()->enabled()) << "its entry plays";
  EXPECT_FALSE(boss()->getComponent<DropShadow>()->enabled());
  EXPECT_FALSE(move()->enabled());

  runUntilTime(2.55);
  EXPECT_FALSE(boss()->getComponent<Animator>()->enabled()) << "set up at 2.5 s";
  EXPECT_TRUE(boss()->getComponent<DropShadow>()->enabled());
  EXPECT_EQ(boss()->child(0)->getComponent<TextMesh>()->text(), "15K");
  ASSERT_NE(boss()->parent(), nullptr);
  EXPECT_EQ(boss()->parent()->getComponent<SpawnVolcaBoss>(), SpawnVolcaBoss::instance.get());
  for (float length : beamLengths()) EXPECT_LT(length, 0.05f) << "its beams, made out, are drawn in by now";
  EXPECT_NE(boss()->findChild("Shadow"), nullptr);

  runUntilTime(3.95);
  EXPECT_FALSE(shown("BossInfoPanel"));
  runUntilTime(4.05);
  EXPECT_TRUE(shown("BossInfoPanel")) << "introduced at 4 s";
  runUntilTime(4.95);
  EXPECT_FALSE(move()->enabled());
  runUntilTime(5.05);
  EXPECT_TRUE(move()->enabled()) << "patrolling from 5 s";
}

TEST_F(VolcaLevel, StandsAndTurnsAFullCircleWhileItFiresAndPatrolsInBetween) {
  runUntilTime(
      9.65);  // the first volley fires from 9.5 s to 15.5 s; the frame after it starts, the boss stops
  ASSERT_TRUE(move()->isRotate);
  const Vec3 standing = boss()->position();
  float turned = 0;
  runUntilTime(10.6);
  for (float length : beamLengths()) EXPECT_GT(length, 2.7f) << "out a second into the volley";
  for (PolygonCollider2D* collider : beamColliders()) EXPECT_TRUE(collider->enabled());
  while (now() < 15.4) {
    const float before = boss()->rotation();
    engine.frame();
    EXPECT_EQ(boss()->position(), standing) << "it does not advance along its path while it fires";
    const float step = std::fmod(boss()->rotation() - before + 720.0f, 360.0f);
    EXPECT_NEAR(step, 60.0f / 35, 0.05f);
    turned += step;
  }
  EXPECT_NEAR(turned, 60 * 4.8f, 2);

  runUntilTime(16.6);
  EXPECT_FALSE(move()->isRotate);
  for (PolygonCollider2D* collider : beamColliders()) EXPECT_FALSE(collider->enabled());
  for (float length : beamLengths()) EXPECT_LT(length, 0.1f) << "in again a second after the volley";
  const Vec3 before = boss()->position();
  runUntilTime(18);
  EXPECT_GT(distance(before, boss()->position()), 0.5f) << "back on its patrol";
}

TEST_F(VolcaLevel, AFrameWithoutTheHeroEndsItsVolleysForGood) {
  runUntilTime(6);
  hero->gameObject()->setActive(false);
  runFrames(1);
  hero->gameObject()->setActive(true);
  EXPECT_FALSE(move()->isInvoking("CreateLaser"));
  bool fired = false;
  while (now() < 35) {
    engine.frame();
    fired = fired || move()->isRotate || engine.findWithTag("AttackWarning");
  }
  EXPECT_FALSE(fired) << "no volley after the hero came back";
}

TEST_F(VolcaLevel, TheHerosDeathStopsItAndTheReviveCountdownStartsItAgain) {
  runUntilTime(10);
  ASSERT_TRUE(move()->isRotate);
  GameObject* killer = engine.createObject("Beam");
  killer->setTag("VolcaLaser");
  killer->setPosition(hero->gameObject()->position());
  killer->addComponent<CircleCollider2D>()->setIsTrigger(true);
  heroBody()->setEnabled(true);
  runFrames(2);
  ASSERT_TRUE(hero->isPlayerDead);
  engine.destroy(killer);
  EXPECT_FALSE(move()->enabled());
  EXPECT_FALSE(boss()->getComponent<Animator>()->enabled());
  EXPECT_FALSE(boss()->child(1)->activeSelf()) << "the beams and their colliders are hidden";
  const float facing = boss()->rotation();
  runFrames(5);
  EXPECT_EQ(boss()->rotation(), facing) << "it stops turning";

  ASSERT_TRUE(runUntil([&] { return shown("RevivePanel"); }, 1));
  runFrames(1);
  EXPECT_TRUE(move()->enabled());
  EXPECT_TRUE(boss()->getComponent<Animator>()->enabled());
  const double released = engine.clock().unscaledTime;
  runFor(0.2);
  click("ReviveButton");
  // The beams come back 5 s after the hero's release began, while the hero is still in play.
  ASSERT_TRUE(runUntil([&] { return boss()->child(1)->activeSelf(); }, 8));
  EXPECT_NEAR(engine.clock().unscaledTime - released, 5, 0.1);
  EXPECT_FALSE(hero->isPlayerDead);
}

// --- a beam on its own -----------------------------------------------------------------------------

TEST(LightsaberVolca, StartsInComesOutWhenOnAndTheSpaceKeyFlipsIt) {
  testing::TestFinger keys;
  Engine engine;
  engine.setHost(&keys);
  lightsaberVolca* saber = nullptr;
  GameObject* end = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    GameObject* beam = e.createObject("Beam");
    beam->addComponent<LineRenderer>();
    saber = beam->addComponent<lightsaberVolca>();
    saber->startPos = e.createObject("From", beam);
    end = e.createObject("To", beam);
    end->setLocalPosition({3, 0, 0});
    saber->endPos = end;
  });
  runFrames(engine, 1);
  EXPECT_FALSE(saber->on);
  EXPECT_EQ(saber->endPosExtendedPos, (Vec3{3, 0, 0}));
  runFrames(engine, 35);
  EXPECT_LT(end->localPosition().length(), 0.03f) << "drawn in within about a second";

  keys.raw.held[static_cast<size_t>(Key::Space)] = true;
  runFrames(engine, 1);
  keys.raw.held[static_cast<size_t>(Key::Space)] = false;
  EXPECT_TRUE(saber->on);
  runFrames(engine, 35);
  EXPECT_NEAR(end->localPosition().x, 3, 0.03f);
  saber->startLaser(0);
  EXPECT_FALSE(saber->on);
}

}  // namespace
}  // namespace trevalon
