// Knife hits: the knife's damage, health texts in the number format, colour bands and their effects,
// kills with their coin burst, flags and vibration, knife enemies' child knives and the outer ring.
// A knife with its hit resolver sits in a small level scene; tests hand it contacts directly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/TextMesh.h"
#include "engine/services/Device.h"
#include "home/CoinFlyEffect.h"
#include "level/HitEnemy.h"
#include "level/Knifes.h"
#include "level/LevelFixture.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/NewEnamy.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/SpawnSandArmy.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/VolcaArmySpawn.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

// Test device that counts vibrations and answers the other calls with fixed values. The fixture
// keeps a shared pointer to the same object it registers as the Device service, so a test can read
// and reset the counter directly.
class CountingDevice : public Device {
 public:
  void vibrate() override { ++vibrations; }
  Reachability reachability() const override { return Reachability::LocalArea; }
  std::string versionText() const override { return "1.0"; }
  bool openLink(std::string_view) override { return false; }
  std::filesystem::path cacheFolder() const override { return {}; }
  int vibrations = 0;
};

// An effect or pickup template: one object named after it, so a test can find what was created.
Template named(std::string name) {
  // The name is captured by value because the engine calls the template long after named() has
  // returned.
  return [name](Engine& e) { return e.createObject(name); };
}

// Each entry serves twice: as the resource path below "BossParticles/" and as the name of the
// object its template creates. That is what lets a test look up an effect with engine.find().
const std::vector<std::string> kEffectPaths = {
    "SandArmyDeadParticle",  "SandBossDeadParticle",  "SooterArmyDeadParticle",   "SooterBossDeadParticle",
    "DarkArmyDeadParticle",  "DarkBossDeadParticle",  "ElectrocArmyDeadParticle", "ElectrocBossDeadParticle",
    "GoledArmyDeadParticle", "GoledBossDeadParticle", "VolkaArmyDeadParticle",    "VolkaBossDeadParticle",
    "NightArmyDeadParticle", "NightBossDeadParticle", "MeltorArmyDeadParticle",   "MeltorBossDeadParticle",
    "SandBossHitting",       "SooterBossHitting",     "SooterArmyHitting",        "DarcshoBossHitting",
    "DarcshoArmyHitting",    "ElectrocBossHitting",   "RedEnemyEffect",           "NightBossHitting",
    "NightArmyHitting",      "GoledBossHitting",      "VolcaBossHitting",         "MeltorBossHitting"};

// Fixture for the knife's contact handler. The constructor registers device, effects and
// animations before a level exists, startHits() builds the scene, and hit() then calls the handler
// without physics, so a test decides exactly when and how often a contact happens.
class HitEnemyTest : public LevelFixture {
 protected:
  HitEnemyTest() {
    engine.services().put<Device>(device);
    for (const std::string& name : kEffectPaths)
      engine.resources().addTemplate("BossParticles/" + name, named(name));
    // The same shared pointers go into the resources and into the controllers map, so a test can
    // prove which animation was assigned by comparing addresses.
    for (const char* path : {"Animation/KatoEnemyAnimGreen", "Animation/KatoEnemyAnimRed",
                             "Animation/KatoEnemyAnimYellow", "Animation/Meltor_DieAnim"}) {
      auto controller = std::make_shared<AnimationController>();
      controller->state("Idle", [](GameObject&, float) {});
      engine.resources().add<AnimationController>(path, controller);
      controllers[path] = controller;
    }
  }

  // A level with the first-start values, no kill pending, a coin fly effect and one knife at the origin.
  void startHits(std::function<void(Engine&)> more = nullptr) {
    writeFirstStartValues(engine.prefs(), "1");
    // A kill is recorded by setting its flag to 0. Raising all of them to 1 here makes a 0 after a
    // hit attributable to that hit, also when a test calls startHits() once per case.
    for (const KillKindFlag& flag : kKillKindFlags) engine.prefs().setInt(flag.key, 1);
    startLevel({.level = 5, .extra = [this, more](Engine& e) {
                  auto* coins = e.createObject("CoinFly")->addComponent<CoinFlyEffect>();
                  coins->counterPoint = e.createObject("CounterFarAway");
                  // The tests count coins still in flight, up to 1.1 seconds after a kill, so the
                  // point they fly to is placed 100 units up.
                  coins->counterPoint.get()->setPosition({0, 100});
                  knifeObject = e.createObject("Knife");
                  knife = knifeObject->addComponent<HitEnemy>();
                  knife->blueEnamyEffect = named("Blue");
                  knife->yellowEnamyEffect = named("Yellow");
                  knife->greenEnamyEffect = named("Green");
                  knife->enamyDeadEffect = named("EnemyDead");
                  knife->powerPrefab = named("PowerBallTemplate");
                  knife->maskEnemy = {"Mask0", "Mask1", "Mask2", "Mask3"};
                  knife->pakyaEnemy = {"Pakya0", "Pakya1", "Pakya2", "Pakya3"};
                  knife->speedoEnemy = {"Speedo0", "Speedo1", "Speedo2", "Speedo3"};
                  // The spawners only lend their thresholds here: switched off, they create nothing.
                  GameObject* spawners = e.createObject("Spawners");
                  newEnamy = addSpawner<NewEnamy>(*spawners);
                  speedo = addSpawner<SpwanSpeedoEnemy>(*spawners);
                  randomMovers = addSpawner<CretaeRandomMoveEnemy>(*spawners);
                  kata = addSpawner<SpawnKataEnemy>(*spawners);
                  // Must follow the four addSpawner calls, because setRange() writes through the
                  // pointers they return. The extra callback runs last and so finds the knife and
                  // these spawners in place.
                  setRange({100, 75, 50, 25});
                  if (more) more(e);
                }});
    // Drops whatever building the level recorded, so the sounds and created names read later come
    // from the test's own hits.
    trace.clear();
  }

