// The Meltor fight on the real level 48: the arrival on its timers, the 30 s cycle of slanted and
// straight beams with the hand beats between them, the jaw, the freeze while the hero is down, the
// death, and a fight left running for half an hour.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bosses/MeltorBoss.h"
#include "content/RealLevelFixture.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/TextMesh.h"

namespace trevalon {
namespace {

class MeltorFight : public testing::RealLevel {
 protected:
  void startFight() {
    start(48);
    fight = MeltorBoss::instance.get();
    ASSERT_NE(fight, nullptr);
  }
  double now() const { return engine.clock().time; }
  // Runs to game time `t`, pressing the boss panel's continue button when it comes up.
  void runTo(double t) {
    while (now() < t - 1e-6) {
      if (shown("BossInfoPanel")) {
        runFor(0.6);  // its set-up, half a second after it shows
        click("BossContinueButton");
      }
      engine.frame();
    }
  }
  // The hero meets nothing, so the fight runs on whatever it does.
  void untouchable(bool on = true) { hero->gameObject()->getComponent<CircleCollider2D>()->setEnabled(!on); }
  // One of Meltor's imps walks into the hero.
  void killByTheArmy() {
    untouchable(false);
    const Handle<GameObject> imp = enemyAtHero();
    imp.get()->setTag("MeltorArmy");
    runFrames(2);
    engine.destroy(imp.get());  // unless the fight's end took it already
  }
  bool animating(const Handle<GameObject>& o) const {
    const auto* a = o.get() ? o.get()->getComponent<Animator>() : nullptr;
    return a && a->enabled();
  }
  bool active(const Handle<GameObject>& o) const { return o.get() && o.get()->activeInHierarchy(); }

