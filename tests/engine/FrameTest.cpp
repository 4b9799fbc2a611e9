// The order of one frame, handler order, starts and the per-frame lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineTestSupport.h"

namespace trevalon {
namespace {

using testing::Log;
using testing::Probe;

// Adds routine, delayed-call and end-of-frame entries to the log from one component.
class StepProbe : public Probe {
 public:
  using Probe::Probe;
  void start() override {
    Probe::start();
    registerCall("call", [this] { add("delayedCall"); });
    invoke("call", 0);
    startRoutine(loop());
  }
  Routine loop() {
    for (;;) {
      co_await NextFrame{};
      add("routine");
      co_await EndOfFrame{};
      add("endOfFrame");
    }
  }
};

TEST(Frame, StepsRunInTheirOrder) {
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  testing::loadTestScene(engine, [&](Engine& e) { e.createObject("p")->addComponent<StepProbe>(&log, "p"); });
  EXPECT_EQ(log, (Log{"p.awake", "p.onEnable", "p.start", "p.fixedUpdate", "p.update", "p.lateUpdate"}));
  log.clear();
  engine.frame();  // frame 2: game time 2/35 s, the second physics step falls due (0.04 <= 0.057)
  EXPECT_EQ(log,
            (Log{"p.fixedUpdate", "p.update", "p.delayedCall", "p.routine", "p.lateUpdate", "p.endOfFrame"}));
}

TEST(Frame, AwakeOnEnableOfAWholeSceneRunBeforeAnyStart) {
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  testing::loadTestScene(engine, [&](Engine& e) {
    GameObject* a = e.createObject("a");
    a->addComponent<Probe>(&log, "a");
    e.createObject("b", a)->addComponent<Probe>(&log, "b");
    GameObject* hidden = e.createObject("hidden");
    hidden->setActive(false);
    hidden->addComponent<Probe>(&log, "hidden");
  });
  const Log expected{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start"};
  ASSERT_GE(log.size(), expected.size());
  EXPECT_EQ(Log(log.begin(), log.begin() + 6), expected);
  EXPECT_EQ(std::count(log.begin(), log.end(), "hidden.awake"), 0) << "awake waits until first active";
  log.clear();
  engine.find("a");  // lookups see only active objects
  EXPECT_EQ(engine.find("hidden"), nullptr);
}

TEST(Frame, DisabledComponentGetsNoPerFrameCallsButStartsWhenEnabled) {
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  Probe* probe = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    probe = e.createObject("p")->addComponent<Probe>(&log, "p");
    probe->setEnabled(false);
  });
  EXPECT_EQ(log, (Log{"p.awake"}));
  log.clear();
  probe->setEnabled(true);
  EXPECT_EQ(log, (Log{"p.onEnable"}));
  engine.frame();
  EXPECT_EQ(log[1], "p.start");
  log.clear();
  probe->setEnabled(false);
  engine.frame();
  EXPECT_EQ(log, (Log{"p.onDisable"}));
}

TEST(Frame, HiddenComponentsStartWhenShownInCreationOrder) {
  // Shows two hidden objects from its start: one made before it, one after.
  struct Shower : Component {
    Log* log = nullptr;
    void start() override {
      log->push_back("shower.start");
      engine().find("shower")->child(0)->setActive(true);
      engine().find("shower")->child(1)->setActive(true);
    }
  };
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  GameObject* waiting = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    GameObject* earlier = e.createObject("earlier");
    earlier->addComponent<Probe>(&log, "earlier");
    GameObject* shower = e.createObject("shower");
    shower->addComponent<Shower>()->log = &log;
    GameObject* later = e.createObject("later", shower);
    later->addComponent<Probe>(&log, "later");
    earlier->setParent(shower);
    earlier->setActive(false);
    later->setActive(false);
    waiting = e.createObject("waiting");
    waiting->addComponent<Probe>(&log, "waiting");
    waiting->setActive(false);
  });
  // The component made after the one starting starts in the same pass; the one made before it has
  // been passed over and starts in the next pass, after the physics step.
  const Log expected{"shower.start",     "later.awake",  "later.onEnable",     "earlier.awake",
                     "earlier.onEnable", "later.start",  "later.fixedUpdate",  "earlier.start",
                     "earlier.update",   "later.update", "earlier.lateUpdate", "later.lateUpdate"};
  EXPECT_EQ(log, expected);
  testing::runFrames(engine, 10);
  log.clear();
  waiting->setActive(true);
  engine.frame();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"waiting.awake", "waiting.onEnable", "waiting.start"}))
      << "a component hidden for many frames starts in the first pass after it is shown";
}