  // Adds a switched-off spawner and points the class's static instance at it by hand. In a test
  // that rebuilds the level per case, this also replaces the instance set for the previous case.
  template <class Spawner>
  Spawner* addSpawner(GameObject& on) {
    auto* spawner = on.addComponent<Spawner>();
    spawner->setEnabled(false);
    Spawner::instance = spawner;
    return spawner;
  }
  void setRange(const std::array<int, 4>& range) {
    // All four get the same thresholds, so a case needn't know which spawner the knife consults
    // for its tag.
    newEnamy->colorRange = speedo->colorRange = randomMovers->colorRange = kata->colorRange = range;
  }

  // An enemy at (2, 1) with its health text on child 0 and a trigger area.
  GameObject* addEnemy(const std::string& tag, const std::string& name, const std::string& health) {
    GameObject* enemy = addBody(name, tag, {2, 1}, true);
    enemy->addComponent<SpriteRenderer>("Start");
    // The text has to be the first child created: health() reads child 0, and the boss test relies
    // on later parts being numbered from 1.
    engine.createObject("Health", enemy)->addComponent<TextMesh>(health);
    return enemy;
  }
  std::string health(GameObject* enemy) { return enemy->child(0)->getComponent<TextMesh>()->text(); }
  // Needs a Collider2D on the enemy, which addBody() supplies. An enemy with several colliders
  // should have the wanted one passed to the handler directly, as the Meltor tests do.
  void hit(GameObject* enemy) { knife->onTriggerEnter2D(*enemy->getComponent<Collider2D>()); }

  bool allFlagsUp() {
    for (const KillKindFlag& flag : kKillKindFlags)
      if (engine.prefs().getInt(flag.key) != 1) return false;
    return true;
  }

  // Lists what was created since the last trace.clear(), in the order of the events. An event
  // without a name gives an empty string, which makes an exact comparison fail rather than go
  // unnoticed.
  std::vector<std::string> createdNames() const {
    std::vector<std::string> names;
    for (const auto& e : events("create")) names.push_back(e.value("name", ""));
    return names;
  }

  // Member initialisers run before the constructor body, so the device already exists when the
  // constructor registers it.
  std::shared_ptr<CountingDevice> device = std::make_shared<CountingDevice>();
  NewEnamy* newEnamy = nullptr;
  SpwanSpeedoEnemy* speedo = nullptr;
  CretaeRandomMoveEnemy* randomMovers = nullptr;
  SpawnKataEnemy* kata = nullptr;
  std::map<std::string, std::shared_ptr<const AnimationController>> controllers;
  GameObject* knifeObject = nullptr;
  HitEnemy* knife = nullptr;
};

TEST_F(HitEnemyTest, KnifePowerIsTheHerosTwoAttackValues) {
  struct Case {
    int index;
    int expected;
  };
  // First-start values: Ninja 1 + 3, Icer 35 + 38; an index off the roster reads as the Ninja.
  const Case cases[] = {{0, 4}, {1, 18}, {2, 33}, {3, 48}, {4, 73}, {5, 4}, {-1, 4}};
  startHits();
  for (const Case& c : cases) {
    // The index changes after the level has started and the knife is reused, so this passes only
    // if the power is worked out again at the hit and not kept from the start.
    engine.prefs().setInt("IndexOfPlayer", c.index);
    // 90 is above the largest power in the table: 90 - 73 leaves 17, so no case turns into a kill.
    GameObject* enemy = addEnemy("Enamy", "MaskEnemy", "90");
    hit(enemy);
    EXPECT_EQ(knife->knifePower, c.expected) << "index " << c.index;
    EXPECT_EQ(health(enemy), std::to_string(90 - c.expected)) << "index " << c.index;
  }
}

