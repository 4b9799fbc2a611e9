// The two knife rings: the layout on the circle, the glowing child knife, turning, and the space key.
// Each test builds a hero with both rings and runs it through the real frame loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"

namespace trevalon {
namespace {

constexpr float kFrame = 1.0f / 35;
constexpr Vec3 kHeroAt{2, -1, 0};

// A knife as the rings expect it: the glow as child 0, shown as the template builds it.
GameObject* buildKnife(Engine& e) {
  GameObject* knife = e.createObject("Knife");
  e.createObject("Glow", knife);
  return knife;
}

// Signed difference a - b in degrees, within (-180, 180].
float angleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Where a knife sits around the hero, in degrees.
float angleAroundHero(const GameObject& knife) {
  const Vec3 d = knife.position() - kHeroAt;
  return std::atan2(d.y, d.x) * kRadToDeg;
}

bool glowing(const Handle<GameObject>& knife) {
  return knife.get()->child(0)->activeSelf();
}

class KeyHost : public FrameHost {
 public:
  RawInput sampleInput(double) override { return raw; }
  float unscaledFrameTime() override { return kFrame; }
  RawInput raw;
};

class KnifeRingTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.setHost(&host); }

  // A hero at kHeroAt with the outer ring as child 1 and the inner ring as child 2; runs the first frame.
  void buildHero(int outerKnives = 6) {
    testing::loadTestScene(engine, [&](Engine& e) {
      GameObject* hero = e.createObject("Player");
      hero->setPosition(kHeroAt);
      e.createObject("PowerRing", hero);
      outer = e.createObject("Knifes", hero)->addComponent<Knifes>();
      outer->knifePrefab = buildKnife;
      outer->numberOfKnife = outerKnives;
      inner = e.createObject("InnerKnifes", hero)->addComponent<InnerKnifeGroup>();
      inner->knifePrefab = buildKnife;
    });
  }

  void pressSpace(bool down) {
    host.raw.held[static_cast<size_t>(Key::Space)] = down;
    engine.frame();
  }

  // Knife i sits at i x 360/n degrees (plus how far the ring turned since), turned by that plus the offset.
  static void expectEvenLayout(const std::vector<Handle<GameObject>>& knives, float turned, float offset) {
    const float n = static_cast<float>(knives.size());
    for (size_t i = 0; i < knives.size(); ++i) {
      const GameObject& knife = *knives[i].get();
      const float at = static_cast<float>(i) * 360 / n + turned;
      SCOPED_TRACE(::testing::Message() << "knife " << i);
      EXPECT_NEAR(distance(knife.position(), kHeroAt), 0.8f, 1e-4f);
      EXPECT_NEAR(angleBetween(angleAroundHero(knife), at), 0, 1e-3f);
      EXPECT_NEAR(angleBetween(knife.rotation(), at + offset), 0, 1e-3f);
    }
  }

  void runSeconds(float seconds) {
    testing::runFrames(engine, static_cast<int>(std::lround(seconds / kFrame)));
  }

  KeyHost host;
  Engine engine;
  Knifes* outer = nullptr;
  InnerKnifeGroup* inner = nullptr;
};

TEST_F(KnifeRingTest, SixKnivesSitEvenlyOnEachRingAndTurnWithIt) {
  engine.setTargetFrameRate(60);
  buildHero();

  EXPECT_EQ(engine.clock().targetFrameRate, 35);
  EXPECT_EQ(Knifes::instance.get(), outer);
  EXPECT_EQ(InnerKnifeGroup::instance.get(), inner);

  // The first frame already turned each ring by 300 x frame time, the inner one the other way.
  const float turned = 300 * kFrame;
  ASSERT_EQ(outer->knifes.size(), 6u);
  expectEvenLayout(outer->knifes, turned, -135);
  ASSERT_EQ(inner->innerknifes.size(), 6u);
  expectEvenLayout(inner->innerknifes, -turned, -90);

  for (const auto& k : outer->knifes) {
    EXPECT_EQ(k.get()->parent(), outer->gameObject());
    EXPECT_FALSE(glowing(k));
    EXPECT_NEAR(k.get()->lossyScale().x, 1, 1e-6f);
  }
  EXPECT_EQ(outer->knife, outer->knifes.back());
  for (const auto& k : inner->innerknifes) {
    EXPECT_EQ(k.get()->parent(), inner->gameObject());
    EXPECT_TRUE(glowing(k));  // left as the template builds it
    EXPECT_NEAR(k.get()->lossyScale().x, 0.7f, 1e-6f);
  }
}

