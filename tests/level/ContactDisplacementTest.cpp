// Contact displacement: an area that sets the nearest enemy of a touching kind down beside the
// touching one (the two hunting kinds pull each other), bosses just below or above the contact, and
// the hero down against two bosses. Contacts are handed to the area directly in a small scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "level/getClosestEnemy.h"

namespace trevalon {
namespace {

// The tests place tagged objects around an area and call its trigger handlers by hand, so no
// physics step decides when a contact happens. A handler looks at the tag of the touching object,
// finds the object to move and sets its position at once, which is why positions are checked right
// after the call. The area also keeps what it found in public fields, which some tests read.
class ContactDisplacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::loadTestScene(
        engine, [this](Engine& e) { area = e.createObject("Area")->addComponent<getClosestEnemy>(); });
  }

  // The tag doubles as the object's name, so a failed position check prints which kind was
  // misplaced.
  GameObject* add(const std::string& tag, Vec3 at, bool trigger = true) {
    GameObject* o = engine.createObject(tag);
    o->setTag(tag);
    o->setPosition(at);
    o->addComponent<CircleCollider2D>()->setIsTrigger(trigger);
    return o;
  }
  static Collider2D& colliderOf(GameObject* o) { return *o->getComponent<Collider2D>(); }

  Engine engine;
  getClosestEnemy* area = nullptr;
};

// Depth is compared too, because a moved hunter or army takes over the z of the object that
// touched.
void expectAt(const GameObject* o, Vec3 at) {
  EXPECT_NEAR(o->position().x, at.x, 1e-5) << o->name();
  EXPECT_NEAR(o->position().y, at.y, 1e-5) << o->name();
  EXPECT_NEAR(o->position().z, at.z, 1e-5) << o->name();
}

TEST_F(ContactDisplacementTest, AStayingChaserIsPulledEveryStepAndARandomMoverJoinsIt) {
  // This chaser is both the touching one and the nearest, so it is set to its own position minus
  // (0.5, 0.5): (1, 0) becomes (0.5, -0.5), then (0, -1). The mover lands on the same point, and z
  // stays 2.
  GameObject* near = add("Enamy", {1, 0, 2});
  GameObject* far = add("Enamy", {5, 5});
  GameObject* mover = add("RandomMoveEnemy", {10, 10});
  area->onTriggerStay2D(colliderOf(near));
  expectAt(near, {0.5f, -0.5f, 2});
  expectAt(mover, {0.5f, -0.5f, 2});
  area->onTriggerStay2D(colliderOf(near));
  expectAt(near, {0, -1, 2});
  expectAt(mover, {0, -1, 2});
  expectAt(far, {5, 5});
  EXPECT_EQ(area->closestEnemyF.get(), near);
  EXPECT_EQ(area->closestEnemy.get(), mover);
  // The list holds the two chasers; the random mover is not in it.
  EXPECT_EQ(area->getEnemiesFollow.size(), 2u);

  // A farther chaser touching brings the nearest one to it, and stays where it is.
  area->onTriggerEnter2D(colliderOf(far));
  // Nearness is not measured from the touching object, or "far" would have been its own nearest.
  // The near chaser goes to (5 - 0.5, 5 - 0.5), and its z drops from 2 to the 0 of the one
  // touching.
  expectAt(near, {4.5f, 4.5f});
  expectAt(far, {5, 5});
}

TEST_F(ContactDisplacementTest, ATouchingRandomMoverPullsTheNearestChaserOnEntryAndExitToo) {
  GameObject* mover = add("RandomMoveEnemy", {2, 2});
  GameObject* chaser = add("Enamy", {-4, 1});
  // The mover is its own nearest, so it shifts from (2, 2) to (1.5, 1.5) and the chaser joins it
  // there; the exit repeats the shift from the new place.
  area->onTriggerEnter2D(colliderOf(mover));
  expectAt(mover, {1.5f, 1.5f});
  expectAt(chaser, {1.5f, 1.5f});
  area->onTriggerExit2D(colliderOf(mover));
  expectAt(mover, {1, 1});
  expectAt(chaser, {1, 1});
}

TEST_F(ContactDisplacementTest, AHunterWhoseColliderIsSolidMovesNothing) {
  // The chaser keeps its trigger collider, so it is the touching object's own collider that
  // decides.
  GameObject* mover = add("RandomMoveEnemy", {2, 2}, false);
  GameObject* chaser = add("Enamy", {-4, 1});
  area->onTriggerEnter2D(colliderOf(mover));
  area->onTriggerStay2D(colliderOf(mover));
  area->onTriggerExit2D(colliderOf(mover));
  expectAt(mover, {2, 2});
  expectAt(chaser, {-4, 1});
}

