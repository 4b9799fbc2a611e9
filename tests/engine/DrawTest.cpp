// The world pass: camera mapping, which renderers draw, their order, and the renderers' own state
// (texts in the trace, trails, particles, shake). No pixels here; RenderTest draws them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/Particles.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/TrailRenderer.h"
#include "engine/WorldDraw.h"

namespace trevalon {
namespace {

// The name is the key that renderers look the sprite up by. The world size sets how large it draws
// at scale 1; the recipe is only a plain white fill, since no test here looks at pixels.
void addSquareSprite(Engine& engine, const std::string& name, Vec2 worldSize = {1, 1}) {
  auto sprite = std::make_shared<SpriteAsset>();
  sprite->worldSize = worldSize;
  sprite->recipe = [](PixelCanvas& c) { c.fill(Color{255, 255, 255, 255}); };
  engine.resources().add<SpriteAsset>(name, sprite);
}

GameObject* addCamera(Engine& e, Vec3 at = {0, 0, -10}) {
  GameObject* cam = e.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->setPosition(at);
  cam->addComponent<Camera>();
  return cam;
}

// The sprite's name is passed on unchecked, so a test can ask for one that does not exist and see
// that nothing is drawn.
SpriteRenderer* addSprite(Engine& e, const std::string& name, Vec3 at = {}, std::string sprite = "square") {
  GameObject* o = e.createObject(name);
  o->setPosition(at);
  auto* r = o->addComponent<SpriteRenderer>(std::move(sprite));
  return r;
}

// Takes the engine as const: the list is built from the current state without running a frame.
DrawList worldOf(const Engine& engine) {
  DrawList list;
  buildWorldDrawList(engine, list);
  return list;
}

class DrawWorld : public ::testing::Test {
 protected:
  void SetUp() override { addSquareSprite(engine, "square"); }
  Engine engine;
};

TEST_F(DrawWorld, CameraMapsTheWorldOntoTheCanvas) {
  // The canvas is 1080 by 1920, so one world unit is 1920 / (2 * size) pixels: 192 at size 5 and
  // 96 at size 10. In the last case the point (1, -1) thus lands at (540 + 96, 960 + 96) = (636,
  // 1056).
  const struct {
    Vec3 camera;
    float size;
    Vec3 world;
    Vec2 canvas;
  } cases[] = {
      {{0, 0, -10}, 5, {0, 0}, {540, 960}},              // the camera's position is the canvas centre
      {{0, 0, -10}, 5, {1, 1}, {540 + 192, 960 - 192}},  // y up in the world, down on the canvas
      {{0, 0, -10}, 5, {0, 5}, {540, 0}},                // orthographicSize is half the view height
      {{2, 3, -10}, 5, {2, 3}, {540, 960}},
      {{0, 0, -10}, 10, {1, -1}, {540 + 96, 960 + 96}},
  };
  for (const auto& c : cases) {
    // Each case gets an engine of its own, so its world holds one camera and one sprite and the
    // single command must be the one in question.
    Engine e;
    addSquareSprite(e, "square");
    testing::loadTestScene(e, [&](Engine& s) {
      addCamera(s, c.camera)->getComponent<Camera>()->orthographicSize = c.size;
      addSprite(s, "thing", c.world);
    });
    const DrawList list = worldOf(e);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_NEAR(list.commands[0].sprite.center.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(list.commands[0].sprite.center.y, c.canvas.y, 1e-3);
    EXPECT_NEAR(list.commands[0].sprite.size.x, 1920 / (2 * c.size), 1e-3);
  }
}

TEST_F(DrawWorld, OnlyEnabledRenderersOnActiveObjectsWithAKnownSpriteDraw) {
  testing::loadTestScene(engine, [](Engine& e) {
    addCamera(e);
    addSprite(e, "shown");
    addSprite(e, "disabled")->setEnabled(false);
    addSprite(e, "hidden")->gameObject()->setActive(false);
    GameObject* parent = e.createObject("hiddenParent");
    parent->setActive(false);
    // The child is active itself and only its parent is off, so this fails if a renderer looks at
    // its own object's flag alone.
    e.createObject("child", parent)->addComponent<SpriteRenderer>("square");
    addSprite(e, "unknown", {}, "NoSuchSprite");
    addSprite(e, "clear")->color.a = 0;
  });
  const DrawList list = worldOf(engine);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].sprite.sprite, "square");
}

TEST_F(DrawWorld, WithoutACameraTheWorldShowsNothing) {
  testing::loadTestScene(engine, [](Engine& e) {
    addSprite(e, "a");
    // The camera object exists and is active; a disabled camera component counts as no camera at
    // all.
    addCamera(e)->getComponent<Camera>()->setEnabled(false);
  });
  EXPECT_TRUE(worldOf(engine).commands.empty());
}

TEST_F(DrawWorld, SortsByLayerThenOrderThenCreation) {
  // The orders are chosen against the layers: "front" has -5 and still draws last, and "back" has
  // 100 and still draws first. The order only decides within a layer.
  const struct {
    const char* name;
    int layer, order;
  } sprites[] = {
      {"front", SortingLayer::kForeground, -5},
      {"second", SortingLayer::kDefault, 3},
      {"back", SortingLayer::kBackground, 100},
      {"third", SortingLayer::kDefault, 3},  // same layer and order as "second": created later, drawn later
      {"first", SortingLayer::kDefault, -1},
  };
  // Every sprite is registered under its object's name, because the draw command carries the
  // sprite's name and that is how the test tells the commands apart.
  for (const auto& s : sprites) addSquareSprite(engine, s.name);
  testing::loadTestScene(engine, [&](Engine& e) {
    addCamera(e);
    for (const auto& s : sprites) {
      SpriteRenderer* r = addSprite(e, s.name, {}, s.name);
      r->sortingLayer = s.layer;
      r->sortingOrder = s.order;
    }
  });
  std::vector<std::string> order;
  for (const auto& c : worldOf(engine).commands) order.push_back(c.sprite.sprite);
  EXPECT_EQ(order, (std::vector<std::string>{"back", "first", "second", "third", "front"}));
}

TEST_F(DrawWorld, NamedSortingLayers) {
  EXPECT_LT(sortingLayerId("Background"), sortingLayerId("Default"));
  EXPECT_LT(sortingLayerId("Default"), sortingLayerId("Foreground"));
  EXPECT_LT(sortingLayerId("Foreground"), sortingLayerId("Effects"));
  // An unknown name is no error; it falls back to the default layer.
  EXPECT_EQ(sortingLayerId("NoSuchLayer"), SortingLayer::kDefault);
}

TEST_F(DrawWorld, SpriteTakesItsObjectsTransform) {
  addSquareSprite(engine, "wide", {2, 1});
  testing::loadTestScene(engine, [](Engine& e) {
    addCamera(e);
    GameObject* parent = e.createObject("parent");
    parent->setLocalScale({2, 2, 1});
    parent->setRotation(30);
    GameObject* o = e.createObject("child", parent);
    o->setLocalScale({1, -0.5f, 1});
    o->setLocalRotation(15);
    auto* r = o->addComponent<SpriteRenderer>("wide");
    r->flipX = true;
  });
  const DrawList list = worldOf(engine);
  ASSERT_EQ(list.commands.size(), 1u);
  const SpriteCommand& s = list.commands[0].sprite;
  // Scales multiply down the hierarchy: width is 2 (sprite) * 2 (parent) * 1 (child) * 192 = 768.
  // Height is 1 * 2 * 0.5 * 192 = 192, with the child's minus sign taken out of the size and
  // turned into flipY. The angles add up to 30 + 15 = 45.
  EXPECT_NEAR(s.size.x, 2 * 2 * 192, 1e-2);
  EXPECT_NEAR(s.size.y, 1 * 1 * 192, 1e-2);
  EXPECT_NEAR(s.rotation, 45, 1e-4);
  EXPECT_TRUE(s.flipX);
  EXPECT_TRUE(s.flipY) << "a negative scale mirrors";
}

TEST_F(DrawWorld, BuildingTheListChangesNothing) {
  testing::loadTestScene(engine, [](Engine& e) {
    // Shake, particles and trail are the parts that change with time or chance. If building the
    // list drew random numbers or moved a particle on, the second list would differ from the
    // first.
    addCamera(e)->getComponent<Camera>()->shake(0.5f, 1);
    addSprite(e, "a");
    GameObject* p = e.createObject("sparks");
    p->addComponent<ParticleSystem>();
    e.createObject("trail")->addComponent<TrailRenderer>();
  });
  testing::runFrames(engine, 3);
  const DrawList first = worldOf(engine);
  const DrawList second = worldOf(engine);
  ASSERT_EQ(first.commands.size(), second.commands.size());
  // Makes sure the particles are really in the list, so the comparison below is not made over a
  // nearly empty one.
  ASSERT_GT(first.commands.size(), 10u);
  for (size_t i = 0; i < first.commands.size(); ++i) {
    EXPECT_EQ(first.commands[i].kind, second.commands[i].kind);
    EXPECT_EQ(first.commands[i].sprite.center, second.commands[i].sprite.center);
    EXPECT_EQ(first.commands[i].rect.center, second.commands[i].rect.center);
  }
}

TEST_F(DrawWorld, ShakeMovesTheViewAndFadesOut) {
  Camera* camera = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    camera = addCamera(e)->getComponent<Camera>();
    addSprite(e, "still");
  });
  camera->shake(0.3f, 0.5f);
  engine.frame();
  const Vec2 shaken = worldOf(engine).commands[0].sprite.center;
  EXPECT_GT(distance(shaken, Vec2{540, 960}), 1.0f);
  // 0.3 units are 57.6 pixels. A full swing on both axes at once would be 1.41 times that, about
  // 81.5, which the limit of 86.4 allows.
  EXPECT_LE(distance(shaken, Vec2{540, 960}), 0.3f * 192 * 1.5f);
  // With the frame above this makes 19 frames, or 0.54 s. After the end the view is compared
  // exactly, so no small offset may be left behind.
  testing::runFrames(engine, 18);  // past 0.5 s
  EXPECT_FALSE(camera->shaking());
  EXPECT_EQ(worldOf(engine).commands[0].sprite.center, (Vec2{540, 960}));
}

