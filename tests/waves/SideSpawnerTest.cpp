// The special spawners beside the wave spawner: knife enemies, random movers, the power enemy, the
// Goled markers, the sand monster and the bonus-enemy trigger.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/ui/Slider.h"
#include "home/HomeUIManager.h"
#include "level/ShowFinalGate.h"
#include "level/player.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/DestroyBonusEnemy.h"
#include "waves/GoledArmySpawn.h"
#include "waves/SpawnPowerEnemy.h"
#include "waves/SpawnSandMonster.h"
#include "waves/SwapnKnifeEnemy.h"

namespace trevalon {
namespace {

// An enemy template: its sprite on the root, its health text on the first child.
Template enemyTemplate(std::string sprite, std::string tag = "Untagged") {
  // The spawner runs this later, once per enemy, so the strings are captured by value. Each run
  // makes a new object.
  return [sprite, tag](Engine& e) {
    GameObject* o = e.createObject("EnemyTemplate");
    o->setTag(tag);
    o->addComponent<SpriteRenderer>(sprite);
    // Must stay the first child: `healthText` reads the health from child 0, as do the checks on
    // the text's drawing order.
    e.createObject("Health", o)->addComponent<TextMesh>();
    return o;
  };
}

std::string healthText(const GameObject& enemy) {
  return enemy.child(0)->getComponent<TextMesh>()->text();
}

// A scene with the hero object, the hero singleton (on an inactive object, so that only its fields
// take part) and the carried home manager.
class SpecialSpawnerTest : public ::testing::Test {
 protected:
  // The static keeps a share of the manager, so the destructor resets it; otherwise the next test
  // would start with this one's totals. Tests that need totals set them on `home` before `build`.
  SpecialSpawnerTest() { HomeUIManager::instance = home; }
  ~SpecialSpawnerTest() override { HomeUIManager::instance.reset(); }

  // Registers and loads scene 1, then runs one frame, so on return the objects exist, the pointers
  // are set and what a spawner makes at once is already there. Anything it must find at its start
  // has to be set in `content` or before this call.
  void build(std::function<void(Engine&)> content) {
    engine.scenes().add({1, "Spawners", [this, content](Engine& e) {
                           hero = e.createObject("Player");
                           hero->setTag("Player");
                           GameObject* singletons = e.createObject("Singletons");
                           singletons->setActive(false);
                           heroState = singletons->addComponent<player>();
                           // The drawing order that the next enemy gets; the knife test follows it
                           // from 10 to 13.
                           heroState->sortinglayer = 10;
                           player::instance = heroState;
                           bossInfoPanel = e.createObject("BossInfoPanel");
                           bossInfoPanel->setActive(false);
                           heroState->bossInfoPanel = bossInfoPanel;
                           content(e);
                         }});
    engine.loadScene(1);
    engine.frame();
  }
  // Runs on game time and stops on the first frame at or past the target, so it may overshoot by
  // part of a frame. The 1e-6 keeps rounding from adding a whole frame. The loop ends only if the
  // clock advances, so a scene that stopped game time would hang here.
  void runFor(double seconds) {
    double until = engine.clock().time + seconds;
    while (engine.clock().time < until - 1e-6) engine.frame();
  }
  std::vector<GameObject*> named(const std::string& name) const { return engine.findAllNamed(name); }

