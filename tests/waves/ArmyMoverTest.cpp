// The army movers: the waypoint walk (order, arrival, facing, the hero check, the physics step), the
// path each mover takes from its spawner, the hero chaser and the one-push mover.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/RigidBody2D.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/Enamy.h"
#include "waves/GoledArmyMovement.h"
#include "waves/GoledArmySpawn.h"
#include "waves/MeltorArmyMovement.h"
#include "waves/MeltorArmySpawn.h"
#include "waves/PhysicsMove.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpeedoMove.h"
#include "waves/SpeedoMove2.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/VolcaArmyMovement.h"
#include "waves/VolcaArmySpawn.h"
#include "waves/enemyMovement.h"
#include "waves/kataEnemyMovement.h"

namespace trevalon {
namespace {

constexpr float kFrame = 1.0f / 35;

// One scene with a hero, paths, and the enemy under test. The spawners that publish the paths sit on
// an inactive object, so only their published fields take part.
struct MoverScene {
  // Registers scene 1, loads it, and leaves the frames to the caller. The hero and the spawner
  // object are made before `content` runs, so `content` may already move or hide them. `content`
  // usually captures the test's locals by reference, so those pointers are to be read only after a
  // frame has run. The hero stands at (50, 50), well away from the paths, and matters to a walk
  // only by being active or not.
  void build(std::function<void(Engine&)> content) {
    engine.scenes().add({1, "Movers", [this, content](Engine& e) {
                           hero = e.createObject("Player");
                           hero->setTag("Player");
                           hero->setPosition({50, 50});
                           spawners = e.createObject("Spawners");
                           spawners->setActive(false);
                           content(e);
                         }});
    engine.loadScene(1);
  }
  // Counts frames, not seconds: without a host the tests reckon with 35 frames a second, so a
  // speed of 7 means 0.2 units a frame and `runFrames(35)` is one second.
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // The order of `points` becomes the child order, which is the order a sequential mover follows
  // and the index that `current` reports.
  GameObject* path(Engine& e, std::vector<Vec2> points) {
    GameObject* p = e.createObject("WayPoints");
    for (Vec2 at : points) e.createObject("Point", p)->setPosition(at);
    return p;
  }
  // Without a body only the walk itself moves the enemy, so positions can be checked exactly. With
  // one, the physics steps carry it too and its rotation can be read; gravity is off so that
  // nothing but the mover sets it in motion.
  GameObject* enemyAt(Engine& e, Vec2 at, bool withBody) {
    GameObject* o = e.createObject("Enemy");
    o->setPosition(at);
    if (withBody) o->addComponent<RigidBody2D>()->setGravityScale(0);
    return o;
  }