TEST_F(DrawWorld, TextChangesAreTracedOnce) {
  std::vector<nlohmann::ordered_json> events;
  // Installed before the scene is built, so a line for the initial "12" would be counted too. None
  // is expected: only a real change is traced, and changing to the empty string is one.
  engine.trace().setObserver([&](const nlohmann::ordered_json& j) {
    if (j["ev"] == "text") events.push_back(j);
  });
  TextMesh* text = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    addCamera(e);
    text = e.createObject("HealthText")->addComponent<TextMesh>("12");
  });
  text->setText("12");
  text->setText("8");
  text->setText("8");
  text->setText("");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "HealthText");
  EXPECT_EQ(events[0]["text"], "8");
  EXPECT_EQ(events[1]["text"], "");
  EXPECT_EQ(text->text(), "");
}

TEST_F(DrawWorld, TextFollowsScaleAndStaysUpright) {
  testing::loadTestScene(engine, [](Engine& e) {
    addCamera(e);
    GameObject* enemy = e.createObject("enemy");
    enemy->setLocalScale({0.5f, 0.5f, 1});
    enemy->setRotation(90);
    GameObject* label = e.createObject("label", enemy);
    label->setLocalPosition({0, 1, 0});
    auto* t = label->addComponent<TextMesh>("1.5K");
    t->characterSize = 0.4f;
    t->alignment = TextAlign::Left;
    t->offset = {0, 2};  // straight up the screen, however the enemy turns
    t->outlineColor = {10, 10, 10, 255};
    t->outlineWidth = 0.05f;
  });
  const DrawList list = worldOf(engine);
  ASSERT_EQ(list.commands.size(), 1u);
  const TextCommand& t = list.commands[0].text;
  EXPECT_EQ(t.text, "1.5K");
  // World sizes go through the object's scale and then to pixels: 0.4 * 0.5 * 192 = 38.4. The
  // outline takes the same path, 0.05 * 0.5 * 192 = 4.8.
  EXPECT_NEAR(t.fontSize, 0.4f * 0.5f * 192, 1e-3);
  // Rotated 90 degrees, the child's local up points left in the world; the offset is not turned.
  EXPECT_NEAR(t.center.x, 540 - 0.5f * 192, 1e-2);
  // The offset of 2 is scaled by the enemy but not rotated: 2 * 0.5 * 192 = 192 pixels straight
  // up, to y = 768. The label's own position of (0, 1) turns with the enemy and only moves x, by
  // 96 pixels to 444.
  EXPECT_NEAR(t.center.y, 960 - 2 * 0.5f * 192, 1e-2);
  EXPECT_EQ(t.align, TextAlign::Left);
  EXPECT_NEAR(t.outlineWidth, 0.05f * 0.5f * 192, 1e-3);
  EXPECT_FALSE(t.fit) << "world texts are not fitted to a box";
}

