// The physics glue through the real frame loop: contacts (begin, stay, end, collision), switching
// colliders off, layers, time scale, moves, freezing, shape changes and bodies following objects.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "engine/Physics.h"

namespace trevalon {
namespace {

using testing::Log;

// Numbers the physics steps from 1 and runs the test's script at the start of each, in fixedUpdate,
// that is before the world steps.
class StepDriver : public Component {
 public:
  // Set inside the build function passed to load, after this component exists and before the first
  // frame, so step 1 already runs it. An empty script is allowed and only counts steps.
  std::function<void(int)> script;
  int steps = 0;
  void fixedUpdate() override {
    // Counted before the script runs, so script and contact calls of one physics step see the same
    // number: an enemy moved by the script at step 3 is logged as "3 enter enemy".
    ++steps;
    if (script) script(steps);
  }
};

// Logs each contact call as "<step> <kind> <other object>".
class ContactProbe : public Component {
 public:
  ContactProbe(const StepDriver* driver, Log* log) : driver_(driver), log_(log) {}
  void onTriggerEnter2D(Collider2D& other) override { add("enter", other); }
  void onTriggerStay2D(Collider2D& other) override { add("stay", other); }
  void onTriggerExit2D(Collider2D& other) override { add("exit", other); }
  void onCollisionEnter2D(const Collision2D& collision) override {
    // In a Collision2D the plain collider is the other party; otherCollider is the receiver's own.
    add("collide", *collision.collider);
    // Each collision overwrites the one before, so a test that reads this first checks that the
    // log holds a single entry.
    last = collision;
  }
  Collision2D last;

 private:
  void add(const char* kind, Collider2D& other) {
    // The step is read from the driver at the moment of delivery, which ties every entry to the
    // step that caused it.
    log_->push_back(std::to_string(driver_->steps) + " " + kind + " " + other.gameObject()->name());
  }
  const StepDriver* driver_;
  Log* log_;
};

// Shared base of the scene tests. A test calls load, then runToStep, then compares the logs.
// Scripts capture the test's local variables by reference, which works because the test body is
// still running whenever a frame runs them.
class PhysicsTest : public ::testing::Test {
 protected:
  // Builds the scene around a step driver and runs its first frame (physics step 1).
  void load(std::function<void(Engine&)> build) {
    // The driver is created before build runs, because circle hands the driver pointer to its
    // probes and build assigns driver->script.
    testing::loadTestScene(engine, [this, build](Engine& e) {
      driver = e.createObject("driver")->addComponent<StepDriver>();
      build(e);
    });
  }
  void runToStep(int step) {
    // Frames and steps differ in length: a frame is 1/35 s and a step 0.02 s, so some frames run
    // two steps and the count can end one past `step`. The limit of 1000 frames ends the loop if
    // steps stop coming.
    for (int frames = 0; driver->steps < step && frames < 1000; ++frames) engine.frame();
  }
  // A circle collider at `at`; with a rigid body of `type` unless `withBody` is false; its contacts
  // go to `log` when one is given.
  GameObject* circle(Engine& e, const std::string& name, Vec2 at, float radius, bool trigger, bool withBody,
                     BodyType type = BodyType::Dynamic, Log* probeLog = nullptr) {
    // Position comes first, so the body and collider start in place. The rigid body is added
    // before the collider, and gravity is switched off so that only the script or a set velocity
    // moves the object. Without a body, `type` is not used.
    GameObject* o = e.createObject(name);
    o->setPosition(at);
    if (withBody) {
      auto* rb = o->addComponent<RigidBody2D>();
      rb->setBodyType(type);
      rb->setGravityScale(0);
    }
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(radius);
    c->setIsTrigger(trigger);
    if (probeLog) o->addComponent<ContactProbe>(driver, probeLog);
    return o;
  }