  Engine engine;
  GameObject* hero = nullptr;
  GameObject* spawners = nullptr;
};

// Each mover with the spawner that publishes its path. `publish` hands the spawner the path under
// test and a decoy on the fields the mover must not read.
struct MoverRow {
  std::string name;
  // True if the walk stands still while the hero is inactive.
  bool needsHero;
  // True if the mover also switches off collisions between layer 10 and the army layer; the army
  // layer's collision with itself goes off for every row.
  bool turnsOffLayer10;
  // Runs before `attach`, since the mover finds its path through the spawner's static `instance`.
  // The decoy may be null: only the first two rows store it, in a field that their mover does not
  // read.
  std::function<void(GameObject& spawners, GameObject* path, GameObject* decoy)> publish;
  // Returns the common base, which lets one test body set `speed` and read `current` and
  // `pointsToFollow` for every mover.
  std::function<PathWalk*(GameObject& enemy)> attach;
};

// Tests below pick rows by position: 0 is SpeedoMove, 2 enemyMovement and 3 GoledArmyMovement. A
// new row belongs at the end, or those indices have to change with it.
const std::vector<MoverRow>& moverRows() {
  static const std::vector<MoverRow> rows = {
      {"SpeedoMove", false, false,
       [](GameObject& s, GameObject* p, GameObject* decoy) {
         auto* spawner = s.addComponent<SpwanSpeedoEnemy>();
         // Both speedo movers share this spawner and differ only in the field they read, so a
         // mover that read the wrong one would head for the decoy at y = 9.
         spawner->speedoWayPoints = p;
         spawner->speedoWayPoints2 = decoy;
         // `instance` is static and outlives the scene, so each scene publishes its own spawner
         // before a mover looks for it.
         SpwanSpeedoEnemy::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<SpeedoMove>(); }},
      {"SpeedoMove2", false, false,
       [](GameObject& s, GameObject* p, GameObject* decoy) {
         auto* spawner = s.addComponent<SpwanSpeedoEnemy>();
         // The same two fields the other way round: here the second one holds the real path.
         spawner->speedoWayPoints = decoy;
         spawner->speedoWayPoints2 = p;
         SpwanSpeedoEnemy::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<SpeedoMove2>(); }},
      {"enemyMovement", true, true,
       [](GameObject& s, GameObject* p, GameObject*) {
         auto* spawner = s.addComponent<CretaeRandomMoveEnemy>();
         spawner->wayPoints = p;
         CretaeRandomMoveEnemy::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<enemyMovement>(); }},
      {"GoledArmyMovement", true, false,
       [](GameObject& s, GameObject* p, GameObject*) {
         auto* spawner = s.addComponent<GoledArmySpawn>();
         spawner->goledArmyWayPoints = p;
         GoledArmySpawn::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<GoledArmyMovement>(); }},
      {"kataEnemyMovement", false, false,
       [](GameObject& s, GameObject* p, GameObject*) {
         auto* spawner = s.addComponent<SpawnKataEnemy>();
         spawner->kataWayPoints = p;
         SpawnKataEnemy::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<kataEnemyMovement>(); }},
      {"MeltorArmyMovement", true, false,
       [](GameObject& s, GameObject* p, GameObject*) {
         auto* spawner = s.addComponent<MeltorArmySpawn>();
         spawner->meltorArmyWayPoints = p;
         MeltorArmySpawn::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<MeltorArmyMovement>(); }},
      {"VolcaArmyMovement", true, false,
       [](GameObject& s, GameObject* p, GameObject*) {
         auto* spawner = s.addComponent<VolcaArmySpawn>();
         spawner->volcaArmyWayPoints = p;
         VolcaArmySpawn::instance = spawner;
       },
       [](GameObject& o) -> PathWalk* { return o.addComponent<VolcaArmyMovement>(); }},
  };
  return rows;
}

// The enemy starts 2 units from its only point. At speed 7 it covers 0.2 units a frame and needs
// about 10 frames, so 40 are ample. The first run has the hero hidden, the second has him back; a
// mover without a hero check has arrived after the first, the others only after the second.
TEST(ArmyMoverTest, EachMoverWalksThePathOfItsSpawnerWhenItMayAndStaysOnASinglePoint) {
  for (const MoverRow& row : moverRows()) {
    SCOPED_TRACE(row.name);
    // A fresh engine for each row, so the layer switches seen at the end were made by this mover
    // and not by an earlier one.
    MoverScene scene;
    PathWalk* mover = nullptr;
    GameObject* enemy = nullptr;
    scene.build([&](Engine& e) {
      row.publish(*scene.spawners, scene.path(e, {{0, 0}}), scene.path(e, {{0, 9}, {9, 9}}));
      enemy = scene.enemyAt(e, {2, 0}, false);
      mover = row.attach(*enemy);
      mover->speed = 7;
      // Hidden before the mover's first frame. The walk must therefore look at the hero again
      // later, as a mover that started without him still has to set off once he is back.
      scene.hero->setActive(false);
    });
    scene.runFrames(40);
    EXPECT_NEAR(enemy->position().x, row.needsHero ? 2 : 0, 1e-5);
    scene.hero->setActive(true);
    scene.runFrames(40);
    EXPECT_NEAR(enemy->position().x, 0, 1e-5);
    EXPECT_NEAR(enemy->position().y, 0, 1e-5);
    // With one point the next index wraps to 0 again, for the sequential and the random movers
    // alike.
    EXPECT_EQ(mover->current, 0);
    ASSERT_EQ(mover->pointsToFollow.size(), 1u);
    EXPECT_FALSE(scene.engine.physics().layersCollide(kArmyLayer, kArmyLayer));
    EXPECT_EQ(scene.engine.physics().layersCollide(10, kArmyLayer), !row.turnsOffLayer10);
  }
}

// Arrival is checked before the step. The enemy starts on point 0, so frame 1 picks point 1 and
// moves to (1, 0), frame 2 picks point 2 and moves to (1, 1), and frame 3 wraps to point 0 and
// goes one unit down the diagonal.
TEST(ArmyMoverTest, SequentialMoverTakesTheNextPointOnArrivalInTheSameFrameAndWrapsAround) {
  MoverScene scene;
  SpeedoMove* mover = nullptr;
  GameObject* enemy = nullptr;
  scene.build([&](Engine& e) {
    moverRows()[0].publish(*scene.spawners, scene.path(e, {{0, 0}, {1, 0}, {1, 1}}), nullptr);
    enemy = scene.enemyAt(e, {0, 0}, false);
    mover = enemy->addComponent<SpeedoMove>();
    mover->speed = 35;  // one unit a frame
  });
  std::vector<int> heading;
  std::vector<Vec3> at;
  for (int i = 0; i < 4; ++i) {
    scene.engine.frame();
    heading.push_back(mover->current);
    at.push_back(enemy->position());
  }
  // The last 0 is no second wrap: frame 4 begins 0.41 units from point 0, which is outside the
  // arrival radius, so the heading stays.
  EXPECT_EQ(heading, (std::vector<int>{1, 2, 0, 0}));
  EXPECT_NEAR(at[0].x, 1, 1e-5);  // the arrival frame already moved on to point 1
  EXPECT_NEAR(at[0].y, 0, 1e-5);
  EXPECT_NEAR(at[1].x, 1, 1e-5);
  EXPECT_NEAR(at[1].y, 1, 1e-5);
  EXPECT_NEAR(distance(at[2], Vec3{0, 0}), std::sqrt(2.0f) - 1, 1e-4);  // back towards point 0
}

TEST(ArmyMoverTest, RandomOrderMoverDrawsAmongAllPoints) {
  MoverScene scene;
  GoledArmyMovement* mover = nullptr;
  scene.build([&](Engine& e) {
    // The points are at most 0.07 apart and a step at speed 1 is about 0.03, so the enemy never
    // leaves the cluster.
    moverRows()[3].publish(*scene.spawners, scene.path(e, {{0, 0}, {0.05f, 0}, {0, 0.05f}}), nullptr);
    mover = scene.enemyAt(e, {0, 0}, false)->addComponent<GoledArmyMovement>();
    mover->speed = 1;
  });
  // Every point lies within the arrival radius, so each frame is an arrival and a fresh draw.
  std::vector<bool> seen(3, false);
  for (int i = 0; i < 60; ++i) {
    scene.engine.frame();
    // These two stop the test at once on a bad index, because `current` is used to index `seen`
    // below.
    ASSERT_GE(mover->current, 0);
    ASSERT_LT(mover->current, 3);
    seen[mover->current] = true;
  }
  // Sixty even draws would miss one of three points about once in ten billion runs, so a gap here
  // means that the draw leaves a point out.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

// The expected angle is that of the direction plus 90 degrees, so rotation 0 faces down: (5, 0)
// has angle 0 and gives 90, (0, 5) has angle 90 and gives 180.
TEST(ArmyMoverTest, FacingFollowsTheDirectionToTheWaypoint) {
  struct Case {
    Vec2 point;
    float degrees;
  };
  for (Case c : {Case{{5, 0}, 90}, Case{{0, 5}, 180}, Case{{-5, 0}, 270}, Case{{0, -5}, 0}}) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    MoverScene scene;
    SpeedoMove* mover = nullptr;
    RigidBody2D* body = nullptr;
    scene.build([&](Engine& e) {
      moverRows()[0].publish(*scene.spawners, scene.path(e, {c.point}), nullptr);
      GameObject* enemy = scene.enemyAt(e, {0, 0}, true);
      body = enemy->getComponent<RigidBody2D>();
      mover = enemy->addComponent<SpeedoMove>();
      mover->speed = 1;
    });
    // Two frames at speed 1 cover a small part of the 5 units, so the point is not reached and the
    // direction holds.
    scene.runFrames(2);
    // A body may report the same facing as -90 or 270; adding 360 before the remainder maps both
    // to 270.
    EXPECT_NEAR(std::fmod(body->rotation() + 360, 360), c.degrees, 1e-3);
    // `movement` is a unit vector without the speed in it, hence the division by the distance of
    // 5.
    EXPECT_NEAR(mover->movement.x, c.point.x / 5, 1e-5);
    EXPECT_NEAR(mover->movement.y, c.point.y / 5, 1e-5);
  }
}

// While the hero is hidden the walk neither steps nor picks a new direction, but `movement` keeps
// its last value and the physics steps go on applying it.
TEST(ArmyMoverTest, WithoutTheHeroAMoverWithAHeroCheckNeitherMovesNorTurnsButDriftsOn) {
  MoverScene scene;
  enemyMovement* mover = nullptr;
  GameObject* enemy = nullptr;
  GameObject* point = nullptr;
  RigidBody2D* body = nullptr;
  scene.build([&](Engine& e) {
    GameObject* p = scene.path(e, {{20, 0}});
    point = p->child(0);
    moverRows()[2].publish(*scene.spawners, p, nullptr);
    enemy = scene.enemyAt(e, {0, 0}, true);
    body = enemy->getComponent<RigidBody2D>();
    mover = enemy->addComponent<enemyMovement>();
    mover->speed = 2;
  });
  scene.runFrames(5);
  // An assertion, since the rest compares against this heading: the enemy must already face +x
  // before the hero goes.
  ASSERT_NEAR(body->rotation(), 90, 1e-3);
  scene.hero->setActive(false);
  point->setPosition({0, 20});  // with the hero up this would turn the enemy upwards
  Vec3 before = enemy->position();
  scene.runFrames(35);
  EXPECT_NEAR(body->rotation(), 90, 1e-3);
  EXPECT_NEAR(mover->movement.x, 1, 1e-5);
  EXPECT_NEAR(mover->movement.y, 0, 1e-5);
  // Only the physics steps carry it now: speed x one second, still along +x.
  EXPECT_NEAR(enemy->position().x - before.x, 2, 0.05);
  EXPECT_NEAR(enemy->position().y, 0, 1e-4);

  scene.hero->setActive(true);
  scene.runFrames(1);
  // From (x, 0) to the point at (0, 20) the direction leans left of straight up by atan2(x, 20),
  // which adds to the 180 of facing up. At x = 2.5 that is 187.1 degrees. Half a degree allows for
  // the little the enemy moves within the frame.
  EXPECT_NEAR(std::fmod(body->rotation() + 360, 360), 180 + std::atan2(enemy->position().x, 20) * 57.29578f,
              0.5);
}

// The hero is 10 units up and the chaser covers about 6 in the two seconds, so it never reaches or
// passes him and the direction stays straight up.
TEST(ArmyMoverTest, ChaserRunsAtTheHeroAndDriftsOnOnceTheHeroIsHidden) {
  MoverScene scene;
  Enamy* chaser = nullptr;
  GameObject* enemy = nullptr;
  RigidBody2D* body = nullptr;
  scene.build([&](Engine& e) {
    scene.hero->setPosition({0, 10});
    enemy = scene.enemyAt(e, {0, 0}, true);
    body = enemy->getComponent<RigidBody2D>();
    chaser = enemy->addComponent<Enamy>();
    chaser->moveSpeed = 3;
  });
  scene.runFrames(35);
  EXPECT_NEAR(body->rotation(), 180, 1e-3);
  EXPECT_NEAR(enemy->position().y, 3, 0.1);  // physics steps only: moveSpeed x one second
  EXPECT_NEAR(enemy->position().x, 0, 1e-4);
  EXPECT_FALSE(scene.engine.physics().layersCollide(kArmyLayer, kArmyLayer));

  scene.hero->setActive(false);
  // A chaser still following the hidden hero would now turn left; x staying at 0 and the rotation
  // at 180 show that it keeps its old direction.
  scene.hero->setPosition({-10, 0});
  Vec3 before = enemy->position();
  scene.runFrames(35);
  EXPECT_NEAR(enemy->position().y - before.y, 3, 0.1);
  EXPECT_NEAR(enemy->position().x, 0, 1e-4);
  EXPECT_NEAR(body->rotation(), 180, 1e-3);
}

// Unlike the path movers, which set off when the hero comes back, the chaser does not look for him
// again, so `movement` stays zero for good.
TEST(ArmyMoverTest, ChaserStartedWithoutAHeroNeverChases) {
  MoverScene scene;
  Enamy* chaser = nullptr;
  GameObject* enemy = nullptr;
  scene.build([&](Engine& e) {
    scene.hero->setActive(false);
    enemy = scene.enemyAt(e, {1, 1}, true);
    chaser = enemy->addComponent<Enamy>();
    chaser->moveSpeed = 3;
  });
  scene.runFrames(3);
  scene.hero->setActive(true);  // too late: the chaser looked for the hero only when it started
  scene.runFrames(35);
  EXPECT_EQ(chaser->movement, Vec2{});
  EXPECT_NEAR(enemy->position().x, 1, 1e-5);
  EXPECT_NEAR(enemy->position().y, 1, 1e-5);
}

TEST(ArmyMoverTest, PhysicsMovePushesOnce) {
  MoverScene scene;
  RigidBody2D* body = nullptr;
  scene.build([&](Engine& e) {
    GameObject* o = scene.enemyAt(e, {0, 0}, true);
    body = o->getComponent<RigidBody2D>();
    o->addComponent<CircleCollider2D>()->setRadius(0.5f);  // a body needs a shape to have mass
    o->addComponent<PhysicsMove>()->force = 50;
  });
  scene.runFrames(1);
  Vec2 first = body->velocity();
  EXPECT_GT(first.x, 0);
  // The push is equal on both axes, so the body leaves along the diagonal.
  EXPECT_FLOAT_EQ(first.x, first.y);
  scene.runFrames(10);
  // A force applied on every frame would have raised the velocity over these ten frames; an
  // unchanged value shows a single push.
  EXPECT_NEAR(body->velocity().x, first.x, 1e-4);
}

}  // namespace
}  // namespace trevalon
