// Timed routines, delayed calls and repeating calls.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Log.h"

namespace trevalon {
namespace {

using testing::Log;
using testing::runFrames;

class Timed : public Component {
 public:
  Log log;
  // Gives the frame of the first matching entry, or 0 when there is none. The tests use 0 to mean
  // "has not happened".
  uint64_t frameOf(const std::string& entry) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == entry) return frames[i];
    return 0;
  }
  void note(std::string s) {
    // Both lists grow together, so entry i of one belongs to entry i of the other.
    log.push_back(std::move(s));
    frames.push_back(engine().clock().frameCount);
  }
  // The label is taken by value so that the coroutine keeps its own copy. A reference could point
  // to a string that is gone by the time the wait ends.
  Routine waitThenNote(double seconds, std::string label) {
    note(label + ".begin");
    co_await WaitForSeconds{seconds};
    note(label + ".end");
  }
  Routine realWait(double seconds) {
    co_await WaitForRealSeconds{seconds};
    note("real.end");
  }
  // Has no end of its own, so it runs until something stops it, which makes it the probe for the
  // stopping tests.
  Routine everyFrame() {
    for (;;) {
      note("tick");
      co_await NextFrame{};
    }
  }
  Routine stopsItself() {
    note("self.begin");
    co_await NextFrame{};
    // A coroutine cannot be cut off in the middle of its own code, so the stop takes effect at the
    // next wait, from which it is not resumed.
    stopAllRoutines();
    note("self.after-stop");  // the rest of this step still runs
    co_await NextFrame{};
    note("self.never");
  }
  std::vector<uint64_t> frames;
};

struct RoutineFixture : ::testing::Test {
  Engine engine;
  Timed* timed = nullptr;
  void SetUp() override {
    testing::loadTestScene(engine,
                           [this](Engine& e) { timed = e.createObject("timed")->addComponent<Timed>(); });
  }
};

TEST_F(RoutineFixture, RunsAtOnceToItsFirstWaitThenWaitsScaledSeconds) {
  const uint64_t startFrame = engine.clock().frameCount;
  const double startTime = engine.clock().time;
  timed->startRoutine(timed->waitThenNote(1.0, "a"));
  // No frame has run yet, so this entry was written inside startRoutine.
  ASSERT_EQ(timed->log, (Log{"a.begin"}));
  while (timed->log.size() < 2) engine.frame();
  EXPECT_GE(engine.clock().time, startTime + 1.0 - 1e-6);
  // The frame before this one had not yet reached the due time, so the routine resumed in the
  // first frame that could resume it. At 1/35 s a frame, 1 s makes 35 frames.
  EXPECT_LT(engine.clock().time - engine.clock().frameDeltaTime, startTime + 1.0);
  EXPECT_EQ(timed->frameOf("a.end"), startFrame + 35);
}

TEST_F(RoutineFixture, SlowMotionStretchesScaledWaitsButNotRealOnes) {
  engine.setTimeScale(0.5f);
  timed->startRoutine(timed->waitThenNote(1.0, "scaled"));
  timed->startRoutine(timed->realWait(1.0));
  // At half speed a scaled second takes 70 frames and a real one 35. After 36 frames only the real
  // wait is over; after 71 both are. The extra frame keeps rounding out of the result.
  runFrames(engine, 36);
  EXPECT_EQ(timed->frameOf("scaled.end"), 0u);
  EXPECT_NE(timed->frameOf("real.end"), 0u);
  runFrames(engine, 35);
  EXPECT_NE(timed->frameOf("scaled.end"), 0u);
}

TEST_F(RoutineFixture, ZeroSecondWaitResumesInTheNextFrameNotTheSameOne) {
  const uint64_t f = engine.clock().frameCount;
  timed->startRoutine(timed->waitThenNote(0, "zero"));
  engine.frame();
  EXPECT_EQ(timed->frameOf("zero.end"), f + 1);
}

TEST_F(RoutineFixture, StopsWithItsObjectsDeactivationAndDestruction) {
  timed->startRoutine(timed->everyFrame());
  runFrames(engine, 2);
  const size_t ticks = timed->log.size();
  timed->gameObject()->setActive(false);
  runFrames(engine, 3);
  EXPECT_EQ(timed->log.size(), ticks);
  // The routine is removed by the deactivation and not merely paused, which is why activating the
  // object again brings no more ticks.
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
  timed->gameObject()->setActive(true);
  EXPECT_EQ(timed->log.size(), ticks) << "reactivation does not restart stopped routines";

  // On a hidden object a routine cannot start at all.
  timed->gameObject()->setActive(false);
  // An id of 0 means that nothing was started.
  EXPECT_EQ(timed->startRoutine(timed->everyFrame()), 0u);
  timed->gameObject()->setActive(true);

  timed->startRoutine(timed->everyFrame());
  engine.destroy(timed->gameObject());
  engine.frame();
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, DisabledComponentKeepsItsRoutinesRunning) {
  timed->startRoutine(timed->everyFrame());
  timed->setEnabled(false);
  // The first tick came from startRoutine itself, so it is already counted here and two frames add
  // exactly two.
  const size_t ticks = timed->log.size();
  runFrames(engine, 2);
  EXPECT_EQ(timed->log.size(), ticks + 2);
}