TEST_F(HitEnemyTest, BandedHitWritesHealthRecoloursAndShowsTheBandsEffect) {
  struct Case {
    std::string tag, name, before;
    std::array<int, 4> range;
    std::string after, effect, sprite, animation;
    int band;
  };
  // The four thresholds split health into bands 0 to 3. With r100, 76 lies between 100 and 75 and
  // is band 0, 56 is band 1, 26 is band 2, and 16, below 25, is band 3.
  const std::array<int, 4> r100{100, 75, 50, 25}, r2000{2000, 1500, 1000, 500};
  // Shortened texts are cut, not rounded: 1800 - 4 = 1796 becomes 1.79K for SpeedoEnemy2.
  // SpeedoEnemy writes the same value in full in band 0, yet shortens 1230 to 1.23K in band 1. The
  // name picks the sprite set, so "Other" keeps its sprite, and band 0 recolours nothing.
  // KataEnemy swaps its animation controller instead of the sprite.
  const Case cases[] = {
      {"Enamy", "MaskEnemy", "20", r100, "16", "Green", "Mask3", "", 3},
      {"Enamy", "MaskEnemy", "80", r100, "76", "Blue", "Start", "", 0},
      {"Enamy", "Pakya", "30", r100, "26", "Yellow", "Pakya2", "", 2},
      {"SpeedoEnemy", "SpeedoEnemy", "1800", r2000, "1796", "Blue", "Start", "", 0},
      {"SpeedoEnemy2", "SpeedoEnemy", "1800", r2000, "1.79K", "Blue", "Start", "", 0},
      {"SpeedoEnemy", "SpeedoEnemy", "900", r2000, "896", "RedEnemyEffect", "Speedo2", "", 2},
      {"SpeedoEnemy", "SpeedoEnemy", "1234", r2000, "1.23K", "Yellow", "Speedo1", "", 1},
      {"RandomMoveEnemy", "Pakya", "60", r100, "56", "Yellow", "Pakya1", "", 1},
      {"RandomMoveEnemy", "Other", "20", r100, "16", "Green", "Start", "", 3},
      {"KataEnemy", "MaskEnemy", "60", r100, "56", "Green", "Start", "Animation/KatoEnemyAnimGreen", 1},
      {"KataEnemy", "MaskEnemy", "40", r100, "36", "RedEnemyEffect", "Start", "Animation/KatoEnemyAnimRed",
       2},
      {"KataEnemy", "MaskEnemy", "9", r100, "5", "Yellow", "Start", "Animation/KatoEnemyAnimYellow", 3},
  };
  startHits();
  for (const Case& c : cases) {
    setRange(c.range);
    GameObject* enemy = addEnemy(c.tag, c.name, c.before);
    // Added for every tag, not just KataEnemy, so the checks below can also show that other
    // enemies' animators are left without a controller or trigger.
    auto* animator = enemy->addComponent<Animator>();
    trace.clear();
    hit(enemy);
    const std::string label = c.tag + " " + c.before;
    EXPECT_EQ(health(enemy), c.after) << label;
    EXPECT_EQ(enemy->getComponent<SpriteRenderer>()->sprite(), c.sprite) << label;
    EXPECT_FALSE(enemy->destroyRequested()) << label;
    EXPECT_EQ(soundNames(), std::vector<std::string>{"enemyHit"}) << label;
    EXPECT_EQ(createdNames(), std::vector<std::string>{c.effect}) << label;
    EXPECT_EQ(engine.find(c.effect)->localScale(), (Vec3{0.5f, 0.5f, 0})) << label;
    EXPECT_EQ(knife->healthText.get(), enemy->child(0)->getComponent<TextMesh>()) << label;
    EXPECT_EQ(animator->getBool("trigger"), c.tag == "KataEnemy") << label;
    // The knife's index is checked just where it selects a sprite; band 0 and KataEnemy hits don't
    // use one here.
    if (c.band > 0 && c.tag != "KataEnemy") {
      EXPECT_EQ(knife->index, c.band) << label;
    }
    EXPECT_EQ(animator->controller(), c.animation.empty() ? nullptr : controllers.at(c.animation).get())
        << label;
  }
}

