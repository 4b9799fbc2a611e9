// The bosses' beams and shots: the gun's two shots a cycle, the shot that flies at the hero, the
// four-point outline and the sliding, scrolling beam.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/BossLaser.h"
#include "bosses/Laser4.h"
#include "bosses/LaserBullet.h"
#include "bosses/lightsaber.h"
#include "engine/EngineTestSupport.h"
#include "engine/RigidBody2D.h"

namespace trevalon {
namespace {

using testing::loadTestScene;
using testing::runFrames;

constexpr float kFrame = 1.0f / 35;

int framesFor(double seconds) {
  return static_cast<int>(std::lround(seconds / kFrame));
}

// A shot that is only a named object, so the test can count what the gun made.
GameObject* plainShot(Engine& e) {
  GameObject* shot = e.createObject("Shot");
  shot->setTag("Shot");
  return shot;
}

TEST(BossLaser, FiresTwiceEveryCycleFromThreeAndAHalfSecondsEvenWithoutAHero) {
  Engine engine;
  std::vector<double> shotTimes;
  loadTestScene(engine, [&](Engine& e) {
    GameObject* gun = e.createObject("Gun");
    gun->setPosition({1, 2});
    gun->addComponent<BossLaser>()->laserPrefab = [&shotTimes](Engine& e) {
      shotTimes.push_back(e.clock().time);
      return plainShot(e);
    };
  });
  runFrames(engine, framesFor(3.3));
  EXPECT_TRUE(shotTimes.empty()) << "nothing in the first 3 s";

  runFrames(engine, framesFor(11.7));
  // The second shot of a pair is loaded the frame after the first leaves, and each cycle restarts a
  // frame after 5 s: shots come "about" on time, a frame or two late.
  ASSERT_EQ(shotTimes.size(), 6u);
  const double expected[] = {3.5, 4.0, 8.5, 9.0, 13.5, 14.0};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_GE(shotTimes[i], expected[i]) << "shot " << i;
    EXPECT_LT(shotTimes[i], expected[i] + 0.2) << "shot " << i;
  }
  EXPECT_EQ(engine.findWithTag("Shot")->position(), (Vec3{1, 2, 0}));
  // Each shot is gone 3 s after it came, so a long fight holds no more than a cycle's worth.
  EXPECT_LE(engine.countWithTag("Shot"), 2u);
}

TEST(BossLaser, HiddenWhileAShotLoadsItLoadsAgainOnceShown) {
  Engine engine;
  int shots = 0;
  GameObject* gun = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    gun = e.createObject("Gun");
    gun->addComponent<BossLaser>()->laserPrefab = [&shots](Engine& e) {
      ++shots;
      return plainShot(e);
    };
  });
  runFrames(engine, framesFor(3.2));  // the first shot is loading
  ASSERT_TRUE(gun->getComponent<BossLaser>()->isLaserCreated);
  gun->setActive(false);
  runFrames(engine, framesFor(2));
  gun->setActive(true);
  runFrames(engine, framesFor(5));
  EXPECT_EQ(shots, 2) << "the lost shot's routine does not hold the gun for good";
}

// A dynamic shot without gravity, as the bosses' shot templates are.
GameObject* flyingShot(Engine& e, Vec2 at) {
  GameObject* shot = e.createObject("Laser");
  shot->setTag("SooterLaser");
  shot->setPosition(at);
  shot->addComponent<RigidBody2D>()->setGravityScale(0);
  shot->addComponent<LaserBullet>();
  return shot;
}

TEST(LaserBullet, FliesStraightAtWhereTheHeroWasAndIsGoneThreeSecondsLater) {
  Engine engine;
  GameObject* hero = nullptr;
  Handle<GameObject> shot;
  loadTestScene(engine, [&](Engine& e) {
    hero = e.createObject("Player");
    hero->setTag("Player");
    hero->setPosition({3, 4});
    shot = flyingShot(e, {0, 0});
  });
  runFrames(engine, 1);
  const auto* bullet = shot.get()->getComponent<LaserBullet>();
  EXPECT_NEAR(bullet->moveDirection.x, 7 * 0.6f, 1e-4);
  EXPECT_NEAR(bullet->moveDirection.y, 7 * 0.8f, 1e-4);
  // Facing the hero: atan2(4, 3) turned a quarter round.
  EXPECT_NEAR(shot.get()->rotation(), std::atan2(4.0f, 3.0f) * kRadToDeg + 90, 0.01);

  hero->setPosition({-5, 0});  // the shot does not follow
  runFrames(engine, framesFor(0.5));
  const Vec3 at = shot.get()->position();
  EXPECT_NEAR(at.y / at.x, 4.0f / 3.0f, 0.01);
  EXPECT_NEAR(at.length(), 7 * 0.5f, 0.3);

  runFrames(engine, framesFor(2.6));
  EXPECT_FALSE(shot.present());
}

