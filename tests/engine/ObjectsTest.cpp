// Objects, hierarchy, transforms and handles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/RigidBody2D.h"

namespace trevalon {
namespace {

using testing::loadTestScene;
using testing::Plain;

// activeSelf is the object's own flag, while activeInHierarchy also needs all of its ancestors
// active. Hiding the root therefore leaves the leaf's flag true.
TEST(Objects, ActiveInHierarchyFollowsEveryAncestor) {
  Engine engine;
  GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    root = e.createObject("root");
    mid = e.createObject("mid", root);
    leaf = e.createObject("leaf", mid);
  });
  EXPECT_TRUE(leaf->activeInHierarchy());
  root->setActive(false);
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(mid->activeInHierarchy());
  // The leaf's own flag is cleared while the root is hidden, so showing the root again brings back
  // mid but not the leaf.
  leaf->setActive(false);
  root->setActive(true);
  EXPECT_TRUE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
}

// Hiding "a" must not shift the others: "b" stays at index 1 and "c" at 2. An index outside 0 to 2
// gives null.
TEST(Objects, ChildIndexesCountInactiveChildren) {
  Engine engine;
  GameObject* parent = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    parent = e.createObject("parent");
    for (const char* name : {"a", "b", "c"}) e.createObject(name, parent);
    parent->child(0)->setActive(false);
  });
  ASSERT_EQ(parent->childCount(), 3);
  EXPECT_EQ(parent->child(1)->name(), "b");
  EXPECT_EQ(parent->child(2)->name(), "c");
  EXPECT_EQ(parent->child(3), nullptr);
  EXPECT_EQ(parent->child(-1), nullptr);
}

TEST(Objects, WorldTransformDerivesFromParents) {
  Engine engine;
  GameObject *parent = nullptr, *child = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    parent = e.createObject("parent");
    child = e.createObject("child", parent);
  });
  parent->setPosition({10, 0, 0});
  parent->setRotation(90);
  parent->setLocalScale({2, 2, 1});
  child->setLocalPosition({1, 0, 0});
  child->setLocalRotation(10);
  // The local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by (10,
  // 0) to (10, 2).
  const Vec3 p = child->position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(child->rotation(), 100, 1e-5);
  EXPECT_FLOAT_EQ(child->lossyScale().x, 2);

  // The same steps backwards: (10, 4) less (10, 0) is (0, 4), turned back by 90 degrees (4, 0),
  // divided by 2 it is (2, 0).
  child->setPosition({10, 4, 0});
  EXPECT_NEAR(child->localPosition().x, 2, 1e-5);
  EXPECT_NEAR(child->localPosition().y, 0, 1e-5);

  // Re-parenting keeps the world pose unless told otherwise.
  child->setParent(nullptr);
  EXPECT_NEAR(child->position().y, 4, 1e-5);
  EXPECT_NEAR(child->rotation(), 100, 1e-5);
  // Without a parent the local position equalled the world one, (10, 4). Passing false keeps those
  // numbers as local ones, so y stays 4; keeping the world pose would have given 0.
  child->setParent(parent, false);
  EXPECT_NEAR(child->localPosition().y, 4, 1e-5);
}

// The world values as a walk up the parents works them out, with nothing kept between calls.
struct Walked {
  Vec3 position;
  float rotation;
  Vec3 scale;
};
// Rotation and scale are gathered in a loop from the object upwards, while the position needs the
// parent's complete world pose and so recurses. The test below compares floats exactly, and float
// sums and products depend on their order, so changing the order here can break it.
Walked walkUp(const GameObject& o) {
  Walked w{o.localPosition(), o.localRotation(), o.localScale()};
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    w.rotation += p->localRotation();
    const Vec3 s = p->localScale();
    w.scale = {w.scale.x * s.x, w.scale.y * s.y, w.scale.z * s.z};
  }
  if (const GameObject* p = o.parent()) {
    const Walked up = walkUp(*p);
    const Vec3 scaled{o.localPosition().x * up.scale.x, o.localPosition().y * up.scale.y,
                      o.localPosition().z * up.scale.z};
    const float r = up.rotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    // Under an unturned parent the offset is only scaled and shifted; otherwise it is scaled first
    // and then turned, in that order.
    w.position = up.rotation == 0
                     ? up.position + scaled
                     : up.position + Vec3{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
  }
  return w;
}