TEST_F(RoutineFixture, StopAllFromInsideARoutineFinishesThatStepOnly) {
  timed->startRoutine(timed->stopsItself());
  // Started second, so it also shows that a stop from inside one routine ends the component's
  // others.
  timed->startRoutine(timed->everyFrame());
  runFrames(engine, 4);
  EXPECT_NE(timed->frameOf("self.after-stop"), 0u);
  EXPECT_EQ(timed->frameOf("self.never"), 0u);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineFixture, StartAndStopByName) {
  // Registers a function that makes the routine, not a routine, so that each start by name can get
  // a fresh one.
  timed->registerRoutine("ticker", [this] { return timed->everyFrame(); });
  EXPECT_NE(timed->startRoutine("ticker"), 0u);
  EXPECT_EQ(timed->startRoutine("missing"), 0u);
  runFrames(engine, 1);
  timed->stopRoutine("ticker");
  const size_t ticks = timed->log.size();
  runFrames(engine, 2);
  EXPECT_EQ(timed->log.size(), ticks);
}

TEST_F(RoutineFixture, StopById) {
  const RoutineId id = timed->startRoutine(timed->everyFrame());
  EXPECT_TRUE(engine.scheduler().isRunning(id));
  timed->stopRoutine(id);
  EXPECT_FALSE(engine.scheduler().isRunning(id));
  const size_t ticks = timed->log.size();
  runFrames(engine, 2);
  EXPECT_EQ(timed->log.size(), ticks);
}

TEST_F(RoutineFixture, DelayedCallsRunOnceInDueOrder) {
  timed->registerCall("late", [this] { timed->note("late"); });
  timed->registerCall("early", [this] { timed->note("early"); });
  // Registered and invoked with the later call first, so the order in the log can only come from
  // the due times 0.1, 0.3 and 0.5.
  timed->invoke("late", 0.5f);
  timed->invoke("early", 0.1f);
  timed->runAfter(0.3f, [this] { timed->note("middle"); });
  runFrames(engine, 35);
  EXPECT_EQ(timed->log, (Log{"early", "middle", "late"}));
  EXPECT_FALSE(timed->isInvoking("late"));
}

TEST_F(RoutineFixture, RepeatingCallWaitsFirstDelayThenPeriodUntilCancelled) {
  timed->registerCall("spawn", [this] { timed->note("spawn"); });
  const uint64_t f0 = engine.clock().frameCount;
  timed->invokeRepeating("spawn", 1.0f, 0.5f);
  // The first call falls on frame 35 and the third on frame 70, the last one run here. After the
  // cancel, another 70 frames would have brought four more.
  runFrames(engine, 35 + 35);  // 2 s: at 1.0, 1.5, 2.0
  ASSERT_EQ(timed->log.size(), 3u);
  EXPECT_EQ(timed->frames[0], f0 + 35);
  EXPECT_TRUE(timed->isInvoking("spawn"));
  timed->cancelInvoke("spawn");
  runFrames(engine, 70);
  EXPECT_EQ(timed->log.size(), 3u);
}

TEST_F(RoutineFixture, DeactivationCancelsDelayedAndRepeatingCalls) {
  timed->registerCall("spawn", [this] { timed->note("spawn"); });
  timed->invokeRepeating("spawn", 0.1f, 0.1f);
  timed->runAfter(0.2f, [this] { timed->note("once"); });
  timed->gameObject()->setActive(false);
  timed->gameObject()->setActive(true);
  // 20 frames are about 0.57 s, well past both delays, so calls that had survived the deactivation
  // would show.
  runFrames(engine, 20);
  EXPECT_TRUE(timed->log.empty());
}

TEST_F(RoutineFixture, AnErrorEndsOnlyThatRoutine) {
  struct Failing {
    static Routine run() {
      // Waits once, so that the error is thrown when the scheduler resumes the routine and not
      // inside startRoutine.
      co_await NextFrame{};
      throw std::runtime_error("bad data");
    }
  };
  setLogSilenced(true);
  timed->startRoutine(Failing::run());
  timed->startRoutine(timed->everyFrame());
  runFrames(engine, 3);
  // Switched back before the check, so that the silence covers only the frames with the expected
  // error.
  setLogSilenced(false);
  EXPECT_EQ(engine.scheduler().routineCount(), 1u);
}

}  // namespace
}  // namespace trevalon
