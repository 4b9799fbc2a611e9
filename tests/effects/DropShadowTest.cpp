// A sprite's drop shadow: a copy of its picture just beneath it in its sorting layer, in the shadow's
// colour, at the offset from the object from the second frame on.

#include <gtest/gtest.h>

#include "effects/DropShadow.h"
#include "engine/Engine.h"
#include "engine/EngineTestSupport.h"
#include "engine/SpriteRenderer.h"

namespace trevalon {
namespace {

using testing::loadTestScene;
using testing::runFrames;

// Plain pointers into the engine's scene, filled while the scene is built; they own nothing and
// must not be used after the engine is gone.
struct Caster {
  GameObject* object = nullptr;
  DropShadow* shadow = nullptr;
};

// Builds an object at (5, 5) with a picture and a shadow component. Call it from the
// scene-building callback, so that the offset and colour are set by the time the shadow object is
// made.
Caster caster(Engine& e, int order, int layer) {
  Caster c;
  c.object = e.createObject("Boss");
  c.object->setPosition({5, 5});
  auto* sprite = c.object->addComponent<SpriteRenderer>("Circle");
  sprite->sortingOrder = order;
  sprite->sortingLayer = layer;
  c.shadow = c.object->addComponent<DropShadow>();
  c.shadow->ShadowOffset = {0.2f, -0.3f};
  c.shadow->ShadowMaterial = {0, 0, 0, 100};
  return c;
}

TEST(DropShadow, CopiesThePictureJustBeneathTheObjectInItsLayerWhateverItsOrder) {
  // Order 0 must give -1 and order -3 must give -4, so the shadow's order is not held at zero. The
  // layer is copied as it is; a lower order in the same layer is what puts the shadow beneath.
  for (const auto& [order, layer] :
       {std::pair{0, SortingLayer::kDefault}, std::pair{14, SortingLayer::kForeground},
        std::pair{-3, SortingLayer::kEffects}}) {
    SCOPED_TRACE(order);
    Engine engine;
    Caster c;
    loadTestScene(engine, [&](Engine& e) { c = caster(e, order, layer); });
    runFrames(engine, 1);
    GameObject* shadow = c.shadow->shadowGameobject.get();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->name(), "Shadow");
    auto* copy = shadow->getComponent<SpriteRenderer>();
    EXPECT_EQ(copy->sprite(), "Circle");
    EXPECT_EQ(copy->sortingLayer, layer);
    EXPECT_EQ(copy->sortingOrder, order - 1);
    EXPECT_EQ(copy->color, (Color{0, 0, 0, 100}));
  }
}

// The shadow is a child of the object, yet at first its world position is the bare offset (0.2,
// -0.3). One frame later it is the object's position plus the offset: (5.2, 4.7).
TEST(DropShadow, FromTheSecondFrameOnItSitsAtTheOffsetAndMovesAndTurnsWithTheObject) {
  Engine engine;
  Caster c;
  loadTestScene(engine, [&](Engine& e) { c = caster(e, 5, SortingLayer::kDefault); });
  GameObject* shadow = c.shadow->shadowGameobject.get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->parent(), c.object);
  EXPECT_NEAR(distance(shadow->position(), Vec3{0.2f, -0.3f, 0}), 0, 1e-4f)
      << "the first frame: at the offset itself";
  runFrames(engine, 1);
  EXPECT_NEAR(distance(shadow->position(), Vec3{5.2f, 4.7f, 0}), 0, 1e-4f);
  c.object->setPosition({1, 1});
  c.object->setRotation(90);
  runFrames(engine, 1);
  // Turned by 90 degrees, the offset (0.2, -0.3) becomes (0.3, 0.2), which added to (1, 1) gives
  // (1.3, 1.2).
  EXPECT_NEAR(distance(shadow->position(), Vec3{1.3f, 1.2f, 0}), 0, 1e-4f) << "the offset turns with it";
}

TEST(DropShadow, KeepsThePictureTheObjectHadWhenItStarted) {
  Engine engine;
  Caster c;
  loadTestScene(engine, [&](Engine& e) { c = caster(e, 5, SortingLayer::kDefault); });
  runFrames(engine, 1);
  // The picture is copied once, when the shadow is made. Code that swaps the object's sprite later
  // has to change the shadow's sprite itself if the two should match.
  c.object->getComponent<SpriteRenderer>()->setSprite("Square");
  runFrames(engine, 2);
  EXPECT_EQ(c.shadow->shadowGameobject.get()->getComponent<SpriteRenderer>()->sprite(), "Circle");
}

// Without a SpriteRenderer there is no picture to copy, so the reference stays empty and no
// "Shadow" object appears. Code using shadowGameobject has to allow for that.
TEST(DropShadow, AnObjectThatDrawsNothingCastsNoShadow) {
  Engine engine;
  DropShadow* shadow = nullptr;
  loadTestScene(engine, [&](Engine& e) { shadow = e.createObject("Plain")->addComponent<DropShadow>(); });
  runFrames(engine, 3);
  EXPECT_FALSE(shadow->shadowGameobject.present());
  EXPECT_EQ(engine.find("Shadow"), nullptr);
}

}  // namespace
}  // namespace trevalon