TEST(LaserBullet, MadeWithoutAHeroStaysWhereItWasMadeForGood) {
  Engine engine;
  Handle<GameObject> shot;
  loadTestScene(engine, [&](Engine& e) { shot = flyingShot(e, {1, 1}); });
  runFrames(engine, framesFor(4));
  ASSERT_TRUE(shot.present());
  EXPECT_EQ(shot.get()->position(), (Vec3{1, 1, 0}));
}

TEST(Laser4, DrawsOneLineThroughTheFourObjectsItFollows) {
  Engine engine;
  std::vector<GameObject*> corners;
  LineRenderer* line = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    GameObject* outline = e.createObject("Outline");
    line = outline->addComponent<LineRenderer>();
    auto* laser = outline->addComponent<Laser4>();
    for (int i = 0; i < 4; ++i) {
      corners.push_back(e.createObject("Corner" + std::to_string(i)));
      corners.back()->setPosition({static_cast<float>(i), 0});
    }
    laser->startPos = {corners[0], corners[2]};
    laser->endPos = {corners[1], corners[3]};
  });
  corners[3]->setPosition({5, -7});
  runFrames(engine, 1);
  ASSERT_EQ(line->positionCount(), 4);
  // Start 0, end 0, start 1, end 1: the corners in the order 0, 1, 2, 3.
  EXPECT_EQ(line->positions[0], (Vec3{0, 0, 0}));
  EXPECT_EQ(line->positions[1], (Vec3{1, 0, 0}));
  EXPECT_EQ(line->positions[2], (Vec3{2, 0, 0}));
  EXPECT_EQ(line->positions[3], (Vec3{5, -7, 0}));
}

// A beam whose near end is at its object's origin and whose far end starts 4 units below it.
struct Beam {
  lightsaber* saber = nullptr;
  GameObject* object = nullptr;
  GameObject* end = nullptr;
  LineRenderer* line = nullptr;
};

Beam buildBeam(Engine& e, int children) {
  Beam b;
  b.object = e.createObject("Beam");
  b.object->setPosition({2, 10});
  b.line = b.object->addComponent<LineRenderer>();
  b.saber = b.object->addComponent<lightsaber>();
  GameObject* start = e.createObject("Start", b.object);
  b.end = e.createObject("End", b.object);
  b.end->setLocalPosition({0, -4, 0});
  for (int i = 2; i < children; ++i) e.createObject("Flame", b.object);
  b.saber->startPos = start;
  b.saber->endPos = b.end;
  return b;
}

TEST(Lightsaber, PulledInItRetractsWithinASecondAndSlidesBackOutWhenSetAgain) {
  Engine engine;
  Beam beam;
  loadTestScene(engine, [&](Engine& e) { beam = buildBeam(e, 3); });
  runFrames(engine, 1);
  EXPECT_TRUE(beam.saber->on);
  EXPECT_EQ(beam.saber->endPosExtendedPos, (Vec3{0, -4, 0}));
  EXPECT_EQ(beam.line->positions[0], (Vec3{2, 10, 0}));
  EXPECT_EQ(beam.line->positions[1], (Vec3{2, 6, 0}));

  beam.saber->on = false;
  runFrames(engine, framesFor(1));
  EXPECT_LT(beam.end->localPosition().length(), 0.04f) << "within about a second it is in";
  EXPECT_NEAR(beam.line->positions[1].y, 10, 0.04f);

  beam.saber->on = true;
  runFrames(engine, framesFor(0.2));
  const float halfway = beam.end->localPosition().y;
  EXPECT_LT(halfway, -1.5f);
  EXPECT_GT(halfway, -3.5f) << "it slides, it does not jump";
  runFrames(engine, framesFor(1.2));
  EXPECT_NEAR(beam.end->localPosition().y, -4, 0.02f);
}

TEST(Lightsaber, ScrollsItsTextureBetweenMinusTenAndZeroOnlyWhenBuiltWithThreeParts) {
  Engine engine;
  Beam flowing, plain;
  loadTestScene(engine, [&](Engine& e) {
    flowing = buildBeam(e, 3);
    plain = buildBeam(e, 2);
  });
  float lowest = 0, highest = -10;
  bool wrapped = false;
  float before = 0;
  for (int i = 0; i < framesFor(12); ++i) {
    engine.frame();
    const float offset = flowing.saber->textureOffset;
    lowest = std::min(lowest, offset);
    highest = std::max(highest, offset);
    wrapped = wrapped || offset > before;
    before = offset;
  }
  EXPECT_GE(lowest, -10.0f);
  EXPECT_LE(highest, 0.0f);
  EXPECT_TRUE(wrapped) << "2 a second goes past -10 within 12 s";
  EXPECT_FLOAT_EQ(flowing.line->textureOffset, flowing.saber->textureOffset);
  EXPECT_EQ(plain.line->textureOffset, 0.0f);
}

}  // namespace
}  // namespace trevalon