  Log heroLog, enemyLog;  // outlive the engine
  Engine engine;
  // Null until load has built a scene, so runToStep and probes depend on load having started.
  // Another load replaces it with a new driver that counts from 0.
  StepDriver* driver = nullptr;
};

// --- trigger contacts ----------------------------------------------------------------------------

struct StayCase {
  const char* name;
  BodyType enemyType;
  bool heroHasBody;  // a dynamic body of its own, else a static body that follows the object
  // Steps logged as "stay" between the begin and the end. With 4, the enemy arrives at step 3,
  // stays in steps 4 to 7 and leaves at 8; with 0 it arrives at 3 and leaves at 4.
  int stayedSteps;
  bool reported;  // Box2D reports a pair only when one of its bodies is dynamic
};

// GoogleTest finds this through the argument's namespace and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StayCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsTriggerStay : public PhysicsTest, public ::testing::WithParamInterface<StayCase> {};

// Moves the enemy onto the hero and away again by placing it, then checks the whole log, so a
// missing, doubled or late call fails as well as a wrong one.
TEST_P(PhysicsTriggerStay, EnteredStayedAndLeftGivesOneBeginKStaysOneEnd) {
  const StayCase& c = GetParam();
  GameObject* enemy = nullptr;
  load([&](Engine& e) {
    circle(e, "hero", {0, 0}, 0.5f, true, c.heroHasBody, BodyType::Dynamic, &heroLog);
    enemy = circle(e, "enemy", {5, 0}, 0.5f, false, true, c.enemyType, &enemyLog);
    // leaveAt is worked out once and held by value in the script, since the script outlives the
    // build function that creates it.
    driver->script = [&, leaveAt = 3 + c.stayedSteps + 1](int step) {
      // At 0.6 apart the two circles overlap, as their radii add up to 1; at 5 apart they do not.
      if (step == 3) enemy->setPosition({0.6f, 0});
      if (step == leaveAt) enemy->setPosition({5, 0});
    };
  });
  // Runs three steps beyond the leaving step, so a stray stay or second exit would still reach the
  // log.
  runToStep(3 + c.stayedSteps + 4);

  Log expected;
  // For a pair that is not reported the expected log stays empty, and both sides must then have
  // heard nothing.
  if (c.reported) {
    expected.push_back("3 enter enemy");
    for (int s = 4; s < 4 + c.stayedSteps; ++s) expected.push_back(std::to_string(s) + " stay enemy");
    expected.push_back(std::to_string(4 + c.stayedSteps) + " exit enemy");
  }
  EXPECT_EQ(heroLog, expected);
  // Turns the hero's expected log into the enemy's by replacing the five letters of "enemy" at the
  // end: "3 enter enemy" becomes "3 enter hero".
  for (std::string& line : expected) line.replace(line.size() - 5, 5, "hero");
  EXPECT_EQ(enemyLog, expected) << "both sides hear the contact";
}

// The last argument builds the test name from the case name, so case names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerStay,
                         ::testing::Values(StayCase{"DynamicIntoStatic", BodyType::Dynamic, false, 4, true},
                                           StayCase{"DynamicIntoDynamic", BodyType::Dynamic, true, 2, true},
                                           StayCase{"InAndOutAtOnce", BodyType::Dynamic, false, 0, true},
                                           StayCase{"KinematicIntoStatic", BodyType::Kinematic, false, 3,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The circles overlap from the start and nothing moves, so each begin and end in the logs comes
// from the switches alone. Step 4 is silent because the collider is off.
TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactAndOnAgainBeginsIt) {
  GameObject* enemy = nullptr;
  load([&](Engine& e) {
    circle(e, "hero", {0, 0}, 0.5f, true, false, BodyType::Static, &heroLog);
    enemy = circle(e, "enemy", {0.5f, 0}, 0.5f, false, true, BodyType::Dynamic, &enemyLog);
    driver->script = [&](int step) {
      auto* collider = enemy->getComponent<Collider2D>();
      if (step == 3) collider->setEnabled(false);
      if (step == 5) collider->setEnabled(true);
      if (step == 6) {  // off and on before the same step: left, then entered
        collider->setEnabled(false);
        collider->setEnabled(true);
      }
      // The two sides differ here: the hero is told of the exit at step 8, while the enemy's last
      // entry is from step 7. Steps 9 and 10 must add nothing.
      if (step == 8) enemy->setActive(false);
    };
  });
  runToStep(10);
  EXPECT_EQ(heroLog, (Log{"1 enter enemy", "2 stay enemy", "3 exit enemy", "5 enter enemy", "6 exit enemy",
                          "6 enter enemy", "7 stay enemy", "8 exit enemy"}));
  EXPECT_EQ(enemyLog, (Log{"1 enter hero", "2 stay hero", "3 exit hero", "5 enter hero", "6 exit hero",
                           "6 enter hero", "7 stay hero"}))
      << "the switched-off collider's object still hears the exit; a deactivated object hears nothing";
}

TEST_F(PhysicsTest, ADisabledColliderGivesNoContacts) {
  load([&](Engine& e) {
    circle(e, "hero", {0, 0}, 0.5f, true, false, BodyType::Static, &heroLog);
    GameObject* enemy = circle(e, "enemy", {0.5f, 0}, 0.5f, true, true, BodyType::Dynamic, &enemyLog);
    // Switched off after it was built but before the first step, so the overlap at 0.5 must not
    // give even one begin.
    enemy->getComponent<Collider2D>()->setEnabled(false);
  });
  runToStep(5);
  EXPECT_TRUE(heroLog.empty());
  EXPECT_TRUE(enemyLog.empty());
}

// A handler that hides what it touches, as the hero does when it dies: pairs it ends in the middle of
// a delivery are skipped or ended cleanly, never half told.
class Hider : public Component {
 public:
  explicit Hider(Log* log) : log_(log) {}
  // The entry is written before anything is hidden, so an exit caused by the hiding can only come
  // after its enter in the log. The hidden objects include the one being reported.
  void onTriggerEnter2D(Collider2D& other) override {
    log_->push_back("enter " + other.gameObject()->name());
    for (const char* name : {"a", "b"})
      if (GameObject* o = engine().find(name)) o->setActive(false);
  }
  void onTriggerExit2D(Collider2D& other) override { log_->push_back("exit " + other.gameObject()->name()); }

 private:
  Log* log_;
};

TEST_F(PhysicsTest, AHandlerThatHidesOthersMidDeliveryLeavesEveryPairConsistent) {
  load([&](Engine& e) {
    GameObject* hero = circle(e, "hero", {0, 0}, 0.5f, true, false);
    hero->addComponent<Hider>(&heroLog);
    // Each enemy is 0.5 from the hero, less than the 0.8 their radii add up to, so both pairs
    // begin in the same step. The enemies are 1 apart with radii adding up to 0.6, so they do not
    // touch each other and the logs hold hero pairs only.
    circle(e, "a", {0.5f, 0}, 0.3f, false, true, BodyType::Dynamic, &enemyLog);
    circle(e, "b", {-0.5f, 0}, 0.3f, false, true, BodyType::Dynamic, &enemyLog);
  });
  runToStep(4);
  // Whichever enemy is heard first is hidden with the other before the other's begin is told.
  ASSERT_EQ(heroLog.size(), 2u) << ::testing::PrintToString(heroLog);
  // Skips the six characters of "enter ", which leaves the name. The test does not fix which enemy
  // is delivered first, so it takes the name from the log.
  const std::string first = heroLog[0].substr(6);
  EXPECT_EQ(heroLog[1], "exit " + first) << "only the pair that was heard is ended";
  // The enemy may be told of its begin before or after the hero's handler hides it, so either no
  // entry or one is right. Both enemies write to this log, so two entries would mean that the
  // second was told too.
  EXPECT_LE(enemyLog.size(), 1u) << "a hidden enemy hears nothing more";
}

// --- layers --------------------------------------------------------------------------------------

struct LayerCase {
  // The layers given to the two objects, and whether a contact is expected between them.
  int a, b;
  bool meet;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
  *os << c.a << "-" << c.b;
}

class PhysicsLayers : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PhysicsLayers, SwitchedOffPairsNeverMeet) {
  const LayerCase& c = GetParam();
  load([&](Engine& e) {
    // Only 9-9 and 9-10 are switched off. The case 10-9 sets the pair in one order and meets it in
    // the other, while 9-11 and 10-10 show that neither layer is cut off from everything.
    e.physics().setLayerCollision(9, 9, false);
    e.physics().setLayerCollision(9, 10, false);
    // The layer is set after the collider was made but before the first step, so it must reach a
    // collider that already exists.
    circle(e, "x", {0, 0}, 0.5f, true, true, BodyType::Dynamic, &heroLog)->setLayer(c.a);
    circle(e, "y", {0.5f, 0}, 0.5f, false, true, BodyType::Dynamic)->setLayer(c.b);
  });
  runToStep(3);
  EXPECT_EQ(!heroLog.empty(), c.meet) << c.a << "-" << c.b;
  // Asked with the layers swapped, so a setting stored for one order only would fail here.
  EXPECT_EQ(engine.physics().layersCollide(c.b, c.a), c.meet) << "the matrix is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLayers,
                         ::testing::Values(LayerCase{9, 9, false}, LayerCase{9, 10, false},
                                           LayerCase{10, 9, false}, LayerCase{9, 11, true},
                                           LayerCase{10, 10, true}, LayerCase{0, 0, true}));

// The circles keep overlapping and only the enemy's layer changes, so the exit at step 3 comes
// from the layer rule and not from a move. No further stay may follow.
TEST_F(PhysicsTest, ALayerChangeTakesEffectOnTouchingPairs) {
  GameObject* enemy = nullptr;
  load([&](Engine& e) {
    e.physics().setLayerCollision(9, 9, false);
    circle(e, "hero", {0, 0}, 0.5f, true, false, BodyType::Static, &heroLog)->setLayer(9);
    enemy = circle(e, "enemy", {0.5f, 0}, 0.5f, false, true);
    driver->script = [&](int step) {
      if (step == 3) enemy->setLayer(9);
    };
  });
  runToStep(5);
  EXPECT_EQ(heroLog, (Log{"1 enter enemy", "2 stay enemy", "3 exit enemy"}));
}

// --- solid contacts ------------------------------------------------------------------------------

TEST_F(PhysicsTest, SolidBodiesThatMeetBothHearOneCollisionBegin) {
  GameObject *a = nullptr, *b = nullptr;
  load([&](Engine& e) {
    // The circles start with a gap of 1 between their edges and close it at 4 units a second. That
    // takes 0.25 s, about 13 steps, so 40 steps leave ample time for the contact and for any
    // unwanted second one.
    a = circle(e, "a", {-1, 0}, 0.5f, false, true, BodyType::Dynamic, &heroLog);
    b = circle(e, "b", {1, 0}, 0.5f, false, true, BodyType::Dynamic, &enemyLog);
    a->getComponent<RigidBody2D>()->setVelocity({2, 0});
    b->getComponent<RigidBody2D>()->setVelocity({-2, 0});
  });
  runToStep(40);
  // Asserted rather than expected, because the lines below index the first entry.
  ASSERT_EQ(heroLog.size(), 1u) << ::testing::PrintToString(heroLog);
  ASSERT_EQ(enemyLog.size(), 1u);
  // The exact step is left open: the step number is cut off at the first space. The next check
  // only requires that both sides heard the collision in the same step.
  EXPECT_EQ(heroLog[0].substr(heroLog[0].find(' ')), " collide b");
  EXPECT_EQ(heroLog[0].substr(0, heroLog[0].find(' ')), enemyLog[0].substr(0, enemyLog[0].find(' ')));

  const Collision2D& hit = a->getComponent<ContactProbe>()->last;
  EXPECT_EQ(hit.gameObject, b);
  EXPECT_EQ(hit.collider, b->getComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, a->getComponent<Collider2D>());
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f) << "from the other towards the receiver";
  // Velocity of the other object minus that of the receiver, from before the contact slowed them:
  // -2 - 2 = -4. Read after the impact was solved it would be near zero.
  EXPECT_NEAR(hit.relativeVelocity.x, -4, 0.05f);
  ASSERT_FALSE(hit.points.empty());
  // Equal speeds from -1 and 1 bring the circles together halfway, at x = 0.
  EXPECT_NEAR(hit.points[0].x, 0, 0.05f);
  const Collision2D& back = b->getComponent<ContactProbe>()->last;
  EXPECT_NEAR(back.normal.x, 1, 1e-4f);
  EXPECT_LT(a->position().x, b->position().x) << "solid bodies do not pass through each other";
}

// --- the clock -----------------------------------------------------------------------------------

TEST_F(PhysicsTest, FewerStepsRunWhileTheClockIsSlowed) {
  load([](Engine&) {});
  const int before = driver->steps;
  // 2 s divided by steps of 0.02 s gives 100. A step more or less is allowed, since time left over
  // from earlier frames can carry into the count.
  testing::runFrames(engine, 70);  // 2 s at 1/35 s a frame
  const int normal = driver->steps - before;
  // The same 70 frames now give 2 s * 0.02 = 0.04 s of game time, which is 2 steps. The step keeps
  // its length; fewer of them run.
  engine.setTimeScale(0.02f);
  testing::runFrames(engine, 70);  // 0.04 s of game time
  const int slowed = driver->steps - before - normal;
  EXPECT_NEAR(normal, 100, 1);
  EXPECT_NEAR(slowed, 2, 1);
}

// --- moves ---------------------------------------------------------------------------------------

struct MoveCase {
  const char* name;
  BodyType type;
  Vec2 target;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsMove : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

// The script runs before the world steps, so a move asked for at step 3 is carried out by that
// step and first seen at the start of step 4. The body must then go on at its old velocity, not at
// the speed the move would have needed.
TEST_P(PhysicsMove, MovePositionArrivesInTheNextStepAndKeepsTheVelocity) {
  const MoveCase& c = GetParam();
  GameObject* body = nullptr;
  Vec2 afterMove, afterNext, velocityAfterMove;
  load([&](Engine& e) {
    body = circle(e, "body", {0, 0}, 0.5f, false, true, c.type);
    body->getComponent<RigidBody2D>()->setVelocity({1, 0});
    driver->script = [&](int step) {
      auto* rb = body->getComponent<RigidBody2D>();
      if (step == 3) rb->movePosition(c.target);
      if (step == 4) {
        afterMove = body->position().xy();
        velocityAfterMove = rb->velocity();
      }
      if (step == 5) afterNext = body->position().xy();
    };
  });
  runToStep(5);
  EXPECT_NEAR(afterMove.x, c.target.x, 1e-4f);
  EXPECT_NEAR(afterMove.y, c.target.y, 1e-4f);
  EXPECT_EQ(velocityAfterMove, (Vec2{1, 0}));
  // One more step at 1 unit a second adds 0.02, so from a target of 0.3 the body is at 0.32.
  EXPECT_NEAR(afterNext.x, c.target.x + 1 * Clock::kFixedStep, 1e-4f);
}

// The far target is about 9.8 units away. Box2D limits how far a velocity can carry a body in one
// step, by default to 2 units, so this case fails if the move is done by velocity alone.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsMove,
                         ::testing::Values(MoveCase{"Dynamic", BodyType::Dynamic, {0.3f, -0.2f}},
                                           MoveCase{"Kinematic", BodyType::Kinematic, {0.3f, -0.2f}},
                                           MoveCase{
                                               "FartherThanOneStepCanTravel", BodyType::Dynamic, {9, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FreezeAllHoldsTheBodyButItStillMeetsTriggers) {
  GameObject *body = nullptr, *area = nullptr;
  RigidBody2D* rb = nullptr;
  Vec3 held;
  // Started at values the body must not have, so the zero checks below fail if step 6 never filled
  // them in.
  Vec2 heldBody{-1, -1}, heldVelocity{-1, -1};
  load([&](Engine& e) {
    body = circle(e, "body", {0, 0}, 0.5f, false, true, BodyType::Dynamic, &enemyLog);
    rb = body->getComponent<RigidBody2D>();
    // circle switched gravity off; it is turned on again so that the freeze has gravity to hold
    // against too.
    rb->setGravityScale(1);
    rb->setVelocity({3, 0});
    rb->setConstraints(BodyConstraints::FreezeAll);
    area = circle(e, "area", {5, 0}, 0.5f, true, false);
    driver->script = [&](int step) {
      // Pushes in every way for five steps, because a freeze applied only once would let later
      // calls through.
      if (step < 6) {
        rb->movePosition({2, 2});
        rb->addForce({100, 100});
        rb->setVelocity({3, 0});
      }
      if (step == 6) {
        held = body->position();
        heldBody = rb->position();
        heldVelocity = rb->velocity();
        // Placed after the held values were read, so the next check can tell a direct placement,
        // which is allowed, from the moves that are not.
        body->setPosition({1, 1});
      }
      // Puts the area 0.5 from the frozen body, within the 1 that their radii add up to, so the
      // contact begins in this same step.
      if (step == 7) area->setPosition({1, 1.5f});
    };
  });
  runToStep(9);
  EXPECT_EQ(held, (Vec3{0, 0, 0})) << "gravity, velocity, forces and moves do nothing";
  EXPECT_EQ(heldBody, (Vec2{0, 0}));
  EXPECT_EQ(heldVelocity, (Vec2{0, 0}));
  EXPECT_EQ(body->position(), (Vec3{1, 1, 0})) << "placing the object still moves it";
  ASSERT_FALSE(enemyLog.empty());
  EXPECT_EQ(enemyLog.front(), "7 enter area");

  // The script stopped pushing after step 5, so a fall from here shows that gravity acts again on
  // the same body.
  rb->setConstraints(BodyConstraints::None);
  runToStep(20);
  EXPECT_LT(body->position().y, 1) << "released, it falls";
}

TEST_F(PhysicsTest, FreezeRotationLetsASolidContactPushTheBodyButNeverTurnIt) {
  // A ball thrown along a floor rolls under friction, unless its rotation is frozen.
  for (const BodyConstraints constraints : {BodyConstraints::None, BodyConstraints::FreezeRotation}) {
    SCOPED_TRACE(static_cast<int>(constraints));
    GameObject* ball = nullptr;
    // Both rounds use the same engine. load brings a new driver each time, so step 30 means the
    // same in both.
    load([&](Engine& e) {
      GameObject* floor = e.createObject("floor");
      // The box is 1 high and centred at -0.5, so its top is at 0 and the ball of radius 0.5
      // starts resting on it. Without a rigid body the floor stays where it is.
      floor->setPosition({0, -0.5f});
      floor->addComponent<BoxCollider2D>()->setSize({40, 1});
      ball = circle(e, "ball", {0, 0.5f}, 0.5f, false, true);
      auto* rb = ball->getComponent<RigidBody2D>();
      rb->setGravityScale(1);
      rb->setVelocity({4, 0});
      rb->setConstraints(constraints);
    });
    // 30 steps are 0.6 s, or 2.4 units at 4 units a second without friction. The check for more
    // than 1 leaves room for what friction takes away.
    runToStep(30);
    EXPECT_GT(ball->position().x, 1) << "it slides or rolls along";
    // The size of the angle is compared, because a ball rolling to the right turns clockwise,
    // which counts as negative.
    if (constraints == BodyConstraints::None)
      EXPECT_GT(std::abs(ball->rotation()), 5);
    else
      EXPECT_EQ(ball->rotation(), 0);
  }
}

// --- shapes --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ARadiusChangeTakesEffectAndAContactThatStaysIsNotRestarted) {
  CircleCollider2D* range = nullptr;
  GameObject* enemy = nullptr;
  load([&](Engine& e) {
    range = circle(e, "hero", {0, 0}, 0.5f, true, false, BodyType::Static, &heroLog)
                ->getComponent<CircleCollider2D>();
    enemy = circle(e, "enemy", {2, 0}, 0.5f, false, true);
    driver->script = [&](int step) {
      // The enemy has radius 0.5 and stands 2 away, so it is touched once the range exceeds 1.5.
      // At 1.8 and 1.7 it is, at 0.5 it is not. The change at step 4 must show as a stay, not as
      // an exit and a new enter.
      if (step == 3) range->setRadius(1.8f);
      if (step == 4) range->setRadius(1.7f);  // still touching
      if (step == 5) range->setRadius(0.5f);
    };
  });
  runToStep(7);
  EXPECT_EQ(heroLog, (Log{"3 enter enemy", "4 stay enemy", "5 exit enemy"}));
  EXPECT_EQ(range->radius(), 0.5f);
}

struct ShapeCase {
  const char* name;
  std::function<void(GameObject&)> addShape;
  Vec2 inside, outside;  // where a small circle touches it, and where it does not
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class PhysicsShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// A small circle just inside the outline and one just outside pin down the shape. In each case the
// two are further apart than the 0.1 their radii add up to, so the outer log cannot fill from the
// two touching each other.
TEST_P(PhysicsShapes, ShapesCoverTheirOutline) {
  const ShapeCase& c = GetParam();
  GameObject *in = nullptr, *out = nullptr;
  load([&](Engine& e) {
    GameObject* shape = e.createObject("shape");
    c.addShape(*shape);
    // Set here for all cases, so addShape only has to give the outline. As a trigger the shape
    // reports contacts without pushing the small circles away.
    shape->getComponent<Collider2D>()->setIsTrigger(true);
    in = circle(e, "in", c.inside, 0.05f, false, true, BodyType::Dynamic, &heroLog);
    out = circle(e, "out", c.outside, 0.05f, false, true, BodyType::Dynamic, &enemyLog);
  });
  runToStep(2);
  EXPECT_FALSE(heroLog.empty()) << "at " << c.inside.x << "," << c.inside.y;
  EXPECT_TRUE(enemyLog.empty()) << "at " << c.outside.x << "," << c.outside.y;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsShapes,
    ::testing::Values(ShapeCase{"Box",
                                [](GameObject& o) {
                                  // Reaches 1 to each side and 0.5 up and down. The outer circle
                                  // at 1.1 has radius 0.05, so it gets no closer than 1.05.
                                  o.addComponent<BoxCollider2D>()->setSize({2, 1});
                                },
                                {0.9f, 0.4f},
                                {1.1f, 0}},
                      ShapeCase{"VerticalCapsuleHasRoundEnds",
                                [](GameObject& o) {
                                  // The round ends have radius 0.5 about (0, 1) and (0, -1). The
                                  // point (0.45, 1.45) is about 0.64 from the upper centre, beyond
                                  // 0.55, although a plain 1 by 3 box would cover it.
                                  o.addComponent<CapsuleCollider2D>()->setSize({1, 3});
                                },
                                {0, 1.45f},
                                {0.45f, 1.45f}},
                      ShapeCase{"HorizontalCapsule",
                                [](GameObject& o) {
                                  auto* c = o.addComponent<CapsuleCollider2D>();
                                  c->setSize({3, 1});
                                  c->setDirection(CapsuleDirection::Horizontal);
                                },
                                {1.45f, 0},
                                {0, 0.6f}},
                      ShapeCase{"Triangle",
                                [](GameObject& o) {
                                  // The slanted side runs along x + y = 2. The outer point adds up
                                  // to 2.2 but lies within the triangle's bounding box, so a shape
                                  // treated as a box would fail.
                                  o.addComponent<PolygonCollider2D>()->setPoints({{0, 0}, {2, 0}, {0, 2}});
                                },
                                {0.5f, 0.5f},
                                {1.1f, 1.1f}},
                      ShapeCase{"OffsetCircle",
                                [](GameObject& o) {
                                  // The outer point is the object's own position, which must be
                                  // empty once the circle has moved to x = 3.
                                  o.addComponent<CircleCollider2D>()->setOffset({3, 0});
                                },
                                {3.4f, 0},
                                {0, 0}},
                      ShapeCase{"CircleOnAScaledObject",
                                [](GameObject& o) {
                                  // The radius is left at its default. With small circles of
                                  // radius 0.05, the case passes only if the scaled edge falls
                                  // between 0.85 and 1.05.
                                  o.setLocalScale({2, 2, 1});
                                  o.addComponent<CircleCollider2D>();
                                },
                                {0.9f, 0},
                                {1.1f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls outline directly on a collider without object or world. The list is cleared between calls
// so that each count belongs to one outline.
TEST(PhysicsOutline, PolygonsBecomeConvexPiecesTheEngineAccepts) {
  PolygonCollider2D polygon;
  std::vector<ColliderPiece> pieces;
  // An L: the notch is filled in.
  polygon.setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  polygon.outline({1, 1}, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  // The convex hull leaves out the inner corner (1, 1), which lies behind the line from (2, 1) to
  // (1, 2), so five of the six corners remain.
  EXPECT_EQ(pieces[0].points.size(), 5u);

  // Twelve corners: more than one piece holds, split into pieces that share the first corner.
  std::vector<Vec2> ring;
  // Twelve points on a unit circle, 30 degrees apart, are all corners of their hull, so none can
  // be dropped to fit the limit.
  for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 30 * kDegToRad), std::sin(i * 30 * kDegToRad)});
  polygon.setPoints(ring);
  pieces.clear();
  polygon.outline({1, 1}, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  size_t corners = 0;
  for (const ColliderPiece& p : pieces) {
    EXPECT_LE(p.points.size(), size_t(ColliderPiece::kMaxPoints));
    corners += p.points.size();
  }
  EXPECT_EQ(corners, 12u + 2u) << "the first corner and the corner the pieces share appear twice";

  // Points on a line, or all but one merged, enclose nothing.
  for (auto points :
       {std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, std::vector<Vec2>{{0, 0}, {0.001f, 0}, {0, 0.001f}}}) {
    // The second triangle has sides of about 0.001, so its corners count as one point. Such
    // outlines must give no piece at all rather than one without area.
    polygon.setPoints(points);
    pieces.clear();
    polygon.outline({1, 1}, pieces);
    EXPECT_TRUE(pieces.empty());
  }
}

// --- bodies follow objects -----------------------------------------------------------------------

TEST_F(PhysicsTest, SettingAnObjectsPositionMovesItsBody) {
  GameObject* body = nullptr;
  load([&](Engine& e) {
    body = circle(e, "body", {0, 0}, 0.5f, false, true, BodyType::Dynamic, &enemyLog);
    body->getComponent<RigidBody2D>()->setVelocity({1, 0});
    circle(e, "area", {10, 10}, 0.5f, true, false);
    driver->script = [&](int step) {
      if (step == 3) body->setPosition({10, 10.5f, 2});
    };
  });
  runToStep(4);
  // Placed at step 3, then carried on at its velocity in every step from then on.
  EXPECT_NEAR(body->position().x, 10 + (driver->steps - 2) * Clock::kFixedStep, 1e-4f);
  EXPECT_EQ(body->position().z, 2) << "the body is flat; the object keeps its depth";
  EXPECT_NEAR(body->getComponent<RigidBody2D>()->position().x, body->position().x, 1e-6f);
  ASSERT_FALSE(enemyLog.empty());
  EXPECT_EQ(enemyLog.front(), "3 enter area");
}

// A mover that places its object and then turns its body in the same frame must keep the new place.
TEST_F(PhysicsTest, TurningABodyKeepsAPositionSetOnItsObjectSinceTheLastStep) {
  GameObject* body = nullptr;
  load([&](Engine& e) {
    body = circle(e, "body", {0, 0}, 0.5f, false, true, BodyType::Dynamic, &enemyLog);
    body->setPosition({0, 0, 1});
    driver->script = [&](int step) {
      if (step != 3) return;
      // The body still has its old place when it is turned, because no step has run since. If
      // turning it wrote the body's place back to the object, the object would return to the
      // origin.
      body->setPosition({4, 5, 1});
      body->getComponent<RigidBody2D>()->setRotation(30);
    };
  });
  runToStep(4);
  EXPECT_NEAR(body->position().x, 4, 1e-4f);
  EXPECT_NEAR(body->position().y, 5, 1e-4f);
  EXPECT_EQ(body->position().z, 1);
  EXPECT_NEAR(body->rotation(), 30, 1e-3f);
}

TEST_F(PhysicsTest, TurningAParentCarriesTheCollidersOfItsChildren) {
  GameObject* ring = nullptr;
  load([&](Engine& e) {
    ring = e.createObject("ring");
    GameObject* knife = e.createObject("knife", ring);
    knife->setLocalPosition({1, 0});
    auto* c = knife->addComponent<CircleCollider2D>();
    c->setRadius(0.2f);
    c->setIsTrigger(true);
    circle(e, "enemy", {0, 1}, 0.2f, false, true, BodyType::Dynamic, &enemyLog);
    driver->script = [&](int step) {
      // Turning the ring by 90 degrees carries the knife from (1, 0) to (0, 1), onto the enemy.
      // Nothing is set on the knife itself, so its collider has to follow the position it gets
      // from its parent.
      if (step == 3) ring->setLocalRotation(90);
    };
  });
  runToStep(4);
  ASSERT_GE(enemyLog.size(), 2u);
  // Only the first two entries are compared, since the last frame may run one step more and add
  // another stay.
  EXPECT_EQ(Log(enemyLog.begin(), enemyLog.begin() + 2), (Log{"3 enter knife", "4 stay knife"}));
}

TEST_F(PhysicsTest, BodiesComeAndGoWithTheirComponentsAndObjects) {
  GameObject *solo = nullptr, *late = nullptr, *doomed = nullptr;
  load([&](Engine& e) {
    circle(e, "hero", {0, 0}, 0.5f, true, false, BodyType::Static, &heroLog);
    solo = e.createObject("solo");  // a rigid body and no collider still has a body
    solo->addComponent<RigidBody2D>();
    late = e.createObject("late");  // collider first, rigid body later
    late->setPosition({20, 0});
    late->addComponent<CircleCollider2D>();
    doomed = circle(e, "doomed", {0.5f, 0}, 0.5f, false, true);
  });
  // Hero, solo, late and doomed have one each; a collider without a rigid body gets a body too.
  // The driver has neither and adds none.
  EXPECT_EQ(engine.physics().bodyCount(), 4u);
  auto* rb = late->addComponent<RigidBody2D>();
  rb->setVelocity({0, -5});
  runToStep(6);
  EXPECT_EQ(engine.physics().bodyCount(), 4u) << "the rigid body took over the collider's body";
  // At 5 units a second, the steps after the first give about 5 * 0.02 * 5 = 0.5 downwards, so 0.4
  // is passed even without gravity.
  EXPECT_LT(late->position().y, -0.4f) << "and it moves";

  engine.destroy(doomed);
  engine.frame();
  EXPECT_EQ(engine.physics().bodyCount(), 3u);
  const size_t heard = heroLog.size();
  // Three further steps give a late exit time to arrive. None may, unlike when a collider is only
  // switched off.
  runToStep(driver->steps + 3);
  EXPECT_EQ(heroLog.size(), heard) << "a removed collider ends its contacts unheard";

  late->setActive(false);
  engine.frame();
  EXPECT_EQ(engine.physics().bodyCount(), 3u) << "an inactive object's body waits out of the world";
  engine.scenes().add({2, "Empty", [](Engine&) {}});
  engine.loadScene(2);
  // The scene is changed by the frame, so the count is read after it. No body of the old scene may
  // remain.
  engine.frame();
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
}

// The program's stand-in for Box2D's profile clock is the one Box2D's own step calls: a world full of
// separate bodies steps without reading the clock, so its profile stays at zero.
TEST(PhysicsProfileClock, BoxTwoDsOwnStepUsesTheStoppedClock) {
  b2World world({0, -9.81f});
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  for (int i = 0; i < 20; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Centres 2 apart with radii of 0.5 keep the circles from touching.
    def.position = {float(i) * 2, 0};
    world.CreateBody(&def)->CreateFixture(&circle, 1);
  }
  // Steps of 0.02 s with 8 velocity and 3 position iterations. The profile holds the times of the
  // last step, and a running clock would be expected to show more than exactly zero for at least
  // the whole step.
  for (int i = 0; i < 10; ++i) world.Step(0.02f, 8, 3);
  const b2Profile& profile = world.GetProfile();
  EXPECT_EQ(profile.step, 0.0f);
  EXPECT_EQ(profile.solve, 0.0f);
  EXPECT_EQ(profile.collide, 0.0f);
}

}  // namespace
}  // namespace trevalon