TEST_F(DrawWorld, LinePointsInWorldOrLocalSpace) {
  LineRenderer* line = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    addCamera(e);
    GameObject* o = e.createObject("beam");
    o->setPosition({1, 0, 0});
    line = o->addComponent<LineRenderer>();
    // The count comes first, because a position set beyond it is dropped rather than making the
    // line longer.
    line->setPositionCount(2);
    line->setPosition(0, {0, 0, 0});
    line->setPosition(1, {0, 2, 0});
    line->setPosition(5, {9, 9, 9});  // beyond the count: ignored
    line->width = 0.25f;
    line->dashLength = 0.5f;
    line->textureOffset = -3.5f;
  });
  DrawList list = worldOf(engine);
  ASSERT_EQ(list.commands.size(), 1u);
  LineCommand l = list.commands[0].line;
  // Points are in world space by default, so the object's own position of x = 1 does not show
  // here. With local space switched on below, both points move right by its 192 pixels.
  EXPECT_EQ(l.points, (std::vector<Vec2>{{540, 960}, {540, 960 - 384}}));
  EXPECT_NEAR(l.width, 48, 1e-3);
  EXPECT_NEAR(l.dashLength, 96, 1e-3);
  // Width and dash length are world sizes and become 48 and 96 pixels; the texture offset is
  // passed on unscaled.
  EXPECT_EQ(l.textureOffset, -3.5f);

  line->useWorldSpace = false;
  // Copied out, because the list it comes from is a temporary that is gone after this statement.
  l = worldOf(engine).commands[0].line;
  EXPECT_EQ(l.points, (std::vector<Vec2>{{540 + 192, 960}, {540 + 192, 960 - 384}}));

  line->setPositionCount(1);
  EXPECT_TRUE(worldOf(engine).commands.empty()) << "one point is no line";
}

