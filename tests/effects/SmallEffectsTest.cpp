// The small effects: the sound-driven renderer switch (`Main`) and the bouncing mover (`Ball`), in
// small scenes through the real frame loop, the mixer and the physics; then where the home screen
// places them, through `trevalon sim`.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/RunTrevalon.h"
#include "effects/Ball.h"
#include "effects/Main.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Collider2D.h"
#include "engine/EngineTestSupport.h"
#include "engine/LineRenderer.h"
#include "engine/RigidBody2D.h"
#include "engine/SineClip.h"

namespace trevalon {
namespace {

// A scene with a music source and a Main switching three rays; `clip` plays from the start (none:
// silence).
void buildLights(Engine& e, std::shared_ptr<const AudioClip> clip) {
  GameObject* speaker = e.createObject("Speaker");
  auto* source = speaker->addComponent<AudioSource>();
  if (clip) {
    source->setClip(std::move(clip));
    source->setPlayOnEnable(true);
  }
  GameObject* lights = e.createObject("Lights");
  auto* main = lights->addComponent<Main>();
  for (int i = 0; i < 3; ++i)
    main->rends.push_back(e.createObject("Ray", lights)->addComponent<LineRenderer>());
}

// Per frame: how many of the rays are on.
std::vector<int> raysOnPerFrame(Engine& engine, int frames) {
  std::vector<int> on;
  for (int f = 0; f < frames; ++f) {
    engine.frame();
    AudioMixer::of(engine).mixFrame();
    int n = 0;
    for (const auto& ray : engine.find("Lights")->getComponent<Main>()->rends) n += ray.get()->enabled();
    on.push_back(n);
  }
  return on;
}

TEST(SoundDrivenSwitch, SilenceKeepsEveryRendererOffAndALoudLowToneTurnsThemAllOn) {
  Engine quiet, loud;
  testing::loadTestScene(quiet, [](Engine& e) { buildLights(e, nullptr); });
  testing::loadTestScene(loud, [](Engine& e) { buildLights(e, testing::sineClip(20, 0.6f, 1)); });
  const std::vector<int> silent = raysOnPerFrame(quiet, 35);
  const std::vector<int> toned = raysOnPerFrame(loud, 35);
  EXPECT_EQ(std::count(silent.begin(), silent.end(), 0), 35);
  int allOn = 0;
  for (int n : toned) {
    EXPECT_TRUE(n == 0 || n == 3) << "the renderers switch together";
    allOn += n == 3;
  }
  EXPECT_GT(allOn, 25) << "a 20 Hz tone fills the lowest bin but near its zero crossings";
}

TEST(SoundDrivenSwitch, ReadsTheSameSoundWithOrWithoutADeviceAndNothingIsMixedUnheard) {
  // The same two scenes in two games: a noisy one nobody listens to, then one with the switch. One
  // game has a device (every sample is mixed), the other, like the sim, has none.
  Engine withDevice, headless;
  auto tap = AudioMixer::of(withDevice).openOutput(1 << 18);
  auto bang =
      std::make_shared<const AudioClip>(AudioClip{"Test/Bang", 44100, std::vector<float>(3000, 0.9f), false});
  for (Engine* e : {&withDevice, &headless}) {
    testing::loadTestScene(
        *e, [bang](Engine& g) { g.createObject("Drum")->addComponent<AudioSource>()->playOneShot(bang); });
    for (int f = 0; f < 10; ++f) {
      e->find("Drum")->getComponent<AudioSource>()->playOneShot(bang);
      e->frame();
      AudioMixer::of(*e).mixFrame();
    }
  }
  EXPECT_GT(AudioMixer::of(withDevice).summedFrames(), 0);
  EXPECT_EQ(AudioMixer::of(headless).summedFrames(), 0) << "no one heard the noisy scene";

  for (Engine* e : {&withDevice, &headless}) {
    e->scenes().add({2, "Lights", [](Engine& g) { buildLights(g, testing::sineClip(30, 0.4f, 0.5f)); }});
    e->loadScene(2);
  }
  for (int f = 0; f < 40; ++f) {
    EXPECT_EQ(raysOnPerFrame(withDevice, 1), raysOnPerFrame(headless, 1)) << "frame " << f;
    EXPECT_EQ(AudioMixer::of(withDevice).outputSpectrum(256), AudioMixer::of(headless).outputSpectrum(256))
        << "frame " << f;
  }
  EXPECT_GT(AudioMixer::of(headless).summedFrames(), 0) << "the switch listens";
}

// A ball above a floor whose top face is at y = 0, moving straight down at 6 units a second.
struct Bounce {
  Engine engine;
  Ball* ball = nullptr;
  explicit Bounce(int firstPointIndex) {
    testing::loadTestScene(engine, [&](Engine& e) {
      GameObject* floor = e.createObject("Floor");
      floor->setPosition({0, -0.5f, 0});
      floor->addComponent<BoxCollider2D>()->setSize({10, 1});
      GameObject* o = e.createObject("Ball");
      o->setPosition({0, 1, 0});
      auto* body = o->addComponent<RigidBody2D>();
      body->setGravityScale(0);
      body->setConstraints(BodyConstraints::FreezeAll);
      o->addComponent<CircleCollider2D>()->setRadius(0.25f);
      ball = o->addComponent<Ball>();
      ball->firstPointIndex = firstPointIndex;
    });
  }
  float height() const { return engine.find("Ball")->position().y; }
};

TEST(BouncingMover, ABallHittingAFloorWhileMovingDownMovesUpAtTheSameSpeed) {
  Bounce b(0);
  EXPECT_EQ(b.ball->direction, (Vec3{0, -1, 0}));
  EXPECT_EQ(b.ball->speed, 6);
  float lowest = b.height();
  for (int f = 0; f < 10; ++f) {
    b.engine.frame();
    lowest = std::min(lowest, b.height());
  }
  EXPECT_NEAR(b.ball->direction.x, 0, 1e-6);
  EXPECT_NEAR(b.ball->direction.y, 1, 1e-6);
  EXPECT_GT(lowest, 0) << "it turned at the floor";
  const float before = b.height();
  b.engine.frame();
  EXPECT_NEAR(b.height() - before, 6.0f / 35, 1e-4) << "up at the speed it came down";
}

TEST(BouncingMover, ACollisionWithoutThatContactPointLeavesTheDirection) {
  Bounce b(5);  // a ball meets a floor at one point
  testing::runFrames(b.engine, 10);
  EXPECT_EQ(b.ball->direction, (Vec3{0, -1, 0}));
  EXPECT_LT(b.height(), 0) << "nothing turned it: its frozen body is not pushed either";
}

// The home screen, through the built game: its rays flash with the home music and stay dark with the
// music switched off; its spark keeps inside its box; the hero figure casts its shadow.
TEST(HomeEffects, TheRaysFollowTheHomeMusicTheSparkStaysInItsBoxAndTheFigureCastsItsShadow) {
  using testing::runTrevalon;
  testing::ScratchFolder scratch;
  struct Seen {
    int raysOn = 0, frames = 0;
    int shadowed = 0;  // dumps where the shown hero figure has its shadow at its offset
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  };
  auto watch = [&](const std::string& save) {
    std::string dumps;
    for (int i = 1; i <= 60; ++i)
      dumps += fmt::format(" --dump {:f}='{}'", 1 + i * 0.1, (scratch / fmt::format("d{}.json", i)).string());
    const auto r = runTrevalon("sim --scene HomeScene --seconds 8 --save '" + save + "'" + dumps, scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    Seen seen;
    for (int i = 1; i <= 60; ++i) {
      const nlohmann::json dump =
          nlohmann::json::parse(testing::readFile(scratch / fmt::format("d{}.json", i)));
      std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& o) {
        if (o["name"] == "Ray") seen.raysOn += o["components"][0]["enabled"].get<bool>();
        if (o["name"] == "Figure" && o["activeInHierarchy"] == true) {
          for (const auto& c : o["children"]) {
            if (c["name"] != "Shadow" || c["activeInHierarchy"] != true) continue;
            const float dx = float(c["position"][0]) - float(o["position"][0]);
            const float dy = float(c["position"][1]) - float(o["position"][1]);
            seen.shadowed += std::abs(dx - 0.144f) < 1e-3f && std::abs(dy + 0.198f) < 1e-3f;
          }
        }
        if (o["name"] == "Spark") {
          const float x = o["position"][0], y = o["position"][1];
          seen.left = std::min(seen.left, x), seen.right = std::max(seen.right, x);
          seen.bottom = std::min(seen.bottom, y), seen.top = std::max(seen.top, y);
        }
        for (const auto& c : o["children"]) visit(c);
      };
      for (const auto& o : dump["objects"]) visit(o);
      ++seen.frames;
    }
    return seen;
  };
  const Seen music = watch((scratch / "with-music").string());
  EXPECT_GT(music.raysOn, 0);
  EXPECT_LT(music.raysOn, 8 * 60) << "they flash, they do not stay on";
  EXPECT_GE(music.left, -2.5f);
  EXPECT_LE(music.right, 2.5f);
  EXPECT_GE(music.bottom, -1.35f);
  EXPECT_LE(music.top, 2.1f);
  EXPECT_GT(music.right - music.left, 1.0f) << "it travels";
  EXPECT_EQ(music.shadowed, music.frames) << "the one figure shown casts its shadow";

  const std::string quietSave = (scratch / "no-music").string();
  ASSERT_EQ(runTrevalon("sim --scene HomeScene --frames 2 --save '" + quietSave + "'", scratch).status, 0);
  ASSERT_EQ(runTrevalon("prefs --save '" + quietSave + "' set Music OFF", scratch).status, 0);
  EXPECT_EQ(watch(quietSave).raysOn, 0);
}

}  // namespace
}  // namespace trevalon