TEST_F(KnifeRingTest, RingsTurnOppositeWaysAtTheirOwnSpeed) {
  buildHero();
  const float outerFrom = outer->gameObject()->rotation();
  const float innerFrom = inner->gameObject()->rotation();
  testing::runFrames(engine, 7);  // 60 degrees at 300 per second
  EXPECT_NEAR(angleBetween(outer->gameObject()->rotation(), outerFrom), 60, 1e-2f);
  EXPECT_NEAR(angleBetween(inner->gameObject()->rotation(), innerFrom), -60, 1e-2f);

  // A power ball raises the speed; the ring picks it up the next frame.
  outer->rotateSpeed += 500;
  const float before = outer->gameObject()->rotation();
  testing::runFrames(engine, 7);
  EXPECT_NEAR(angleBetween(outer->gameObject()->rotation(), before), 160, 1e-2f);
}

TEST_F(KnifeRingTest, ChildKnifeJoinsGlowingAndLargeFor1_3Seconds) {
  buildHero();
  runSeconds(0.5f);  // the ring has turned: the new layout must not depend on that

  Knifes::instance.get()->startRoutine("addNewChildKnife");
  Knifes::instance.get()->refreshKnifeAngles();

  ASSERT_EQ(outer->knifes.size(), 7u);
  expectEvenLayout(outer->knifes, 0, -135);
  EXPECT_EQ(outer->knife, outer->knifes.back());
  EXPECT_TRUE(glowing(outer->knife));
  EXPECT_NEAR(outer->knife.get()->lossyScale().x, 1.5f, 1e-6f);
  EXPECT_EQ(outer->knife.get()->parent(), outer->gameObject());
  EXPECT_FALSE(glowing(outer->knifes[0]));

  testing::runFrames(engine, 45);  // 1.286 s
  EXPECT_TRUE(glowing(outer->knife));
  testing::runFrames(engine, 1);  // 1.314 s
  for (const auto& k : outer->knifes) {
    EXPECT_FALSE(glowing(k));
    EXPECT_EQ(k.get()->localScale(), (Vec3{1, 1, 1}));
  }
  EXPECT_EQ(inner->innerknifes.size(), 6u);
}

TEST_F(KnifeRingTest, FirstChildKnifeRoutineClearsTheGlowOfBoth) {
  buildHero();
  outer->startRoutine("addNewChildKnife");
  testing::runFrames(engine, 35);  // 1 s later
  outer->startRoutine("addNewChildKnife");
  outer->refreshKnifeAngles();
  ASSERT_EQ(outer->knifes.size(), 8u);

  testing::runFrames(engine, 9);  // first routine at 1.257 s
  EXPECT_TRUE(glowing(outer->knifes[6]));
  EXPECT_TRUE(glowing(outer->knifes[7]));
  testing::runFrames(engine, 2);  // first routine past 1.3 s, the second at 0.31 s
  EXPECT_FALSE(glowing(outer->knifes[6]));
  EXPECT_FALSE(glowing(outer->knifes[7]));
  EXPECT_EQ(outer->knifes[7].get()->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(KnifeRingTest, SpaceKeyAddsOnePlainKnifeToTheOuterRingPerPress) {
  buildHero();
  pressSpace(true);
  ASSERT_EQ(outer->knifes.size(), 7u);
  EXPECT_EQ(inner->innerknifes.size(), 6u);
  EXPECT_FALSE(glowing(outer->knife));
  // Laid out at 360/7 steps before this frame's turn.
  const float first = angleAroundHero(*outer->knifes[0].get());
  for (size_t i = 1; i < 7; ++i) {
    EXPECT_NEAR(angleBetween(angleAroundHero(*outer->knifes[i].get()), first + i * 360.0f / 7), 0, 1e-3f);
  }

  pressSpace(true);  // held, not pressed again
  EXPECT_EQ(outer->knifes.size(), 7u);
  pressSpace(false);
  pressSpace(true);
  EXPECT_EQ(outer->knifes.size(), 8u);
}

TEST_F(KnifeRingTest, RingWithNoKnivesStillTurnsAndTakesChildKnives) {
  buildHero(0);
  EXPECT_TRUE(outer->knifes.empty());
  EXPECT_FALSE(outer->knife.present());
  const float from = outer->gameObject()->rotation();
  testing::runFrames(engine, 7);
  EXPECT_NEAR(angleBetween(outer->gameObject()->rotation(), from), 60, 1e-2f);

  outer->startRoutine("addNewChildKnife");
  outer->refreshKnifeAngles();
  ASSERT_EQ(outer->knifes.size(), 1u);
  expectEvenLayout(outer->knifes, 0, -135);
}

}  // namespace
}  // namespace trevalon