TEST_F(HitEnemyTest, TheLastHitPaysCoinsMarksTheKillAndVibratesOnlyWhenSwitchedOn) {
  struct Case {
    std::string vibrate;
    int vibrations;
  };
  // The setting is compared exactly: lower-case "on" counts as switched off.
  const Case cases[] = {{"ON", 1}, {"OFF", 0}, {"on", 0}};
  for (const Case& c : cases) {
    startHits();
    engine.prefs().setString("Vibrate", c.vibrate);
    // The device belongs to the fixture and outlives each rebuilt level, so its count would
    // otherwise carry over from the previous case.
    device->vibrations = 0;
    knifeObject->setPosition({-1, 3});
    // With power 4, health goes 5, 1, -3: the first hit leaves the enemy alive and the second
    // kills it, which separates the hit's sound from those of the kill.
    GameObject* enemy = addEnemy("Enamy", "MaskEnemy", "5");
    hit(enemy);
    EXPECT_EQ(health(enemy), "1");
    EXPECT_FALSE(enemy->destroyRequested());
    trace.clear();
    hit(enemy);
    EXPECT_TRUE(enemy->destroyRequested());
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"enemyHit", "coins", "enemydeath"}));
    EXPECT_EQ(createdNames(), std::vector<std::string>{"EnemyDead"});
    EXPECT_EQ(engine.prefs().getInt("isEnemyDead"), 0);
    EXPECT_EQ(knife->index, 0);
    EXPECT_EQ(device->vibrations, c.vibrations) << c.vibrate;
    // The burst pops at the knife, not at the enemy.
    EXPECT_EQ(CoinFlyEffect::instance.get()->popPosition, (Vec3{-1, 3, 0}));
    // An ordinary kill pays three coins; the bosses further down pay ten. The coins are counted a
    // few frames after the hit.
    runFrames(5);
    EXPECT_EQ(CoinFlyEffect::instance.get()->coinsInFlight(), 3u);
  }
}

TEST_F(HitEnemyTest, AHealthTextThatIsNotANumberLeavesTheContactAlone) {
  struct Case {
    std::string tag, text;
  };
  // The cases cover a trailing letter, empty text, a decimal comma, two points, a suffix without
  // digits and the suffix B, which is not accepted although K is. The tags mix ordinary enemies,
  // armies and bosses, since the rule has to hold for all these kinds.
  const Case cases[] = {{"Enamy", "12a"},     {"Enamy", ""},          {"KataEnemy", "1,5"},
                        {"SandArmy", "abc"},  {"GoledArmy", "1.2.3"}, {"PowerEnemy", "K"},
                        {"DarcshoBoss", "x"}, {"SandMonster", "2.1B"}};
  startHits();
  for (const Case& c : cases) {
    GameObject* enemy = addEnemy(c.tag, "MaskEnemy", c.text);
    hit(enemy);
    EXPECT_EQ(health(enemy), c.text) << c.tag;
    EXPECT_FALSE(enemy->destroyRequested()) << c.tag;
  }
  // An enemy without any child has no health text to read at all, and the contact must be ignored
  // in the same way.
  hit(addBody("NoText", "Enamy", {2, 1}, true));
  // The trace was not cleared inside the loop, so these checks cover all the contacts above
  // together.
  EXPECT_TRUE(soundNames().empty());
  EXPECT_TRUE(createdNames().empty());
  EXPECT_TRUE(allFlagsUp());
}

TEST_F(HitEnemyTest, AKnifeEnemyKilledAsFlameDropsFlamesChildKnifeWhichStopsAfterHalfASecond) {
  auto childKnife = [](std::string name) {
    return [name](Engine& e) {
      GameObject* k = e.createObject(name);
      k->setTag("ChildKnife");
      // Without gravity the launch velocity stays as it was set, so it can be compared with the
      // formula below.
      k->addComponent<RigidBody2D>()->setGravityScale(0);
      return k;
    };
  };
  startHits();
  // The hero's object name decides which of the two child knife prefabs is dropped, so it must be
  // set before the kill.
  heroObject->setName("Flame");
  knife->ninjaknifePrefab = childKnife("NinjaChildKnife");
  knife->flameknifePrefab = childKnife("FlameChildKnife");
  knifeObject->setPosition({-1, 2});

  hit(addEnemy("Enamy", "MaskEnemy", "3"));  // not a knife enemy: drops nothing
  EXPECT_EQ(engine.countWithTag("ChildKnife"), 0u);
  hit(addEnemy("RandomMoveEnemy", "KnifeEnemy", "3"));
  GameObject* dropped = engine.findWithTag("ChildKnife");
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->name(), "FlameChildKnife");
  // One unit to the right of the knife, (-1, 2) + (1, 0), and not at the killed enemy's (2, 1).
  EXPECT_EQ(dropped->position(), (Vec3{0, 2, 0}));
  // The rotation is not a fixed value, so the test checks its range: from 45 up to but not
  // including 350.
  EXPECT_GE(dropped->rotation(), 45);
  EXPECT_LT(dropped->rotation(), 350);
  auto* body = dropped->getComponent<RigidBody2D>();
  // (knife + 1.2 + (1, 0)) x 10 x frame time
  const float dt = knife->deltaTime();
  // With the knife at (-1, 2), x is -1 + 1.2 + 1 = 1.2 and y is 2 + 1.2 + 0 = 3.2. The frame time
  // is a factor of the velocity itself, so it is read from the knife and not assumed.
  EXPECT_NEAR(body->velocity().x, 1.2f * 10 * dt, 1e-5);
  EXPECT_NEAR(body->velocity().y, 3.2f * 10 * dt, 1e-5);
  runFor(0.45);
  EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
  runFor(0.1);
  EXPECT_EQ(body->bodyType(), BodyType::Static);
}