TEST_F(DrawWorld, TrailKeepsTheLastSecondsOfPath) {
  GameObject* hero = nullptr;
  TrailRenderer* trail = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    addCamera(e);
    hero = e.createObject("hero");
    trail = hero->addComponent<TrailRenderer>();
    trail->time = 0.2f;  // 7 frames of 1/35 s
  });
  for (int i = 1; i <= 20; ++i) {
    hero->setPosition({0.1f * float(i), 0, 0});
    engine.frame();
  }
  // 0.2 s at 35 frames a second are 7 frames of path; the eighth point leaves room for one that
  // sits right at the age limit.
  EXPECT_GE(trail->pointCount(), 7u);
  EXPECT_LE(trail->pointCount(), 8u);
  const LineCommand l = worldOf(engine).commands[0].line;
  EXPECT_EQ(l.points.front(), (Vec2{540 + 2 * 192, 960})) << "the trail starts at the object";
  EXPECT_LT(l.points.back().x, l.points.front().x);
  EXPECT_EQ(l.endColor.a, 0);

  // Standing still adds no points; the old ones run out.
  testing::runFrames(engine, 10);
  EXPECT_EQ(trail->pointCount(), 1u);
  EXPECT_TRUE(worldOf(engine).commands.empty());
}

TEST_F(DrawWorld, ParticlesBurstLiveAndEnd) {
  ParticleSettings s;
  s.burst = 12;
  // Equal limits take chance out of the lifetime. 0.3 s are 10.5 frames and the duration of 0.1 s
  // is 3.5, so there is a stretch in which the system has ended and its particles still live.
  s.lifetimeMin = s.lifetimeMax = 0.3f;
  s.duration = 0.1f;
  addParticleTemplate(engine.resources(), "BossParticles/TestBurst", s);
  testing::loadTestScene(engine, [](Engine& e) { addCamera(e); });

  // The template must be registered before this call. The new object is named after the last part
  // of the path.
  GameObject* fx = engine.instantiate("BossParticles/TestBurst", {1, 1, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->name(), "TestBurst");
  auto* ps = fx->getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  fx->setLocalScale({0.5f, 0.5f, 0});  // as effects are shrunk after their creation
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0u) << "the burst waits for the frame";

  engine.frame();
  EXPECT_EQ(ps->particleCount(), 12u);
  const DrawList burst = worldOf(engine);
  ASSERT_EQ(burst.commands.size(), 12u);
  for (const auto& c : burst.commands) {
    EXPECT_EQ(c.kind, DrawCommand::Kind::Rect);
    // The particles have not moved yet in the frame that emits them, so they share the effect's
    // position exactly.
    EXPECT_EQ(c.rect.center, (Vec2{540 + 192, 960 - 192})) << "all start at the effect";
    EXPECT_LE(c.rect.size.x, 0.2f * 0.5f * 192 + 1e-3) << "sizes follow the effect's scale";
  }
  // Six frames after the start, 0.17 s, the duration is over but the particles are not. Six more
  // make 0.34 s, past their lifetime, and the count falls to 0.
  testing::runFrames(engine, 5);
  EXPECT_FALSE(ps->isPlaying()) << "past its duration";
  EXPECT_EQ(ps->particleCount(), 12u);
  testing::runFrames(engine, 6);
  EXPECT_EQ(ps->particleCount(), 0u);

  // A system that has run out can be played again and gives its whole burst anew.
  ps->play();
  engine.frame();
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12u) << "stopping lets the particles out live on";
}