  MeltorBoss* fight = nullptr;
};

TEST_F(MeltorFight, HandsLandOneSecondApartThenTheHeadAndTwoSecondsLaterItsPanel) {
  startFight();
  GameObject* left = fight->leftHand.get();
  GameObject* right = fight->rightHand.get();
  runTo(1.95);
  EXPECT_GT(left->position().y, 16.0f) << "the hands wait above the view";
  runTo(2.05);
  EXPECT_EQ(left->position(), (Vec3{-1.84f, 13.34f, 0}));
  const GameObject* puff = engine.find("MeltorCloud");
  ASSERT_NE(puff, nullptr);
  EXPECT_NEAR(puff->position().y, 13.34f - 1.6f, 1e-4);
  EXPECT_GT(right->position().y, 16.0f);
  runTo(3.05);
  EXPECT_EQ(right->position(), (Vec3{1.84f, 13.34f, 0}));
  EXPECT_FALSE(animating(fight->head));
  runTo(4.05);
  EXPECT_TRUE(animating(fight->head));
  runTo(5.95);
  EXPECT_FALSE(shown("BossInfoPanel"));
  engine.frame();
  engine.frame();
  EXPECT_TRUE(shown("BossInfoPanel")) << "6 s after the fight started";
}

// Every frame for two cycles: when each beam, warning line and hand beat was on.
TEST_F(MeltorFight, TwoCyclesOfThirtySecondsWithHandBeatsBetweenTheBeams) {
  startFight();
  untouchable();
  using Spans = std::vector<std::pair<double, double>>;
  std::map<std::string, Spans> on;
  std::map<std::string, bool> was;
  const std::vector<std::pair<std::string, const Handle<GameObject>*>> watched = {
      {"slanted warning", &fight->laserRendererLeft},
      {"slanted beams", &fight->fireGunLeft},
      {"straight warning", &fight->laserRendererStraight},
      {"straight beam", &fight->fireGunStraight}};
  while (now() < 66) {
    runTo(now() + 1.0 / 35);
    auto note = [&](const std::string& what, bool is) {
      if (is && !was[what]) on[what].push_back({now(), 0});
      if (!is && was[what]) on[what].back().second = now();
      was[what] = is;
    };
    for (const auto& [what, part] : watched) note(what, active(*part));
    note("left hand", animating(fight->leftHand));
    note("right hand", animating(fight->rightHand));
    note("mouth open", !fight->jawPos);
    EXPECT_EQ(active(fight->fireGunLeft), active(fight->fireGunRight));
    EXPECT_EQ(active(fight->laserRendererLeft), active(fight->laserRendererRight));
  }
  const std::map<std::string, Spans> expected = {
      {"slanted warning", {{7, 9}, {37, 39}}},
      {"slanted beams", {{9, 13}, {39, 43}}},  // 4 s each
      {"straight warning", {{20, 22}, {50, 52}}},
      {"straight beam", {{22, 31}, {52, 61}}},  // 9 s each
      // None before the first slanted phase; every later one starts with a beat.
      {"left hand",
       {{14, 15},
        {16, 17},
        {26, 27},
        {28, 29},
        {34, 35},
        {36, 37},
        {44, 45},
        {46, 47},
        {56, 57},
        {58, 59},
        {64, 65}}},
      {"right hand", {{15, 16}, {27, 28}, {35, 36}, {45, 46}, {57, 58}, {65, 66}}},
      {"mouth open", {{7, 14}, {20, 31}, {37, 44}, {50, 61}}},
  };
  for (const auto& [what, spans] : expected) {
    ASSERT_EQ(on[what].size(), spans.size()) << what;
    for (size_t i = 0; i < spans.size(); ++i) {
      // Every step is counted from the game start; the routines run a frame late at most.
      EXPECT_NEAR(on[what][i].first, spans[i].first, 0.1) << what << " #" << i;
      if (on[what][i].second > 0) {
        EXPECT_NEAR(on[what][i].second, spans[i].second, 0.1) << what << " #" << i;
      }
    }
  }
}

TEST_F(MeltorFight, TheJawHangsBelowTheHeadLowerWithTheMouthOpen) {
  startFight();
  untouchable();
  GameObject* head = fight->head.get();
  GameObject* jaw = fight->jaw.get();
  ASSERT_EQ(jaw, childAt(head, {0, 1}));
  runTo(6.5);
  EXPECT_EQ(jaw->position(), head->position() - (Vec3{0, 1.65f, 10}));
  runTo(10);
  EXPECT_EQ(jaw->position(), head->position() - (Vec3{0, 2, 10}));
}

TEST_F(MeltorFight, TheProgressBarGoesOnceItIsFull) {
  startFight();
  untouchable();
  GameObject* bar = fight->monsterSlider.get();
  ASSERT_NE(bar, nullptr);
  runTo(40);
  EXPECT_TRUE(bar->activeSelf());
  ASSERT_TRUE(runUntil([&] { return fight->slider.get()->value() == 100; }, 40));
  engine.frame();
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(MeltorFight, TheHeroDownStopsTheFightsBeamsAndHandsAndTheCountdownLetsThemGoOn) {
  startFight();
  untouchable();
  runTo(23);
  ASSERT_TRUE(active(fight->fireGunStraight));
  killByTheArmy();
  untouchable();  // no second death meanwhile
  EXPECT_TRUE(hero->makeMeltorLevelFreeze);
  EXPECT_FALSE(fight->enabled());
  EXPECT_FALSE(active(fight->fireGunStraight));
  EXPECT_FALSE(shown("MeltorGlow"));
  ASSERT_TRUE(runUntil([&] { return shown("RevivePanel"); }, 1));
  runFrames(2);
  EXPECT_TRUE(fight->enabled()) << "the countdown's release pass";
  // The cycle ran on meanwhile: the hand beat of 26 s comes on time.
  runTo(26.1);
  EXPECT_TRUE(animating(fight->leftHand));
}

// A hero that is down loses its knives, and with them anything they run: the boss's death goes on
// all the same and the level is won.
TEST_F(MeltorFight, ItsDeathClearsTheFieldAndTheBossGoesTwoSecondsLaterEvenIfTheHeroFalls) {
  startFight();
  untouchable();
  runTo(6.9);
  ASSERT_TRUE(untilTheEntryWalkIsOver());
  GameObject* head = fight->head.get();
  childAt(head, {0, 0})->getComponent<TextMesh>()->setText("1");
  // Under the head's right cheek, inside the knives' reach and clear of the beams.
  hero->gameObject()->setPosition({1.2f, 11, 0});
  ASSERT_TRUE(runUntil([&] { return engine.prefs().getInt("isMeltorDead") == 0; }, 2));
  const double died = now();
  engine.frame();
  EXPECT_FALSE(shown("MeltorScript"));
  EXPECT_EQ(engine.countWithTag("MeltorLineRenderer"), 0u);
  EXPECT_EQ(engine.countWithTag("MeltorArmy"), 0u);
  EXPECT_FALSE(head->getComponent<CapsuleCollider2D>()->enabled());
  killByTheArmy();
  ASSERT_TRUE(hero->isPlayerDead);
  runTo(died + 1.9);
  EXPECT_TRUE(fight->head.present());
  runTo(died + 2.1);
  EXPECT_FALSE(fight->head.present());
  EXPECT_FALSE(fight->leftHand.present());
  EXPECT_FALSE(fight->rightHand.present());
  EXPECT_EQ(soundCount("enemydeath"), 1u);
}

// Nothing the cycle makes piles up: the glow is made once, the puffs and the army's bodies go.
TEST_F(MeltorFight, HoldsNoMoreObjectsAfterHalfAnHourThanAtItsSecondMinute) {
  startFight();
  untouchable();
  press();
  runTo(120);
  const size_t atTwoMinutes = engine.objectCount();
  runTo(1800);
  EXPECT_LE(engine.objectCount(), atTwoMinutes);
  EXPECT_TRUE(fight->head.present()) << "the fight still runs";
}

}  // namespace
}  // namespace trevalon