// Each change, at any depth, reaches every world value below it, to the last bit, whatever was read
// before it.
TEST(Objects, WorldValuesFollowEveryChangeAboveThem) {
  Engine engine;
  GameObject *root = nullptr, *ring = nullptr, *knife = nullptr, *tip = nullptr, *other = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    root = e.createObject("root");
    ring = e.createObject("ring", root);
    knife = e.createObject("knife", ring);
    tip = e.createObject("tip", knife);
    other = e.createObject("other");
    // Without gravity, no fall is added to the velocity that the physics step below gives the
    // knife.
    knife->addComponent<RigidBody2D>()->setGravityScale(0);
  });
  root->setPosition({3, -1, 0});
  ring->setLocalPosition({0.5f, 0.25f, 0});
  knife->setLocalPosition({1.1f, 0, 0});
  tip->setLocalPosition({0.3f, 0.1f, 0});
  // The steps run in this order, and each starts from the pose the earlier ones left. "tip comes
  // back", for instance, relies on the tip having been moved to another parent before.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root moves",
       [&] {
         root->setPosition({-2.5f, 7.25f, 1});
       }},
      {"ring turns", [&] { ring->setLocalRotation(33.3f); }},
      {"root turns", [&] { root->setRotation(-71.7f); }},
      {"ring scales",
       [&] {
         ring->setLocalScale({1.5f, 0.75f, 1});
       }},
      {"root's euler angles",
       [&] {
         root->setLocalEulerAngles({0, 0, 12.5f});
       }},
      {"knife moves in the world",
       [&] {
         knife->setPosition({4, 4, 0});
       }},
      {"a frame of physics carries the knife",
       [&] {
         knife->getComponent<RigidBody2D>()->setVelocity({1, 0.5f});
         engine.frame();
       }},
      {"knife turns in the world", [&] { knife->setRotation(200); }},
      {"tip leaves for another parent", [&] { tip->setParent(other); }},
      {"other moves with the tip under it",
       [&] {
         other->setPosition({1, 2, 0});
       }},
      {"tip comes back without its world pose", [&] { tip->setParent(knife, false); }},
      {"ring goes to the root's top", [&] { ring->setParent(nullptr); }},
      {"root moves without the ring",
       [&] {
         root->translate({5, 0, 0});
       }},
      {"ring turns again", [&] { ring->setLocalRotation(-90); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    for (int read = 0; read < 2; ++read) {  // a second read answers what the first worked out
      // All five objects are compared after each step, including those it should leave alone.
      // Those reads also mean that the next step starts with values already worked out, so one
      // kept too long shows up as a mismatch.
      for (const GameObject* o : {root, ring, knife, tip, other}) {
        const Walked want = walkUp(*o);
        EXPECT_EQ(o->position(), want.position) << what << ": " << o->name();
        EXPECT_EQ(o->rotation(), want.rotation) << what << ": " << o->name();
        EXPECT_EQ(o->lossyScale(), want.scale) << what << ": " << o->name();
      }
    }
  }
}

// The request is ignored and both links stay as they were. A loop of parents would leave a walk
// such as walkUp without an end.
TEST(Objects, ParentCannotBecomeItsOwnDescendant) {
  Engine engine;
  GameObject *a = nullptr, *b = nullptr;
  loadTestScene(engine, [&](Engine& e) {
    a = e.createObject("a");
    b = e.createObject("b", a);
  });
  a->setParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST(Handles, GoAbsentAtEndOfFrameDestroyAndStayHarmless) {
  Engine engine;
  Handle<GameObject> object;
  Handle<Plain> component;
  loadTestScene(engine, [&](Engine& e) {
    GameObject* o = e.createObject("doomed");
    object = o;
    component = o->addComponent<Plain>();
  });
  // Destroying only marks the object, which lookups and handles still reach. The next frame
  // removes it, and its component's handle goes absent along with it.
  engine.destroy(object.get());
  EXPECT_TRUE(object.present()) << "still there until the end of the frame";
  EXPECT_EQ(engine.find("doomed"), object.get());
  engine.frame();
  EXPECT_FALSE(object.present());
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_EQ(engine.find("doomed"), nullptr);
  engine.destroy(object.get());  // using an absent handle does nothing
  engine.frame();
}

TEST(Handles, GoAbsentWhenTheSceneUnloadsAndAreNotReusedBySlotRecycling) {
  Engine engine;
  Handle<GameObject> old;
  loadTestScene(engine, [&](Engine& e) { old = e.createObject("old"); });
  engine.scenes().add({2, "Next", [](Engine& e) {
                         // Ten new objects give the freed slot a chance to be taken again; even
                         // then the old handle must not answer one of them.
                         for (int i = 0; i < 10; ++i) e.createObject("new");
                       }});
  engine.loadScene(2);
  EXPECT_TRUE(old.present()) << "a load takes effect after the current frame";
  engine.frame();
  EXPECT_FALSE(old.present());
}

// The delay runs on game time, counted from the call: 17 frames make about 0.486 s, and the 18th
// makes 0.514 s and passes the 0.5 s limit.
TEST(Handles, DelayedDestroyWaitsForGameTime) {
  Engine engine;
  Handle<GameObject> object;
  loadTestScene(engine, [&](Engine& e) { object = e.createObject("later"); });
  engine.destroy(object.get(), 0.5f);
  testing::runFrames(engine, 17);  // 17/35 s < 0.5 s
  EXPECT_TRUE(object.present());
  testing::runFrames(engine, 1);
  EXPECT_FALSE(object.present());
}

// A component kept by a class-wide owner past its scene: plain values live, scene handles go absent.
class Carrier : public Component {
 public:
  // Shared ownership keeps the component alive after its scene has gone. Being static, it also
  // outlasts the engine, so a test that fills it has to reset it.
  static std::shared_ptr<Carrier> instance;
  void awake() override { instance = retainAs<Carrier>(); }
  int level = 0;
  Handle<GameObject> panel;
};
std::shared_ptr<Carrier> Carrier::instance;

// The scene change takes away home and panel, but the retained component can still be read and
// written. Its gameObject() is then null, so code that uses a retained component must check for
// that.
TEST(Handles, RetainedComponentKeepsPlainValuesButNotSceneObjects) {
  Engine engine;
  loadTestScene(engine, [](Engine& e) {
    GameObject* home = e.createObject("home");
    auto* carrier = home->addComponent<Carrier>();
    carrier->panel = e.createObject("panel", home);
    carrier->level = 7;
  });
  ASSERT_TRUE(Carrier::instance);
  EXPECT_TRUE(Carrier::instance->panel.present());
  engine.scenes().add({2, "Level", [](Engine& e) { e.createObject("level thing"); }});
  engine.loadScene(2);
  engine.frame();
  EXPECT_EQ(Carrier::instance->level, 7);
  EXPECT_FALSE(Carrier::instance->panel.present());
  EXPECT_EQ(Carrier::instance->gameObject(), nullptr);
  Carrier::instance->level = 8;
  EXPECT_EQ(Carrier::instance->level, 8);
  // Without this reset the component would live on past the engine and into later tests.
  Carrier::instance.reset();
}

}  // namespace
}  // namespace trevalon
