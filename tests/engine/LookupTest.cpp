// Lookups by tag and name, components on objects, parents and children.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace trevalon {
namespace {

using testing::Plain;

// Hiding or retagging an object changes the answers at once, with no frame run in between. The
// order stays that of creation whatever happens to the active flags.
TEST(Lookup, ByTagAnswersActiveObjectsInCreationOrder) {
  Engine engine;
  std::vector<GameObject*> made;
  testing::loadTestScene(engine, [&](Engine& e) {
    for (int i = 0; i < 5; ++i) {
      GameObject* o = e.createObject("enemy" + std::to_string(i));
      o->setTag("Enamy");
      made.push_back(o);
    }
    e.createObject("other")->setTag("Player");
  });
  made[1]->setActive(false);
  EXPECT_EQ(engine.findAllWithTag("Enamy"), (std::vector<GameObject*>{made[0], made[2], made[3], made[4]}));
  made[1]->setActive(true);  // back in its creation place, not at the end
  EXPECT_EQ(engine.findAllWithTag("Enamy")[1], made[1]);
  // Retagging takes made[0] out of the "Enamy" answers, so made[1] becomes the first and four of
  // the five are left.
  made[0]->setTag("SpeedoEnemy");
  EXPECT_EQ(engine.findWithTag("Enamy"), made[1]);
  EXPECT_EQ(engine.findWithTag("SpeedoEnemy"), made[0]);
  EXPECT_EQ(engine.countWithTag("Enamy"), 4u);
  EXPECT_EQ(engine.findWithTag("Nothing"), nullptr);
  EXPECT_TRUE(engine.findAllWithTag("Nothing").empty());
}

// Two objects share a name, so the lookup has to choose: the earlier one wins while it is active,
// and the later one answers once the earlier is hidden.
TEST(Lookup, ByNameAnswersTheFirstActiveOne) {
  Engine engine;
  GameObject *a = nullptr, *b = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    a = e.createObject("PowerEnemy");
    b = e.createObject("PowerEnemy");
  });
  EXPECT_EQ(engine.find("PowerEnemy"), a);
  a->setActive(false);
  EXPECT_EQ(engine.find("PowerEnemy"), b);
  // One object is still hidden and the other now has a new name, so nothing active answers to the
  // old one.
  b->setName("Renamed");
  EXPECT_EQ(engine.find("PowerEnemy"), nullptr);
  EXPECT_EQ(engine.find("Renamed"), b);
  EXPECT_EQ(engine.find("powerenemy"), nullptr);
}

// The button's own active flag is never touched here; hiding the panel alone takes it out of the
// tag lookup, and showing the panel brings it back.
TEST(Lookup, ChildrenOfAHiddenParentAreNotFound) {
  Engine engine;
  GameObject* panel = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    panel = e.createObject("panel");
    e.createObject("button", panel)->setTag("UI");
  });
  panel->setActive(false);
  EXPECT_EQ(engine.findWithTag("UI"), nullptr);
  panel->setActive(true);
  EXPECT_NE(engine.findWithTag("UI"), nullptr);
}

TEST(Lookup, ComponentsOnObjectParentsAndChildren) {
  struct Other : Component {};
  Engine engine;
  GameObject *root = nullptr, *leaf = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    root = e.createObject("root");
    root->addComponent<Plain>()->value = 1;
    GameObject* mid = e.createObject("mid", root);
    leaf = e.createObject("leaf", mid);
    leaf->addComponent<Other>();
    leaf->addComponent<Plain>()->value = 3;
  });
  EXPECT_EQ(leaf->getComponent<Plain>()->value, 3);
  // The search starts at mid, which has no Plain, and goes on up to the root's, whose value is 1.
  EXPECT_EQ(leaf->parent()->getComponentInParent<Plain>()->value, 1);
  EXPECT_NE(root->getComponentInChildren<Other>(), nullptr);
  // The two are the root's own and the leaf's: a search in children includes the object it starts
  // from.
  EXPECT_EQ(root->getComponentsInChildren<Plain>().size(), 2u);
  // A search in children skips inactive objects by default; passing true includes them.
  leaf->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Other>(), nullptr);
  EXPECT_NE(root->getComponentInChildren<Other>(true), nullptr);
  EXPECT_NE(engine.findObjectOfType<Plain>(), nullptr);
}