TEST_F(HitEnemyTest, CuttingAChildKnifeGivesTheOuterRingOneMoreGlowingKnifeAtOnce) {
  Knifes* ring = nullptr;
  startHits([&](Engine& e) {
    GameObject* o = e.createObject("Ring");
    o->setPosition({3, 3});
    ring = o->addComponent<Knifes>();
    // The ring expects the glow as child 0 of its knives; the check on the added knife reads that
    // same child.
    ring->knifePrefab = [](Engine& en) {
      GameObject* k = en.createObject("RingKnife");
      en.createObject("Glow", k);
      return k;
    };
  });
  ASSERT_EQ(ring->knifes.size(), 6u);
  GameObject* child = addBody("FlameChildKnife", "ChildKnife", {1, 0}, true);
  hit(child);
  EXPECT_TRUE(child->destroyRequested());
  ASSERT_EQ(ring->knifes.size(), 7u);
  GameObject* added = ring->knifes.back().get();
  EXPECT_TRUE(added->child(0)->activeSelf());
  // Re-spaced at once: the new knife sits on the circle, not at the ring's centre where it was made.
  EXPECT_NEAR(distance(added->position(), Vec3{3, 3, 0}), ring->radius, 1e-4);
  EXPECT_TRUE(soundNames().empty());
}

TEST_F(HitEnemyTest, ArmyKillsSetTheirFlagAndShowTheirEffects) {
  struct Case {
    std::string tag, flag, hitEffect;
    bool hitUnscaled;
    std::string deathEffect;
    bool deathUnscaled;
  };
  // An empty flag or death effect means the case has none to check: a BonusEnemy pays coins and
  // sounds like any kill but leaves no effect behind.
  const Case cases[] = {
      {"BonusEnemy", "", "Yellow", false, "", false},
      {"PowerEnemy", "isEnemyDead", "Yellow", false, "EnemyDead", false},
      {"SooterArmy", "isSooterArmyDead", "SooterArmyHitting", false, "SooterArmyDeadParticle", true},
      {"DarcshoArmy", "isDarcshowArmyDead", "DarcshoArmyHitting", false, "DarkArmyDeadParticle", true},
      {"MeltorArmy", "isMeltorArmyDead", "RedEnemyEffect", false, "MeltorArmyDeadParticle", false},
      {"GoledArmy", "isGoledArmyDead", "Blue", false, "GoledArmyDeadParticle", true},
      {"NightMastorArmy", "isNightArmyDead", "NightArmyHitting", false, "NightArmyDeadParticle", true},
      {"VolcaArmy", "isVolkaArmyDead", "RedEnemyEffect", false, "VolkaArmyDeadParticle", true},
      {"SandArmy", "isSandArmyDead", "Yellow", true, "SandArmyDeadParticle", true},
  };
  const Vec3 half{0.5f, 0.5f, 0}, whole{1, 1, 1};
  for (const Case& c : cases) {
    startHits();
    // "1.2K" is read as 1200; 1200 - 4 = 1196 is written back as 1.19K, cut after two decimals.
    // This shows that a shortened text can be both read and rewritten.
    GameObject* enemy = addEnemy(c.tag, "Army", "1.2K");
    hit(enemy);
    EXPECT_EQ(health(enemy), "1.19K") << c.tag;
    EXPECT_EQ(soundNames(), std::vector<std::string>{"enemyHit"}) << c.tag;
    EXPECT_EQ(createdNames(), std::vector<std::string>{c.hitEffect}) << c.tag;
    EXPECT_EQ(engine.find(c.hitEffect)->localScale(), c.hitUnscaled ? whole : half) << c.tag;
    // The Goled army's flag falls at its first hit already.
    EXPECT_EQ(allFlagsUp(), c.tag != "GoledArmy") << c.tag;

    // Exactly 0 is dead too.
    enemy->child(0)->getComponent<TextMesh>()->setText("4");
    trace.clear();
    hit(enemy);
    EXPECT_EQ(health(enemy), "0") << c.tag;
    EXPECT_TRUE(enemy->destroyRequested()) << c.tag;
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"enemyHit", "coins", "enemydeath"})) << c.tag;
    if (!c.flag.empty()) {
      EXPECT_EQ(engine.prefs().getInt(c.flag), 0) << c.tag;
    }
    std::vector<std::string> created = {c.hitEffect};
    if (!c.deathEffect.empty()) created.push_back(c.deathEffect);
    // The trace keeps the name an object had when it was created. The ball is renamed to PowerBall
    // afterwards, which is the name the next test searches for.
    if (c.tag == "PowerEnemy") created.push_back("PowerBallTemplate");
    // Hit effect, death effect and ball may appear in any order; the list still has to match
    // exactly, so an extra or doubled effect fails.
    EXPECT_THAT(createdNames(), ::testing::UnorderedElementsAreArray(created)) << c.tag;
    if (!c.deathEffect.empty()) {
      EXPECT_EQ(engine.find(c.deathEffect)->localScale(), c.deathUnscaled ? whole : half) << c.tag;
    }
  }
}