  Engine engine;
  std::shared_ptr<HomeUIManager> home = std::make_shared<HomeUIManager>();
  GameObject* hero = nullptr;
  player* heroState = nullptr;
  GameObject* bossInfoPanel = nullptr;
};

// With a timer of 2 s, an interval of 1 s and three enemies, the knives are due at 2, 3 and 4 s
// after the start.
TEST_F(SpecialSpawnerTest, KnifeSpawnerWaitsItsTimerThenSendsOnePerIntervalDrawnAboveTheLast) {
  SwapnKnifeEnemy* spawner = nullptr;
  GameObject* point = nullptr;
  build([&](Engine& e) {
    point = e.createObject("KnifePoint");
    point->setPosition({2, 3});
    spawner = point->addComponent<SwapnKnifeEnemy>();
    spawner->EnamyPrefab = enemyTemplate("Skull");
    spawner->enemyImage = {"Skull"};
    spawner->enemyColorImage = {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7"};
    // The upper end is exclusive, so this range always gives 5.
    spawner->randomHardness = {5, 6};
    spawner->numberOfEnemy = 3;
    spawner->timeCounter = 2;
    spawner->coroutingTime = 1;
  });
  const double started = engine.clock().time;
  std::vector<double> createdAt;
  // Runs past the last due time of 4 s, so that a fourth knife would show up in the count.
  while (engine.clock().time < 6) {
    engine.frame();
    // Notes the time of the first frame on which one more knife is found, which can be up to a
    // frame later than its due time.
    if (named("KnifeEnemy").size() > createdAt.size()) createdAt.push_back(engine.clock().time);
  }
  ASSERT_EQ(createdAt.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Never early and at most one frame late: the second knife, for example, must come between 3
    // and 3.029 s.
    EXPECT_GE(createdAt[i] - started, 2 + i - 1e-6);
    EXPECT_LE(createdAt[i] - started, 2 + i + 1.0 / 35 + 1e-6);
  }
  EXPECT_EQ(spawner->numberOfEnemy, 0);
  EXPECT_EQ(SwapnKnifeEnemy::instance.get(), spawner);

  // Relies on the search returning the knives in the order they were made, since the drawing order
  // is checked by index.
  std::vector<GameObject*> knives = named("KnifeEnemy");
  for (int i = 0; i < 3; ++i) {
    GameObject& knife = *knives[i];
    EXPECT_EQ(knife.parent(), point);
    EXPECT_EQ(knife.position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(healthText(knife), "5");
    // Below 10 every threshold but the first is 0: band 0, yet "Skull" is never recoloured.
    EXPECT_EQ(knife.getComponent<SpriteRenderer>()->sprite(), "Skull");
    // Sprite and health text share one order, so a later knife covers both the body and the number
    // of an earlier one.
    EXPECT_EQ(knife.getComponent<SpriteRenderer>()->sortingOrder, 10 + i);
    EXPECT_EQ(knife.child(0)->getComponent<TextMesh>()->sortingOrder, 10 + i);
  }
  // Each knife takes the current value and then raises it by one: 10, 11 and 12 are used and 13 is
  // left for the next enemy.
  EXPECT_EQ(heroState->sortinglayer, 13);
  // The first threshold is the upper end of `randomHardness`. A health of 5 is above the second
  // one, 0, and so falls in band 0.
  EXPECT_EQ(spawner->colorRange, (std::array<int, 4>{6, 0, 0, 0}));
}

// A turn that comes while the hero is down is skipped without using up an enemy, and the spawner
// keeps its rhythm: the next knife comes at the 3 s turn, not at the moment he returns.
TEST_F(SpecialSpawnerTest, KnifeSpawnerHoldsItsCountWhileTheHeroIsDown) {
  SwapnKnifeEnemy* spawner = nullptr;
  build([&](Engine& e) {
    spawner = e.createObject("KnifePoint")->addComponent<SwapnKnifeEnemy>();
    spawner->EnamyPrefab = enemyTemplate("MaskEnemy");
    spawner->randomHardness = {5, 6};
    spawner->numberOfEnemy = 2;
    spawner->timeCounter = 1;
    spawner->coroutingTime = 1;
  });
  hero->setActive(false);
  runFor(2.5);  // the turns at 1 s and 2 s pass over
  EXPECT_TRUE(named("KnifeEnemy").empty());
  EXPECT_EQ(spawner->numberOfEnemy, 2);
  hero->setActive(true);
  // Ends shortly before 3 s, to show that the hero's return alone sends nothing.
  runFor(0.45);
  EXPECT_TRUE(named("KnifeEnemy").empty());
  runFor(0.1);  // the next turn, at 3 s
  EXPECT_EQ(named("KnifeEnemy").size(), 1u);
  // Covers the turn at 4 s, which uses up the count, and the one at 5 s, which must add nothing.
  runFor(2);
  EXPECT_EQ(named("KnifeEnemy").size(), 2u);
  EXPECT_EQ(spawner->numberOfEnemy, 0);
}

TEST_F(SpecialSpawnerTest, RandomMoversCountDownTheCarriedTotalsAndShowTheirBand) {
  // Set before `build`, because the spawner makes its first enemy within the frame that `build`
  // runs.
  home->numOFRandomMoveEnemy = 12;
  home->totalEnemy = 20;
  CretaeRandomMoveEnemy* spawner = nullptr;
  GameObject* point = nullptr;
  build([&](Engine& e) {
    point = e.createObject("RandomPoint");
    point->setPosition({-1, 4});
    spawner = point->addComponent<CretaeRandomMoveEnemy>();
    spawner->enemyPrefeb = enemyTemplate("Plain", "RandomMoveEnemy");
    spawner->enemyImage = {"MaskEnemy", "Pakya"};
    // Four colours for each entry of `enemyImage`, in the same order, so the sprite is at 4 x
    // image + band: a Pakya in band 1 gets index 5, "Pakya1".
    spawner->enemyColorImage = {"Mask0", "Mask1", "Mask2", "Mask3", "Pakya0", "Pakya1", "Pakya2", "Pakya3"};
    spawner->randomHardness = {20, 100};
  });
  EXPECT_EQ(engine.countWithTag("RandomMoveEnemy"), 1u);  // the first at once
  runFor(12 * 1.5);
  EXPECT_EQ(home->numOFRandomMoveEnemy, 0);
  // Every spawn takes one from both totals, so the twelve leave 20 - 12 = 8 for the other enemies.
  EXPECT_EQ(home->totalEnemy, 8);
  EXPECT_EQ(spawner->index_, 12);
  // The upper end, 100, and then three quarters, a half and a quarter of it.
  EXPECT_EQ(spawner->colorRange, (std::array<int, 4>{100, 75, 50, 25}));

  std::vector<GameObject*> movers = engine.findAllWithTag("RandomMoveEnemy");
  ASSERT_EQ(movers.size(), 12u);
  EXPECT_EQ(spawner->enemy.get(), movers.back());
  int pakyas = 0;
  for (GameObject* mover : movers) {
    const std::string& name = mover->name();
    // The enemy is named after the image drawn for it, so neither the template's own name nor its
    // "Plain" sprite may be left.
    ASSERT_TRUE(name == "MaskEnemy" || name == "Pakya") << name;
    pakyas += name == "Pakya";
    int health = std::stoi(healthText(*mover));
    ASSERT_GE(health, 20);
    ASSERT_LT(health, 100);
    // The comparisons are strict, so a value on a threshold falls in the weaker band: 76 is band
    // 0, 75 band 1 and 25 band 3.
    int band = health > 75 ? 0 : health > 50 ? 1 : health > 25 ? 2 : 3;
    EXPECT_EQ(mover->getComponent<SpriteRenderer>()->sprite(),
              (name == "Pakya" ? "Pakya" : "Mask") + std::to_string(band))
        << health;
    EXPECT_EQ(mover->parent(), point);
    EXPECT_EQ(mover->position(), (Vec3{-1, 4, 1}));
  }
  // Both images must turn up among the twelve; 0 or 12 would mean that the choice is stuck on one.
  EXPECT_GT(pakyas, 0);
  EXPECT_LT(pakyas, 12);
}

// The enemy comes with the marker's first enabling, not with the scene, and switching the marker
// off and on again makes no second one.
TEST_F(SpecialSpawnerTest, GoledMarkerMakesOneEnemyInFullDigitsWhenFirstEnabled) {
  GoledArmySpawn* marker = nullptr;
  GameObject* markerObject = nullptr;
  build([&](Engine& e) {
    markerObject = e.createObject("Marker");
    markerObject->setPosition({3, -2});
    marker = markerObject->addComponent<GoledArmySpawn>();
    marker->ArmyPrefeb = enemyTemplate("Goled", "GoledArmy");
    marker->randomHardness = {1000, 1001};
    marker->setEnabled(false);
  });
  runFor(1);
  EXPECT_EQ(engine.countWithTag("GoledArmy"), 0u);
  marker->setEnabled(true);
  runFor(0.5);
  marker->setEnabled(false);
  marker->setEnabled(true);
  runFor(0.5);
  std::vector<GameObject*> goleds = engine.findAllWithTag("GoledArmy");
  ASSERT_EQ(goleds.size(), 1u);
  // Written out in full, where the power enemy below shows the same 1000 as "1K".
  EXPECT_EQ(healthText(*goleds[0]), "1000");
  EXPECT_EQ(goleds[0]->parent(), markerObject);
  EXPECT_EQ(goleds[0]->position(), (Vec3{3, -2, 0}));
  EXPECT_EQ(GoledArmySpawn::instance.get(), marker);
}

class PowerEnemyTest : public SpecialSpawnerTest {
 protected:
  // Called by each test rather than by the fixture's constructor, so the 2 s wait begins when the
  // test is ready to measure it.
  void buildSpawner() {
    build([&](Engine& e) {
      point = e.createObject("PowerPoint");
      point->setPosition({4, 5});
      auto* spawner = point->addComponent<SpawnPowerEnemy>();
      spawner->waitTime = 2;
      spawner->powerEnemyPrefab = enemyTemplate("Power", "PowerEnemy");
      spawner->randomHardness = {1000, 1001};
    });
  }
  GameObject* point = nullptr;
};

TEST_F(PowerEnemyTest, AppearsOneSecondAfterItsWaitWithAbbreviatedHealth) {
  buildSpawner();
  // The enemy is due at 2 + 1 = 3 s; the two checks stand just before and just after that.
  runFor(2.95);
  EXPECT_EQ(engine.find("PowerEnemy"), nullptr);
  runFor(0.15);
  GameObject* power = engine.find("PowerEnemy");
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(healthText(*power), "1K");
  EXPECT_EQ(power->position(), (Vec3{4, 5, 1}));
  EXPECT_EQ(power->parent(), point);
  EXPECT_EQ(power->tag(), "PowerEnemy");
  runFor(10);
  EXPECT_EQ(named("PowerEnemy").size(), 1u);
}

// The hero is down from 2.5 to 3.5 s, across the moment at 3 s. Unlike the knife spawner this one
// has a single turn and does not try again, so ten more seconds bring nothing.
TEST_F(PowerEnemyTest, IsLostForTheLevelWhenTheHeroIsDownAtItsMoment) {
  buildSpawner();
  runFor(2.5);
  hero->setActive(false);
  runFor(1);
  hero->setActive(true);
  runFor(10);
  EXPECT_EQ(engine.find("PowerEnemy"), nullptr);
}

TEST_F(SpecialSpawnerTest, SandMonsterArrivesOnceWhenTheBarIsFullAndItsPanelFollows) {
  // Registered before the scene is built, as the spawner is given no template of its own and gets
  // the monster by this name.
  engine.resources().addTemplate("SandMonsterReal", enemyTemplate("Sand", "SandMonster"));
  ui::Slider* bar = nullptr;
  GameObject* monsterPoint = nullptr;
  build([&](Engine& e) {
    GameObject* gate = e.createObject("FinalGate");
    gate->setActive(false);
    auto* finalGate = gate->addComponent<ShowFinalGate>();
    bar = e.createObject("Monster Slider")->addComponent<ui::Slider>();
    finalGate->slider = bar;
    ShowFinalGate::instance = finalGate;
    monsterPoint = e.createObject("Monster");
    monsterPoint->setPosition({5, 5});
    monsterPoint->addComponent<SpawnSandMonster>()->bossHardness = 2500;
  });
  engine.prefs().setInt("isSandMonsterDead", 1);  // the monster's kill is still to come
  heroState->isTouch = true;                      // the hero is in play
  bar->setValue(99.9f);
  runFor(1);
  EXPECT_EQ(engine.countWithTag("SandMonster"), 0u);
  bar->setValue(100);
  engine.frame();
  double arrivedAt = engine.clock().time;
  std::vector<GameObject*> monsters = engine.findAllWithTag("SandMonster");
  ASSERT_EQ(monsters.size(), 1u);
  // A fixed place: the monster is a child of the spawner's object but does not appear at its
  // position of (5, 5).
  EXPECT_EQ(monsters[0]->position(), (Vec3{0, 14, 0}));
  EXPECT_EQ(monsters[0]->parent(), monsterPoint);
  EXPECT_EQ(healthText(*monsters[0]), "2.5K");
  runFor(4.9);
  EXPECT_FALSE(bossInfoPanel->activeSelf());
  // The bar has stayed full all this time, and still there is only one monster.
  EXPECT_EQ(engine.countWithTag("SandMonster"), 1u);
  // Measured from the arrival, so the overshoot of the run before does not add up: the panel must
  // open between about 4.9 and 5.05 s after it.
  runFor(arrivedAt + 5.05 - engine.clock().time);
  EXPECT_TRUE(bossInfoPanel->activeSelf());
}

TEST_F(SpecialSpawnerTest, BonusTriggerRemovesOnlyBonusEnemies) {
  // No position is set, so all three bodies start on the same spot and overlap the trigger from
  // the first physics step; without gravity they do not fall away from it.
  auto bodyAt = [](Engine& e, std::string name, std::string tag, bool trigger) {
    GameObject* o = e.createObject(std::move(name));
    o->setTag(std::move(tag));
    o->addComponent<RigidBody2D>()->setGravityScale(0);
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(0.5f);
    c->setIsTrigger(trigger);
    return o;
  };
  build([&](Engine& e) {
    bodyAt(e, "BonusEnd", "Untagged", true)->addComponent<DestroyBonusEnemy>();
    bodyAt(e, "Bonus", "BonusEnemy", false);
    // Touches the trigger just as the bonus enemy does, so only its tag can spare it.
    bodyAt(e, "Other", "Enamy", false);
  });
  runFor(0.2);
  EXPECT_EQ(engine.find("Bonus"), nullptr);
  EXPECT_NE(engine.find("Other"), nullptr);
}

}  // namespace
}  // namespace trevalon