TEST_F(DrawWorld, ParticlesStreamAtTheirRateAndLoopsRepeatTheBurst) {
  ParticleSettings stream;
  stream.burst = 0;
  stream.rate = 70;
  stream.duration = 0.5f;
  // 10 s outlast the test, so no particle dies and the count equals the number emitted.
  stream.lifetimeMin = stream.lifetimeMax = 10;
  // The copy takes over the duration and lifetime, so the two systems differ only in how they
  // emit.
  ParticleSettings looping = stream;
  looping.burst = 5;
  looping.rate = 0;
  looping.loop = true;
  ParticleSystem* steady = nullptr;
  ParticleSystem* repeating = nullptr;
  testing::loadTestScene(engine, [&](Engine& e) {
    addCamera(e);
    steady = e.createObject("steady")->addComponent<ParticleSystem>(stream);
    repeating = e.createObject("repeating")->addComponent<ParticleSystem>(looping);
  });
  // 36 frames are 1.03 s. The stream gets 70 * 0.5 = 35 particles and then stops, with one
  // particle of play for where the end falls within a frame. The loop bursts at 0, 0.5 and 1.0 s,
  // which makes 3 * 5 = 15.
  testing::runFrames(engine, 36);  // just over a second after the start
  EXPECT_NEAR(double(steady->particleCount()), 35, 1) << "70 a second for half a second";
  EXPECT_FALSE(steady->isPlaying());
  EXPECT_EQ(repeating->particleCount(), 15u) << "the first burst and one each half second after it";
  EXPECT_TRUE(repeating->isPlaying());
}

TEST_F(DrawWorld, ParticlesRepeatWithTheSeed) {
  auto run = [](uint64_t seed) {
    EngineConfig config;
    // The seed is part of the configuration the engine is built from, so each run needs a new
    // engine.
    config.seed = seed;
    Engine e(std::move(config));
    testing::loadTestScene(e, [](Engine& s) {
      addCamera(s);
      s.createObject("fx")->addComponent<ParticleSystem>();
    });
    // Three frames rather than one: in their first frame the particles all sit on the effect, so
    // different seeds could not yet be told apart by position.
    testing::runFrames(e, 3);
    std::vector<Vec2> at;
    for (const auto& c : worldOf(e).commands) at.push_back(c.rect.center);
    return at;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace trevalon