TEST_F(HitEnemyTest, APowerEnemyLeavesAPowerBallForTenSeconds) {
  startHits();
  hit(addEnemy("PowerEnemy", "PowerEnemy", "4"));
  GameObject* ball = engine.find("PowerBall");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->position(), (Vec3{2, 1, 0}));
  EXPECT_EQ(ball->localScale(), (Vec3{1, 1, 1}));
  // 9.9 and then 10.1 seconds in total bracket the ten-second life without depending on the exact
  // frame.
  runFor(9.9);
  EXPECT_NE(engine.find("PowerBall"), nullptr);
  runFor(0.2);
  EXPECT_EQ(engine.find("PowerBall"), nullptr);
}

TEST_F(HitEnemyTest, BossDeathsClearTheArmyPayTenCoinsAndStartTheLevelsVictory) {
  struct Case {
    std::string tag, flag, army, armyEffect, deathEffect;
    bool deathUnscaled;
    std::string hitEffect;
    bool hitUnscaled, victory;
  };
  const Case cases[] = {
      {"SooterBoss", "isSooterBossDead", "SooterArmy", "SooterArmyDeadParticle", "SooterBossDeadParticle",
       true, "SooterBossHitting", true, true},
      {"DarcshoBoss", "isDarcshowDead", "DarcshoArmy", "DarkArmyDeadParticle", "DarkBossDeadParticle", true,
       "DarcshoBossHitting", false, false},
      {"GoledBoss", "isGoledeBossDead", "GoledArmy", "GoledArmyDeadParticle", "GoledBossDeadParticle", true,
       "GoledBossHitting", false, false},
      {"NightMastor", "isNightBossDead", "NightMastorArmy", "NightArmyDeadParticle", "NightBossDeadParticle",
       true, "NightBossHitting", false, true},
      {"VolcaBoss", "isVolkaBossDead", "VolcaArmy", "VolkaArmyDeadParticle", "VolkaBossDeadParticle", false,
       "VolcaBossHitting", false, true},
      {"SandMonster", "isSandMonsterDead", "SandArmy", "SandArmyDeadParticle", "SandBossDeadParticle", true,
       "SandBossHitting", true, true},
      {"ElectrocBoss", "isElectrocBossDead", "KataEnemy", "ElectrocArmyDeadParticle",
       "ElectrocBossDeadParticle", true, "ElectrocBossHitting", true, true},
  };
  const Vec3 half{0.5f, 0.5f, 0}, whole{1, 1, 1};
  for (const Case& c : cases) {
    WaveSpawner* spawner = nullptr;
    startHits([&](Engine& e) {
      GameObject* on = e.createObject("Controller");
      on->setTag("EnemyCreatePoint");
      if (c.tag == "SooterBoss") spawner = addSpawner<SpawnBossArmy>(*on);
      if (c.tag == "NightMastor") spawner = addSpawner<SpawnNightMastorArmy>(*on);
      if (c.tag == "VolcaBoss") spawner = addSpawner<VolcaArmySpawn>(*on);
      if (c.tag == "SandMonster") spawner = addSpawner<SpawnSandArmy>(*on);
    });
    // Has to come after startHits(), which creates this case's kata spawner. DarcshoBoss and
    // GoledBoss have no spawner here, so their routine flag simply stays false.
    if (c.tag == "ElectrocBoss") spawner = kata;
    // A spawner's own routines stop at its boss's death; Sooter's spawner only stops counting.
    bool spawnerRoutineEnded = false;
    if (spawner)
      spawner->startRoutine([](bool* ended) -> Routine {
        // The flag's address is passed as a parameter because a coroutine copies its parameters
        // into its own frame, while captures would live in the temporary lambda, gone before the
        // wait ends. If the boss's death stops the spawner's routines, the line after the wait
        // never runs.
        co_await WaitForSeconds{0.5};
        *ended = true;
      }(&spawnerRoutineEnded));

    // 7 gives one surviving hit and one kill: 7 - 4 = 3, then -1.
    GameObject* boss = addEnemy(c.tag, c.tag, "7");
    boss->child(0)->setLocalPosition({0, -1});
    // The health text is child 0, so these become children 1 to 4. With the boss at (2, 1), child
    // 0 stands at (2, 0) and child 4 at (2, 5), which makes the Sooter boss's two effect positions
    // distinguishable from its own.
    for (int i = 1; i <= 4; ++i) engine.createObject("Part", boss)->setLocalPosition({0, float(i)});
    GameObject* armyA = addEnemy(c.army, "Army", "50");
    armyA->setPosition({-3, 0});
    GameObject* armyB = addEnemy(c.army, "Army", "50");
    armyB->setPosition({-4, 0});
    GameObject* laser = addBody("Laser", "SooterLaser", {0, 4}, true);

    hit(boss);
    EXPECT_EQ(health(boss), "3") << c.tag;
    EXPECT_EQ(soundNames(), std::vector<std::string>{"enemyHit2"}) << c.tag;
    EXPECT_EQ(createdNames(), std::vector<std::string>{c.hitEffect}) << c.tag;
    EXPECT_EQ(engine.find(c.hitEffect)->localScale(), c.hitUnscaled ? whole : half) << c.tag;
    // The Sooter boss is hit at its child 0, the others where they stand.
    const Vec3 hitAt = c.tag == "SooterBoss" ? Vec3{2, 0, 0} : Vec3{2, 1, 0};
    EXPECT_EQ(engine.find(c.hitEffect)->position(), hitAt) << c.tag;
    EXPECT_TRUE(allFlagsUp()) << c.tag;

    trace.clear();
    hit(boss);
    EXPECT_TRUE(boss->destroyRequested()) << c.tag;
    EXPECT_EQ(engine.prefs().getInt(c.flag), 0) << c.tag;
    EXPECT_TRUE(armyA->destroyRequested() && armyB->destroyRequested()) << c.tag;
    EXPECT_EQ(laser->destroyRequested(), c.tag == "SooterBoss") << c.tag;
    EXPECT_EQ(soundNames(), (std::vector<std::string>{"enemyHit2", "coins", "enemydeath"})) << c.tag;
    const std::vector<GameObject*> armyEffects = engine.findAllNamed(c.armyEffect);
    ASSERT_EQ(armyEffects.size(), 2u) << c.tag;
    EXPECT_EQ(armyEffects[0]->position(), (Vec3{-3, 0, 0})) << c.tag;
    EXPECT_EQ(armyEffects[0]->localScale(), whole) << c.tag;
    const GameObject* death = engine.find(c.deathEffect);
    ASSERT_NE(death, nullptr) << c.tag;
    EXPECT_EQ(death->localScale(), c.deathUnscaled ? whole : half) << c.tag;
    // The Sooter boss dies at its child 4.
    const Vec3 diesAt = c.tag == "SooterBoss" ? Vec3{2, 5, 0} : Vec3{2, 1, 0};
    EXPECT_EQ(death->position(), diesAt) << c.tag;
    EXPECT_EQ(knife->isGoledDied, c.tag == "GoledBoss") << c.tag;

    // Long enough for the half-second spawner routine to have finished if it was not stopped, and
    // for all ten coins to be out.
    runFor(1.1);
    EXPECT_EQ(CoinFlyEffect::instance.get()->coinsInFlight(), 10u) << c.tag;
    const std::vector<std::string> sounds = soundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "victory"), c.victory ? 1 : 0) << c.tag;
    EXPECT_EQ(spawnerRoutineEnded, c.tag == "SooterBoss") << c.tag;
    if (c.tag == "SooterBoss") {
      // The cast is valid because this tag's spawner was created as a SpawnBossArmy above.
      EXPECT_EQ(static_cast<SpawnBossArmy*>(spawner)->numOfenemy, 0);
    }
  }
}