TEST_F(ContactDisplacementTest, ArmiesArePulledOnlyWhileStayingEvenWithASolidCollider) {
  const char* armies[] = {"SpeedoEnemy", "SpeedoEnemy2",    "SandArmy",  "SooterArmy", "DarcshoArmy",
                          "KataEnemy",   "NightMastorArmy", "GoledArmy", "VolcaArmy",  "MeltorArmy"};
  for (const char* tag : armies) {
    // The touching one is farther from the area than the other, so it is not the one moved. The
    // other goes to (3 - 0.5, 0 - 0.5).
    GameObject* touching = add(tag, {3, 0}, false);
    GameObject* nearest = add(tag, {0, 1});
    area->onTriggerEnter2D(colliderOf(touching));
    area->onTriggerExit2D(colliderOf(touching));
    expectAt(nearest, {0, 1});
    area->onTriggerStay2D(colliderOf(touching));
    expectAt(nearest, {2.5f, -0.5f});
    expectAt(touching, {3, 0});
    EXPECT_EQ(area->closestEnemy.get(), nearest) << tag;
    engine.destroy(touching);
    engine.destroy(nearest);
    // A frame after the destroy calls lets the removal finish before the next pair is added.
    engine.frame();
  }
}

TEST_F(ContactDisplacementTest, OfTwoEquallyNearArmiesTheOneFoundFirstIsMoved) {
  // Both stand 2 units from the area, and the touching one is much farther off. A later candidate
  // has to be strictly nearer to replace the first.
  GameObject* first = add("SandArmy", {0, 2});
  GameObject* second = add("SandArmy", {2, 0});
  GameObject* touching = add("SandArmy", {-6, -6});
  area->onTriggerStay2D(colliderOf(touching));
  expectAt(first, {-6.5f, -6.5f});
  expectAt(second, {2, 0});
}

TEST_F(ContactDisplacementTest, BossesAreSetByTheContactAndTwoOfThemPushTheHeroDown) {
  struct Case {
    std::string tag;
    bool movesHero;
    Vec3 step;
  };
  // Each step is the shift for one stay contact. Two contacts must add up: the sand monster goes
  // from y 3 to 3.3, while the Sooter boss stays and sends the hero from y -2 to -2.6.
  const Case cases[] = {
      {"SandMonster", false, {0, 0.15f}},  {"SooterBoss", true, {0, -0.3f}},
      {"DarcshoBoss", false, {0, -0.15f}}, {"ElectrocBoss", false, {0, -0.2f}},
      {"NightMastor", false, {0, -0.15f}}, {"GoledBoss", false, {0, -0.3f}},
      {"VolcaBoss", false, {0, -0.15f}},   {"MeltorBoss", true, {0, -0.15f}},
  };
  GameObject* hero = add("Player", {1, -2, 0.5f});
  for (const Case& c : cases) {
    // The cases share one hero, so a shift from an earlier boss has to be undone.
    hero->setPosition({1, -2, 0.5f});
    GameObject* boss = add(c.tag, {4, 3, 1});
    area->onTriggerEnter2D(colliderOf(boss));
    expectAt(boss, {4, 3, 1});
    area->onTriggerStay2D(colliderOf(boss));
    area->onTriggerStay2D(colliderOf(boss));
    const Vec3 moved = c.step * 2;
    expectAt(boss, c.movesHero ? Vec3{4, 3, 1} : Vec3{4, 3, 1} + moved);
    expectAt(hero, c.movesHero ? Vec3{1, -2, 0.5f} + moved : Vec3{1, -2, 0.5f});
    engine.destroy(boss);
    engine.frame();
  }
}

TEST_F(ContactDisplacementTest, WithoutAHeroTheBossContactDoesNothingAndOtherTagsAreIgnored) {
  GameObject* boss = add("SooterBoss", {4, 3});
  // "Player2" begins like the hero's tag but must not be taken for the hero when the boss looks
  // for one.
  GameObject* other = add("Player2", {1, 1});
  area->onTriggerStay2D(colliderOf(boss));
  area->onTriggerStay2D(colliderOf(other));
  expectAt(boss, {4, 3});
  expectAt(other, {1, 1});
}

}  // namespace
}  // namespace trevalon