TEST(Frame, InstantiatedTreeWakesAtOnceAndStartsInTheNextPhase) {
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  engine.resources().addTemplate("Enemy", [&](Engine& e) {
    GameObject* root = e.createObject("Enemy");
    root->setTag("Enamy");
    e.createObject("Health", root)->addComponent<Probe>(&log, "child");
    root->addComponent<Probe>(&log, "root");
    return root;
  });
  testing::loadTestScene(engine, [](Engine& e) { e.createObject("empty"); });
  GameObject* enemy = engine.instantiate("Enemy", {3, 4, 0}, 90);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(log, (Log{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));
  EXPECT_EQ(enemy->position(), (Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(enemy->rotation(), 90);
  EXPECT_EQ(engine.findWithTag("Enamy"), enemy);
  log.clear();
  engine.frame();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(Log(log.begin(), log.begin() + 2), (Log{"child.start", "root.start"}))
      << "starts follow component creation order";
  EXPECT_EQ(engine.instantiate("enemy", {}), nullptr) << "resource paths are case-sensitive";
}

TEST(Frame, ObjectDestroyedInAHandlerIsFoundUntilTheEndOfTheFrame) {
  struct Destroyer : Component {
    bool foundAfterDestroy = false;
    void update() override {
      GameObject* victim = engine().find("victim");
      if (!victim) return;
      engine().destroy(victim);
      foundAfterDestroy = engine().find("victim") == victim;
    }
  };
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  Destroyer* d = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    d = e.createObject("d")->addComponent<Destroyer>();
    e.createObject("victim")->addComponent<Probe>(&log, "victim");
  });
  EXPECT_TRUE(d->foundAfterDestroy);
  EXPECT_EQ(log.back(), "victim.onDestroy");
  EXPECT_EQ(engine.find("victim"), nullptr);
}

TEST(Frame, ComponentsWithoutPerFrameHandlersAreNotInTheFrameLists) {
  EXPECT_EQ(handlerMaskOf<testing::Plain>(), 0u);
  EXPECT_EQ(handlerMaskOf<Probe>() & (kHandlesUpdate | kHandlesFixedUpdate | kHandlesLateUpdate),
            kHandlesUpdate | kHandlesFixedUpdate | kHandlesLateUpdate);
}

TEST(Frame, SceneLoadTakesEffectAfterTheCurrentFrame) {
  struct Loader : Component {
    bool ranAfterRequest = false;
    void update() override {
      if (ranAfterRequest) return;
      engine().loadScene("Next");
      ranAfterRequest = true;  // the rest of the handler still runs
    }
  };
  Engine engine;
  Handle<Loader> loader;
  engine.scenes().add({5, "Next", [](Engine& e) { e.createObject("next"); }});
  testing::loadTestScene(engine,
                         [&](Engine& e) { loader = e.createObject("loader")->addComponent<Loader>(); });
  ASSERT_TRUE(loader.present());
  EXPECT_TRUE(loader.get()->ranAfterRequest);
  EXPECT_NE(engine.find("loader"), nullptr);
  engine.frame();
  EXPECT_FALSE(loader.present());
  EXPECT_NE(engine.find("next"), nullptr);
  EXPECT_EQ(engine.activeScene()->buildIndex, 5);
  EXPECT_TRUE(engine.loadScene(5));
  EXPECT_FALSE(engine.loadScene(99));
  EXPECT_FALSE(engine.loadScene("Missing"));
}

TEST(Frame, ApplicationNoticesReachActiveComponents) {
  Log log;  // outlives the engine: probes log their onDestroy at its end
  Engine engine;
  testing::loadTestScene(engine, [&](Engine& e) { e.createObject("p")->addComponent<Probe>(&log, "p"); });
  log.clear();
  engine.notifyPause(true);
  engine.notifyPause(false);
  engine.notifyQuit();
  EXPECT_EQ(log, (Log{"p.pause", "p.resume", "p.quit"}));
}

TEST(Frame, TimeScaleSlowsGameTimeButNotUnscaledTime) {
  Engine engine;
  testing::loadTestScene(engine, [](Engine& e) { e.createObject("x"); });
  const double t0 = engine.clock().time, u0 = engine.clock().unscaledTime;
  engine.setTimeScale(0.02f);
  testing::runFrames(engine, 35);
  EXPECT_NEAR(engine.clock().unscaledTime - u0, 1.0, 1e-5);
  EXPECT_NEAR(engine.clock().time - t0, 0.02, 1e-5);
  EXPECT_NEAR(engine.clock().frameDeltaTime, 0.02f / 35, 1e-7);
}

}  // namespace
}  // namespace trevalon

namespace trevalon {
namespace {

TEST(Frame, TheTraceHearsActiveChangesThatStandAtTheEndOfTheFrame) {
  struct Flicker : Component {
    Handle<GameObject> sign, door;
    void update() override {
      if (GameObject* s = sign.get()) {
        s->setActive(true);  // shown and hidden again in the same frame: nobody saw it
        s->setActive(false);
      }
      if (GameObject* d = door.get(); d && d->activeSelf()) d->setActive(false);
    }
  };
  Engine engine;
  std::vector<std::string> heard;
  engine.trace().setObserver([&](const nlohmann::ordered_json& e) {
    if (e["ev"] == "active") heard.push_back(e["name"].get<std::string>() + "=" + e["active"].dump());
  });
  testing::loadTestScene(engine, [](Engine& e) {
    GameObject* sign = e.createObject("MonsterComing");
    sign->setActive(false);
    auto* flicker = e.createObject("flicker")->addComponent<Flicker>();
    flicker->sign = sign;
    flicker->door = e.createObject("Door");
  });
  testing::runFrames(engine, 3);
  EXPECT_EQ(heard, (std::vector<std::string>{"Door=false"}));
}

}  // namespace
}  // namespace trevalon