// Two knives meeting a boss in one physics step: the first kills it, the second finds it dead. The
// Sand monster goes at once; the Meltor boss stays 2 s through its death, its health reading below 1.
TEST_F(HitEnemyTest, ABossMetByTwoKnivesAtOncePaysOnce) {
  startHits([&](Engine& e) { addSpawner<SpawnSandArmy>(*e.createObject("Controller")); });
  GameObject* monster = addEnemy("SandMonster", "SandMonster", "4");
  hit(monster);
  hit(monster);
  EXPECT_EQ(soundNames(), (std::vector<std::string>{"enemyHit2", "coins", "enemydeath"}));
  EXPECT_EQ(engine.prefs().getInt("isSandMonsterDead"), 0);
  runFor(1.1);
  EXPECT_EQ(CoinFlyEffect::instance.get()->coinsInFlight(), 10u);

  trace.clear();
  GameObject* meltor = addBody("Meltor", "MeltorBoss", {1, 4}, true);
  auto* capsule = meltor->addComponent<CapsuleCollider2D>();
  meltor->addComponent<Animator>()->setEnabled(false);
  // The Meltor boss carries its health text one level deeper than the other enemies, on a
  // grandchild.
  engine.createObject("Health", engine.createObject("HealthHolder", meltor))->addComponent<TextMesh>("3");
  knife->onTriggerEnter2D(*capsule);
  knife->onTriggerEnter2D(*capsule);
  runFor(1);
  // The first hit took the health to 3 - 4 = -1. Calling the handler directly bypasses the capsule
  // being switched off, so the handler itself must turn this contact away, or the two-second death
  // would start and pay again.
  knife->onTriggerEnter2D(*capsule);  // a knife that reaches it while it dies
  runFor(1.2);
  EXPECT_EQ(engine.find("Meltor"), nullptr);
  const std::vector<std::string> sounds = soundNames();
  for (const char* sound : {"enemyHit2", "coins", "enemydeath"})
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), sound), 1) << sound;
}

