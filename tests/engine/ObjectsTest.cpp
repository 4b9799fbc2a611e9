// Objects, hierarchy, transforms and handles.
#include <gtest/gtest.h>

#include <memory>

#include "EngineTestSupport.h"

namespace trevalon {
namespace {

using testing::loadTestScene;
using testing::Plain;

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
  leaf->setActive(false);
  root->setActive(true);
  EXPECT_TRUE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
}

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
  const Vec3 p = child->position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(child->rotation(), 100, 1e-5);
  EXPECT_FLOAT_EQ(child->lossyScale().x, 2);

  child->setPosition({10, 4, 0});
  EXPECT_NEAR(child->localPosition().x, 2, 1e-5);
  EXPECT_NEAR(child->localPosition().y, 0, 1e-5);

  // Re-parenting keeps the world pose unless told otherwise.
  child->setParent(nullptr);
  EXPECT_NEAR(child->position().y, 4, 1e-5);
  EXPECT_NEAR(child->rotation(), 100, 1e-5);
  child->setParent(parent, false);
  EXPECT_NEAR(child->localPosition().y, 4, 1e-5);
}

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
                         for (int i = 0; i < 10; ++i) e.createObject("new");
                       }});
  engine.loadScene(2);
  EXPECT_TRUE(old.present()) << "a load takes effect after the current frame";
  engine.frame();
  EXPECT_FALSE(old.present());
}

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
  static std::shared_ptr<Carrier> instance;
  void awake() override { instance = retainAs<Carrier>(); }
  int level = 0;
  Handle<GameObject> panel;
};
std::shared_ptr<Carrier> Carrier::instance;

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
  Carrier::instance.reset();
}

}  // namespace
}  // namespace trevalon