// The int range leaves out its second bound, while the float range may reach it. With 2000 draws
// over the four values 3 to 6, missing either end by chance is practically impossible, so both
// flags must be set.
TEST(Random, RangesFollowTheGameRules) {
  Random r(42);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    sawLow |= v == 3;
    sawHighMinusOne |= v == 6;
    const float f = r.range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(r.range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    // The first bound is still the one included and the second the one left out, so range(7, 3)
    // gives 4 to 7.
    const int v = r.range(7, 3);  // swapped bounds stay between them
    ASSERT_GT(v, 3);
    ASSERT_LE(v, 7);
  }
  // The width of this range, 2^32 - 1, does not fit in a signed 32-bit int, so it exercises the
  // arithmetic at its extreme. The upper bound must still be left out.
  EXPECT_EQ(r.range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, SameSeedSameSequence) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const int x = a.range(0, 1000);
    // Both generators draw once per pass and so stay in step; an extra draw from either would
    // shift its sequence and break the match.
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

// Each advanceInput call stands for one frame. The edges, the phase and the delta come from
// comparing the raw state with what the previous call left in s, so the order of the calls
// matters.
TEST(Input, EdgesPhaseAndMovementFromRawStates) {
  InputState s;
  RawInput raw;
  raw.pointerHeld = true;
  raw.pointer = {100, 200};
  advanceInput(s, raw);
  EXPECT_TRUE(s.pointerWentDown);
  EXPECT_EQ(s.touchPhase, TouchPhase::Began);
  EXPECT_EQ(s.touchCount, 1);
  EXPECT_EQ(s.touchDelta, (Vec2{}));
  raw.pointer = {130, 180};
  advanceInput(s, raw);
  EXPECT_FALSE(s.pointerWentDown);
  EXPECT_EQ(s.touchPhase, TouchPhase::Moved);
  // The delta is the new position less the last: 130 - 100 = 30 and 180 - 200 = -20.
  EXPECT_EQ(s.touchDelta, (Vec2{30, -20}));
  advanceInput(s, raw);
  EXPECT_EQ(s.touchPhase, TouchPhase::Stationary);
  raw.pointerHeld = false;
  raw.held[static_cast<size_t>(Key::Escape)] = true;
  advanceInput(s, raw);
  EXPECT_TRUE(s.pointerWentUp);
  EXPECT_EQ(s.touchPhase, TouchPhase::Ended);
  EXPECT_EQ(s.touchCount, 1) << "the lifting touch still counts in its last frame";
  EXPECT_TRUE(s.keyDown(Key::Escape));
  // The raw state is unchanged, so Escape is still held but its down edge is over, and the lifted
  // touch no longer counts.
  advanceInput(s, raw);
  EXPECT_EQ(s.touchCount, 0);
  EXPECT_FALSE(s.keyDown(Key::Escape));
  EXPECT_TRUE(s.keyHeld(Key::Escape));
  EXPECT_EQ(keyFromName("space"), Key::Space);
  // A name that matches no key gives Key::Count, which must not be used as an index into the held
  // keys.
  EXPECT_EQ(keyFromName("q"), Key::Count);
}

TEST(Store, ReadsDefaultsAndTypedEntries) {
  KeyValueStore store;
  EXPECT_EQ(store.getInt("gamelevel"), 0);
  EXPECT_EQ(store.getString("Music"), "");
  EXPECT_EQ(store.getString("lastSavedDate1", "1"), "1");
  store.setInt("gamelevel", 3);
  store.setString("Music", "OFF");
  EXPECT_EQ(store.getInt("gamelevel"), 3);
  EXPECT_EQ(store.getString("Music"), "OFF");
  EXPECT_EQ(store.getInt("Music"), 0) << "a text entry is no int";
  EXPECT_TRUE(store.hasPendingWrites());
  EXPECT_TRUE(store.commit());
  EXPECT_FALSE(store.hasPendingWrites());
}

TEST(Store, EngineCommitsOncePerFrameAndAtPause) {
  struct CountingBackend : StoreBackend {
    // The counters belong to the test and are reached by pointer, because the backend itself is
    // moved into the engine with the config.
    int* commits;
    size_t* lastSize;
    CountingBackend(int* c, size_t* s) : commits(c), lastSize(s) {}
    std::vector<StoredEntry> loadAll() override { return {{"HomeScore", 100}}; }
    bool commit(const std::vector<StoredEntry>& changed) override {
      ++*commits;
      *lastSize = changed.size();
      return true;
    }
    bool clear() override { return true; }
  };
  int commits = 0;
  size_t lastSize = 0;
  EngineConfig config;
  config.store = std::make_unique<CountingBackend>(&commits, &lastSize);
  Engine engine(std::move(config));
  EXPECT_EQ(engine.prefs().getInt("HomeScore"), 100);
  testing::loadTestScene(engine, [](Engine& e) { e.createObject("x"); });
  for (int i = 0; i < 5; ++i) engine.prefs().setInt(fmt::format("k{}", i), i);
  // This second write to k0 joins the first: the commit carries five changed entries, k0 to k4,
  // and not six.
  engine.prefs().setInt("k0", 9);
  EXPECT_EQ(commits, 0);
  engine.frame();
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(lastSize, 5u);
  engine.frame();
  EXPECT_EQ(commits, 1) << "nothing written, nothing committed";
  engine.prefs().setInt("k1", 1);
  engine.frame();
  EXPECT_EQ(commits, 1) << "the same value again costs no commit";
  engine.prefs().setInt("k1", 2);
  // A pause commits straight away, without waiting for a frame to end.
  engine.notifyPause(true);
  EXPECT_EQ(commits, 2);
}

}  // namespace
}  // namespace trevalon