TEST_F(HitEnemyTest, TheMeltorBossDiesThroughItsAnimationAndPaysTwoSecondsLater) {
  startHits();
  GameObject* boss = addBody("Meltor", "MeltorBoss", {1, 4}, true);
  auto* capsule = boss->addComponent<CapsuleCollider2D>();
  auto* animator = boss->addComponent<Animator>();
  animator->setEnabled(false);
  GameObject* holder = engine.createObject("HealthHolder", boss);
  GameObject* text = engine.createObject("Health", holder);
  text->addComponent<TextMesh>("3");
  GameObject* hands[2];
  int i = 0;
  for (const char* name : {"MeltorLeftHand", "MeltorRightHand"}) {
    hands[i] = engine.createObject(name);
    hands[i]->addComponent<Animator>();
    engine.createObject("Flame", hands[i]);
    ++i;
  }
  GameObject* army = addEnemy("MeltorArmy", "Army", "50");
  GameObject* fire = addBody("Fire", "MeltorFire", {0, 0}, true);
  GameObject* glow = addBody("Glow", "MeltorGlow", {0, 0}, true);
  GameObject* line = addBody("Line", "MeltorLineRenderer", {0, 0}, true);

  // The capsule is passed itself because the body already has the collider from addBody(), and it
  // is the capsule that the death must switch off.
  knife->onTriggerEnter2D(*capsule);
  EXPECT_EQ(text->getComponent<TextMesh>()->text(), "-1");
  EXPECT_EQ(engine.prefs().getInt("isMeltorDead"), 0);
  EXPECT_FALSE(capsule->enabled());
  EXPECT_FALSE(text->activeSelf());
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->controller(), controllers.at("Animation/Meltor_DieAnim").get());
  // The hands are only stilled and their flames hidden at this point; they are removed together
  // with the boss in the last step.
  for (GameObject* hand : hands) {
    EXPECT_FALSE(hand->getComponent<Animator>()->enabled());
    EXPECT_FALSE(hand->child(0)->activeSelf());
  }
  EXPECT_TRUE(army->destroyRequested());
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(line->destroyRequested());
  // 2.5 below the boss at (1, 4). The death effect further down appears 1 below it, while the
  // coins pop at the boss itself.
  EXPECT_EQ(engine.find("MeltorBossHitting")->position(), (Vec3{1, 1.5f, 0}));
  EXPECT_EQ(soundNames(), std::vector<std::string>{"enemyHit2"});  // the coins come with the last step

  // 1.9 and then 2.1 seconds bracket the two-second death: before it the boss still stands and
  // isMeltorDie is false, after it the coins, sounds and death effect have all come.
  runFor(1.9);
  EXPECT_FALSE(boss->destroyRequested());
  EXPECT_FALSE(knife->isMeltorDie);
  runFor(0.2);
  EXPECT_TRUE(knife->isMeltorDie);
  EXPECT_EQ(engine.find("Meltor"), nullptr);
  EXPECT_EQ(engine.find("MeltorLeftHand"), nullptr);
  EXPECT_EQ(engine.find("MeltorRightHand"), nullptr);
  EXPECT_EQ(CoinFlyEffect::instance.get()->popPosition, (Vec3{1, 4, 0}));
  const GameObject* death = engine.find("MeltorBossDeadParticle");
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(death->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(soundNames(), (std::vector<std::string>{"enemyHit2", "coins", "enemydeath"}));
  runFor(0.5);
  EXPECT_EQ(CoinFlyEffect::instance.get()->coinsInFlight(), 10u);
}

}  // namespace
}  // namespace trevalon
