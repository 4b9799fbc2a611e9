// The hero: drag movement, deadly contacts and their freeze flags, the death effect per hero, the
// freeze and release passes, and power balls.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/services/Device.h"
#include "level/HitEnemy.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "level/LevelFixture.h"
#include "level/UIScript.h"
#include "waves/SpeedoMove.h"
#include "waves/SpeedoMove2.h"
#include "waves/enemyMovement.h"

namespace trevalon {
namespace {

using testing::LevelFixture;

// The eight freeze flags, in a fixed order, so a case can name the one it expects.
std::vector<bool> freezeFlags(const player& p) {
  // The order must stay that of the Flag enum, whose values index this list; swapping two entries
  // in one place alone would make a case check the wrong flag.
  return {p.makeSandLevelFreeze,        p.makeSooterLevelFreeze,  p.makeDarcshoLevelFreeze,
          p.makeNightMastorLevelFreeze, p.makeVolcaLevelFreeze,   p.makeMeltorLevelFreeze,
          p.makeGoledLevelFreeze,       p.makeElectrocLevelFreeze};
}
// Starting at -1 makes kSand 0, so a value is also a position in freezeFlags: kVolca is 4, the
// place of makeVolcaLevelFreeze.
enum Flag { kNone = -1, kSand, kSooter, kDarcsho, kNightMastor, kVolca, kMeltor, kGoled, kElectroc };

// Tests bring a level to its playing stage with startRun, then put a body on the hero and let
// frames pass, since a contact is noticed by the physics step and not by the call that adds the
// body. The derived fixtures build on this with tables of cases, a scene to freeze and release, or
// the hero's rings.
class HeroTest : public LevelFixture {
 protected:
  // A level whose run has started (rings shown), the finger not yet down.
  void startRun(testing::LevelOptions options = {}) {
    startLevel(std::move(options));
    // Long enough for the arrival to end; before that the rings are hidden and the release pass is
    // still running.
    runFor(0.4);
  }
  // A knife's hit resolver in the level: the hero's death vibrates through it.
  static testing::LevelOptions withKnifeResolver() {
    testing::LevelOptions options;
    options.extra = [](Engine& e) { e.createObject("Knife")->addComponent<HitEnemy>(); };
    return options;
  }
  // A trigger with `tag` on the hero: it touches at the next physics step.
  GameObject* touchHero(const std::string& tag) {
    // The position is read at the time of the call, so the body overlaps the hero only if the hero
    // has not moved away by the next physics step.
    return addBody("Killer", tag, heroObject->position().xy(), true);
  }
};

TEST_F(HeroTest, DragMovesByTheFingersMovementTimesSpeed) {
  startRun();
  press();
  // The press gets a frame of its own, so the start position is read after the finger has been
  // taken up.
  runFrames(1);
  const Vec3 from = heroObject->position();
  drag({100, 0}, 7);  // some of these frames hold two physics steps
  runFrames(2);
  // The total travel of the finger counts, not how many frames or physics steps it is spread over:
  // 100 across gives 0.8 in the world.
  EXPECT_NEAR(heroObject->position().x - from.x, 0.8f, 1e-4f);
  EXPECT_NEAR(heroObject->position().y, from.y, 1e-4f);

  // A finger that rests does not move the hero.
  const Vec3 resting = heroObject->position();
  // The finger is still down here, so the hero stands still because the finger does, not because
  // it was lifted.
  runFrames(10);
  EXPECT_NEAR(distance(heroObject->position(), resting), 0, 1e-5f);
}

struct DeadlyCase {
  const char* tag;
  int flag;
};
// Without this, a failing case would be printed as raw bytes instead of its tag.
std::ostream& operator<<(std::ostream& out, const DeadlyCase& c) {
  return out << c.tag;
}
class HeroDeadlyTag : public HeroTest, public ::testing::WithParamInterface<DeadlyCase> {};

TEST_P(HeroDeadlyTag, KillsAndSetsOnlyItsFlag) {
  startRun();
  touchHero(GetParam().tag);
  runFrames(2);

  EXPECT_TRUE(hero->isPlayerDead);
  EXPECT_FALSE(hero->isTouch);
  EXPECT_FALSE(image->enabled());
  for (GameObject* c : heroObject->children()) EXPECT_FALSE(c->activeSelf()) << c->name();
  std::vector<bool> expected(8, false);
  // The check for kNone is needed because -1 turned into size_t would index far beyond the eight
  // entries.
  if (GetParam().flag != kNone) expected[static_cast<size_t>(GetParam().flag)] = true;
  EXPECT_EQ(freezeFlags(*hero), expected);

  // The revive panel, with its image and content, 0.3 s after the death.
  GameObject* panel = hero->revivePanel.get();
  // The two checks lie on both sides of the 0.3 s delay: about 0.2 s after the death the panel is
  // still hidden, about 0.35 s after it is shown.
  runFor(0.2);
  EXPECT_FALSE(panel->activeSelf());
  runFor(0.15);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(panel->getComponent<ui::Image>()->enabled());
  EXPECT_TRUE(panel->child(0)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    HeroTags, HeroDeadlyTag,
    ::testing::Values(DeadlyCase{"Enamy", kNone}, DeadlyCase{"RandomMoveEnemy", kNone},
                      DeadlyCase{"SpeedoEnemy", kNone}, DeadlyCase{"SpeedoEnemy2", kNone},
                      DeadlyCase{"SandMonster", kSand}, DeadlyCase{"SandArmy", kSand},
                      DeadlyCase{"SooterArmy", kSooter}, DeadlyCase{"SooterLaser", kSooter},
                      DeadlyCase{"SooterBoss", kSooter}, DeadlyCase{"DarcshoBoss", kDarcsho},
                      DeadlyCase{"DarcshoArmy", kDarcsho}, DeadlyCase{"NightMastorKnife", kNightMastor},
                      DeadlyCase{"NightMastorArmy", kNightMastor}, DeadlyCase{"NightMastor", kNightMastor},
                      DeadlyCase{"VolcaBoss", kVolca}, DeadlyCase{"VolcaArmy", kVolca},
                      DeadlyCase{"VolcaLaser", kVolca}, DeadlyCase{"MeltorHands", kMeltor},
                      DeadlyCase{"MeltorArmy", kMeltor}, DeadlyCase{"MeltorBoss", kMeltor},
                      DeadlyCase{"MeltorFire", kMeltor}, DeadlyCase{"GoledBoss", kGoled},
                      DeadlyCase{"GoledHands", kGoled}, DeadlyCase{"GoledArmy", kGoled},
                      DeadlyCase{"ElectrocBoss", kElectroc}, DeadlyCase{"ElectrocLaser", kElectroc},
                      DeadlyCase{"KataEnemy", kElectroc}),
    [](const ::testing::TestParamInfo<DeadlyCase>& info) { return std::string(info.param.tag); });

TEST_F(HeroTest, TagsOutsideTheTableDoNothing) {
  startRun();
  // "enamy" shows that case matters in the match. "PowerBall" as a tag on a trigger does nothing
  // to the hero, since a pick-up goes by the object's name and a solid contact.
  for (const char* tag : {"ChildKnife", "enamy", "Untagged", "PowerBall"}) touchHero(tag);
  runFor(0.5);
  EXPECT_FALSE(hero->isPlayerDead);
  EXPECT_TRUE(hero->isTouch);
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(heroObject->child(1)->activeSelf());
  EXPECT_EQ(freezeFlags(*hero), std::vector<bool>(8, false));
  EXPECT_FALSE(hero->revivePanel.get()->activeSelf());
}

TEST_F(HeroTest, ChildKnivesAreRecalledOnceNothingIsLeftToFight) {
  const struct {
    const char* what;
    const char* name;  // another object on the field
    const char* tag;
    int randomToCome, followToCome;
    bool recalled;
  } cases[] = {
      {"field clear", "Other", "Untagged", 0, 0, true},
      {"enemy on the field", "Enemy", "Enamy", 0, 0, false},
      {"random mover on the field", "Mover", "RandomMoveEnemy", 0, 0, false},
      {"power enemy on the field", "PowerEnemy", "Untagged", 0, 0, false},
      {"random mover to come", "Other", "Untagged", 1, 0, false},
      {"follow enemy to come, speed enemy on the field", "Speedo", "SpeedoEnemy", 0, 1, false},
      {"follow enemy to come, no speed enemy", "Other", "Untagged", 0, 1, true},
      {"speed enemy on the field, none to come", "Speedo", "SpeedoEnemy2", 0, 0, true},
  };
  for (const auto& c : cases) {
    // Both counts are written for each case before the level starts, as the home object is shared
    // by the cases.
    home->numOFRandomMoveEnemy = c.randomToCome;
    home->numOfPlayerFollowEnemy = c.followToCome;
    GameObject* knife = nullptr;
    startLevel({.extra = [&](Engine& e) {
      e.createObject(c.name)->setTag(c.tag);
      knife = e.createObject("ChildKnife");
      knife->setTag("ChildKnife");
      knife->setPosition(Vec3{0, 5, 2});
    }});
    runFrames(4);  // five frames with the first
    // A recalled knife covers 7 / 35 = 0.2 units a frame, so five frames take it from y 5 to y 4.
    // Its z goes from 2 to 0 as well, while a knife that is not recalled keeps both.
    const Vec3 expected = c.recalled ? Vec3{0, 5 - 5 * 7.0f / 35, 0} : Vec3{0, 5, 2};
    EXPECT_NEAR(distance(knife->position(), expected), 0, 1e-4f) << c.what;
  }
}

TEST_F(HeroTest, SpentReviveLeavesThePanelHidden) {
  startRun();
  auto* ui = engine.createObject("UI")->addComponent<UIScript>();
  runFrames(1);  // its start clears the flag
  // Set after that frame, or the component's start would wipe it and the panel would open.
  ui->alreadyRevivedOnce = true;
  touchHero("Enamy");
  runFor(0.5);
  EXPECT_TRUE(hero->isPlayerDead);
  EXPECT_FALSE(hero->revivePanel.get()->activeSelf());
}

// Counts the device's vibrations.
class CountingDevice : public Device {
 public:
  void vibrate() override { ++vibrations; }
  Reachability reachability() const override { return Reachability::LocalArea; }
  std::string versionText() const override { return "1.0"; }
  bool openLink(std::string_view) override { return false; }
  std::filesystem::path cacheFolder() const override { return {}; }
  int vibrations = 0;
};

struct EffectCase {
  int index;
  const char* effect;
};
std::ostream& operator<<(std::ostream& out, const EffectCase& c) {
  return out << "index " << c.index << " " << c.effect;
}
class HeroDeathEffect : public HeroTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(HeroDeathEffect, PlaysTheHerosEffectOncePerDeath) {
  // Both templates are registered for each hero, so choosing the wrong effect shows up as a wrong
  // name instead of as nothing created. The lambda copies the pointer, which stays valid because
  // it points to a string literal.
  for (const char* name : {"NinjaDead", "MarinerDead"}) {
    engine.resources().addTemplate(name, [name](Engine& e) { return e.createObject(name); });
  }
  // The test keeps its own share of the device, so the count can be read after the service has
  // been handed over.
  auto device = std::make_shared<CountingDevice>();
  engine.services().put<Device>(device);
  // The hero index and the switches are written before the level starts, so that they are in place
  // when the hero is set up.
  engine.prefs().setInt("IndexOfPlayer", GetParam().index);
  engine.prefs().setString("Vibrate", "ON");
  engine.prefs().setString("SoundEffects", "ON");
  startRun(withKnifeResolver());

  touchHero("Enamy");
  runFor(0.5);
  touchHero("SooterArmy");  // a further contact while down repeats the death, not the effect
  // By now about 2 s have passed since the first contact, so the effect's 1 s of life is over. Had
  // the second contact played it again, two creations would be on record.
  runFor(1.5);

  const auto created = events("create");
  // An assertion that stops the test, because the next line reads the first entry.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["name"], GetParam().effect);
  EXPECT_EQ(engine.find(GetParam().effect), nullptr) << "destroyed after 1 s";
  EXPECT_EQ(soundNames(), std::vector<std::string>{"playerdead"});
  EXPECT_EQ(device->vibrations, 1);

  // A revive sets the flags again: the next death plays the effect again.
  hero->isNinjaDead = hero->isMarinerDead = hero->isFlameDead = hero->isElectrodDead = hero->isIcerDead =
      true;
  // No new contact is added and the hero is still down: setting the flags is enough for the effect
  // to play a second time.
  runFrames(2);
  ASSERT_EQ(events("create").size(), 2u);
  EXPECT_EQ(events("create")[1]["name"], GetParam().effect);
  engine.services().remove<Device>();
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroDeathEffect,
                         ::testing::Values(EffectCase{0, "NinjaDead"}, EffectCase{1, "MarinerDead"},
                                           EffectCase{2, "MarinerDead"}, EffectCase{3, "MarinerDead"},
                                           EffectCase{4, "NinjaDead"}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                           // The index is used because test names must be unique and the effect
                           // names repeat between heroes.
                           return "Index" + std::to_string(info.param.index);
                         });

TEST_F(HeroTest, DeathEffectWithoutVibrationOrSoundsSwitchedOn) {
  auto device = std::make_shared<CountingDevice>();
  engine.services().put<Device>(device);
  engine.prefs().setString("Vibrate", "OFF");
  // The resolver is present here too, so a count of 0 comes from the switch and not from a missing
  // vibration path. The sound switch is left untouched by this test.
  startRun(withKnifeResolver());
  touchHero("Enamy");
  runFor(0.2);
  EXPECT_EQ(device->vibrations, 0);
  EXPECT_TRUE(soundNames().empty());
  engine.services().remove<Device>();
}

// The first seconds of a level with a plain enemy, a power ball, a child knife and the warning signs.
class HeroPassesTest : public HeroTest {
 protected:
  // The level is started without the extra 0.4 s of startRun, so a test begins while the hero is
  // still arriving.
  void SetUp() override {
    startLevel({.extra = [this](Engine& e) {
      enemy = e.createObject("Enemy");
      enemy->setTag("Enamy");
      enemy->setPosition(Vec3{3, 3});
      // The enemy starts held, the caution sign off and the attack sign on: the opposite of what
      // the release pass leaves behind, so its work can be seen.
      enemy->addComponent<RigidBody2D>()->setConstraints(BodyConstraints::FreezeAll);
      knife = e.createObject("ChildKnife");
      knife->setTag("ChildKnife");
      knife->setPosition(Vec3{-3, 3});
      knife->addComponent<RigidBody2D>();
      caution = e.createObject("MonsterCaution");
      e.createObject("Sign", caution)->setActive(false);
      attack = e.createObject("BossAttack");
      e.createObject("Sign", attack);
    }});
  }
  RigidBody2D* body(GameObject* o) { return o->getComponent<RigidBody2D>(); }
  // This ball is found by its tag and lies away from the hero, so its removal is due to the freeze
  // pass and not to a pick-up.
  GameObject* addPowerBall() {
    GameObject* ball = engine.createObject("PowerBall");
    ball->setTag("PowerBall");
    ball->setPosition(Vec3{0, -3});
    return ball;
  }

  GameObject* enemy = nullptr;
  GameObject* knife = nullptr;
  GameObject* caution = nullptr;
  GameObject* attack = nullptr;
};

TEST_F(HeroPassesTest, ReleaseWhileArrivingFreezeWhileDownReleaseWhileReviving) {
  // Arriving (rings hidden, hero up): the release pass lets everything go.
  runFrames(1);
  EXPECT_EQ(body(enemy)->constraints(), BodyConstraints::None);
  EXPECT_TRUE(caution->child(0)->activeSelf());
  EXPECT_FALSE(attack->child(0)->activeSelf());
  runFor(0.4);

  // Playing (rings shown): neither pass runs.
  body(enemy)->setConstraints(BodyConstraints::FreezeAll);
  caution->child(0)->setActive(false);
  runFrames(2);
  EXPECT_EQ(body(enemy)->constraints(), BodyConstraints::FreezeAll);
  EXPECT_FALSE(caution->child(0)->activeSelf());
  // Let go by hand, so that the hold checked after the death must come from the freeze pass.
  body(enemy)->setConstraints(BodyConstraints::None);

  // Down: enemies and child knives held, power balls gone, the continue panel hidden.
  hero->continuePanel.get()->setActive(true);
  addPowerBall();
  touchHero("Enamy");
  runFrames(2);
  EXPECT_EQ(body(enemy)->constraints(), BodyConstraints::FreezeAll);
  EXPECT_EQ(body(knife)->constraints(), BodyConstraints::FreezeAll);
  EXPECT_EQ(engine.findWithTag("PowerBall"), nullptr);
  EXPECT_FALSE(hero->continuePanel.get()->activeSelf());
  addPowerBall();
  runFrames(1);
  EXPECT_EQ(engine.findWithTag("PowerBall"), nullptr) << "every frame while down";

  // The revive countdown clears the death: everything moves again until the hero is back.
  hero->isPlayerDead = false;
  runFrames(1);
  EXPECT_EQ(body(enemy)->constraints(), BodyConstraints::None);
  EXPECT_EQ(body(knife)->constraints(), BodyConstraints::None);
  EXPECT_TRUE(caution->child(0)->activeSelf());
}

TEST_F(HeroPassesTest, SooterFightHeldWhileDownAndLetGoAfter) {
  // Gets past the arrival, during which the release pass would act on the new objects.
  runFor(0.4);
  GameObject* army = engine.createObject("SooterArmy");
  army->setTag("SooterArmy");
  army->setPosition(Vec3{4, 4});
  army->addComponent<RigidBody2D>();
  Animator* armyAnim = army->addComponent<Animator>();
  GameObject* boss = engine.createObject("SooterBoss");
  boss->setTag("SooterBoss");
  boss->setPosition(Vec3{-4, 4});
  Animator* bossAnim = boss->addComponent<Animator>();
  // Three parts are needed to tell them apart: the freeze hides children 1 and 2 and leaves child
  // 0 alone.
  for (int i = 0; i < 3; ++i) engine.createObject("Part", boss);

  touchHero("SooterLaser");
  runFrames(2);
  EXPECT_EQ(body(army)->constraints(), BodyConstraints::FreezeAll);
  // The army is held by its body and its animator; the boss has no body here, so its animator and
  // parts carry the freeze.
  EXPECT_FALSE(armyAnim->enabled());
  EXPECT_FALSE(bossAnim->enabled());
  EXPECT_TRUE(boss->child(0)->activeSelf());
  EXPECT_FALSE(boss->child(1)->activeSelf());
  EXPECT_FALSE(boss->child(2)->activeSelf());

  hero->isPlayerDead = false;
  // One frame is enough for both animators, the army's body and the hidden parts to come back
  // together.
  runFrames(1);
  EXPECT_EQ(body(army)->constraints(), BodyConstraints::None);
  EXPECT_TRUE(armyAnim->enabled());
  EXPECT_TRUE(bossAnim->enabled());
  EXPECT_TRUE(boss->child(1)->activeSelf());
  EXPECT_TRUE(boss->child(2)->activeSelf());
}

TEST_F(HeroPassesTest, VolcaBeamComesBackFiveSecondsIntoTheRelease) {
  runFor(0.4);
  GameObject* boss = engine.createObject("VolcaBoss");
  boss->setTag("VolcaBoss");
  boss->setPosition(Vec3{-4, 4});
  // Created first so that the beam becomes child 1, the one the passes switch.
  engine.createObject("Body", boss);
  engine.createObject("Beam", boss);
  touchHero("VolcaLaser");
  runFrames(2);
  EXPECT_FALSE(boss->child(1)->activeSelf());

  hero->isPlayerDead = false;
  // The hero stays absent but not dead for this whole time, so the release keeps running. The
  // checks at 4.8 s and 5.1 s enclose the five seconds.
  runFor(4.8);
  EXPECT_FALSE(boss->child(1)->activeSelf());
  runFor(0.3);
  EXPECT_TRUE(boss->child(1)->activeSelf());
}

// The hero with both rings on children 1 and 2, spinning at 300.
class HeroPowerBallTest : public HeroTest {
 protected:
  void startWithRings(int heroIndex) {
    engine.prefs().setInt("IndexOfPlayer", heroIndex);
    engine.prefs().setString("SoundEffects", "ON");
    startRun({.dressHero = [](Engine&, GameObject& hero) {
      // With no knives in either ring, nothing but the spin speed is in play.
      hero.child(1)->addComponent<Knifes>()->numberOfKnife = 0;
      hero.child(2)->addComponent<InnerKnifeGroup>()->numberOfKnife = 0;
    }});
    // The speed readers below go through these instances without a check, so both must exist
    // before they are used.
    ASSERT_TRUE(Knifes::instance.present());
    ASSERT_TRUE(InnerKnifeGroup::instance.present());
  }
  // A ball on the hero: the solid contact begins at the next physics step.
  void pickUpBall() {
    // Here the name identifies the ball and the collider is solid, the reverse of touchHero, which
    // uses a tag and a trigger.
    addBody("PowerBall", "Untagged", heroObject->position().xy(), false);
    runFrames(2);
  }
  float outer() const { return Knifes::instance.get()->rotateSpeed; }
  float inner() const { return InnerKnifeGroup::instance.get()->rotateSpeed; }
  // Child 0 is the ring shown during a boost; the two spinning rings are children 1 and 2.
  bool ringShown() const { return heroObject->child(0)->activeSelf(); }
};

TEST_F(HeroPowerBallTest, SpeedsBothRingsForFiveSeconds) {
  startWithRings(0);
  pickUpBall();
  EXPECT_EQ(engine.find("PowerBall"), nullptr);
  EXPECT_TRUE(ringShown());
  // A ball adds 500 to the 300 the rings start with.
  EXPECT_FLOAT_EQ(outer(), 800);
  EXPECT_FLOAT_EQ(inner(), 800);
  EXPECT_EQ(soundNames(), std::vector<std::string>{"afterRevive"});
  // A little under five seconds after the pick-up, with the next wait going just past it, so a
  // boost that ends early or late fails.
  runFor(4.8);
  EXPECT_TRUE(ringShown());
  runFor(0.3);
  EXPECT_FALSE(ringShown());
  EXPECT_FLOAT_EQ(outer(), 300);
  EXPECT_FLOAT_EQ(inner(), 300);
}

TEST_F(HeroPowerBallTest, ElectrodeSpeedsOnlyTheOuterRing) {
  startWithRings(3);
  pickUpBall();
  EXPECT_FLOAT_EQ(outer(), 800);
  EXPECT_FLOAT_EQ(inner(), 300);
  runFor(5.2);
  EXPECT_FLOAT_EQ(outer(), 300);
  // The inner ring got no boost, so nothing may be taken from it at the end either: removing 500
  // here would leave -200.
  EXPECT_FLOAT_EQ(inner(), 300);
}

TEST_F(HeroPowerBallTest, TwoBallsTwoSecondsApart) {
  startWithRings(0);
  pickUpBall();
  runFor(2);
  pickUpBall();
  // Boosts add up: 300 + 500 + 500 = 1300.
  EXPECT_FLOAT_EQ(outer(), 1300);
  runFor(2.8);
  // About 4.8 s after the first ball, so both boosts still hold.
  EXPECT_FLOAT_EQ(outer(), 1300);
  runFor(0.3);  // 5 s after the first
  // Each ball takes back its own 500 instead of resetting the speed, so 800 remains for the second
  // one. The shown ring does not wait for that: it goes off when the first ball's time is up.
  EXPECT_FLOAT_EQ(outer(), 800);
  EXPECT_FALSE(ringShown());
  runFor(2);
  // About 7.1 s after the first ball the second has run out too, and both rings are back at their
  // starting speed.
  EXPECT_FLOAT_EQ(outer(), 300);
  EXPECT_FLOAT_EQ(inner(), 300);
}

}  // namespace
}  // namespace trevalon

namespace trevalon {
namespace {

// The movers of the waves stop while the hero is down and move again once it is back.
TEST_F(HeroPassesTest, WaveMoversStopWhileDownAndMoveAgainAfter) {
  runFor(0.4);
  // The function hides the component's concrete type, so movers of different classes can share one
  // table and be checked through Component.
  struct Row {
    const char* tag;
    std::function<Component*(GameObject&)> add;
  };
  // enemyMovement appears under two tags, because the passes must reach it on random movers and on
  // power enemies alike.
  const Row rows[] = {
      {"SpeedoEnemy", [](GameObject& o) -> Component* { return o.addComponent<SpeedoMove>(); }},
      {"SpeedoEnemy2", [](GameObject& o) -> Component* { return o.addComponent<SpeedoMove2>(); }},
      {"RandomMoveEnemy", [](GameObject& o) -> Component* { return o.addComponent<enemyMovement>(); }},
      {"PowerEnemy", [](GameObject& o) -> Component* { return o.addComponent<enemyMovement>(); }},
  };
  std::vector<Component*> movers;
  for (const Row& row : rows) {
    GameObject* o = engine.createObject(row.tag);
    // The tag is set as well as the name, so an object can be found either way.
    o->setTag(row.tag);
    o->setPosition(Vec3{4, 4});
    movers.push_back(row.add(*o));
  }
  touchHero("Enamy");
  runFrames(2);
  // The components themselves are switched off, so this does not depend on the movers having a
  // body to hold.
  for (Component* m : movers) EXPECT_FALSE(m->enabled()) << m->gameObject()->tag();
  hero->isPlayerDead = false;
  // One frame of the release pass must switch them on again, before the hero is back in play.
  runFrames(1);
  for (Component* m : movers) EXPECT_TRUE(m->enabled()) << m->gameObject()->tag();
}

}  // namespace
}  // namespace trevalon
