// The demo scene drawn offscreen: real pixels of sprites, texts and a panel that a button shows.
#include <gtest/gtest.h>

#include "app/FramePicture.h"
#include "app/RunTrevalon.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "platform/HeadlessHost.h"
#include "platform/Screenshot.h"

namespace trevalon {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb at(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
  return {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
}

bool isRed(Rgb c) {
  return c.r > 200 && c.g < 60 && c.b < 60;
}

struct DemoFixture : ::testing::Test {
  Engine engine;
  HeadlessHost host;
  void SetUp() override {
    registerContent(engine);
    engine.setHost(&host);
    ASSERT_TRUE(engine.loadScene("demo"));
    for (int i = 0; i < 5; ++i) engine.frame();
  }
  Image capture() {
    OffscreenScreenCapture camera(engine, 540, 960, screenPass());
    auto image = camera.capture();
    EXPECT_TRUE(image.has_value());
    return image.value_or(Image{});
  }
};

TEST_F(DemoFixture, SpritesTextsAndHiddenPanelsShowAsTheyShould) {
  const Image shot = capture();
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  // The red marker sits at world (-1.5, 2.5): canvas (252, 480), half that on a 540x960 output.
  EXPECT_TRUE(isRed(at(shot, 126, 240)));
  // The hidden red panel covers the canvas centre once shown; hidden, it draws nothing there.
  EXPECT_FALSE(isRed(at(shot, 270, 440)));
  // The title's yellow letters inside the top bar.
  int lettering = 0;
  for (int y = 10; y < 70; ++y)
    for (int x = 100; x < 440; ++x) {
      const Rgb c = at(shot, x, y);
      lettering += (c.r > 200 && c.g > 180 && c.b < 160) ? 1 : 0;
    }
  EXPECT_GT(lettering, 300);
}

TEST_F(DemoFixture, AButtonTapShowsThePanel) {
  const auto centre = buttonCentre(engine, "DemoButton");
  ASSERT_TRUE(centre.has_value());
  host.tapAt(*centre);
  for (int i = 0; i < 3; ++i) engine.frame();
  EXPECT_NE(engine.find("HiddenPanel"), nullptr);
  EXPECT_TRUE(isRed(at(capture(), 270, 440)));
}

TEST(DemoScreenshot, TheSimWritesAPngOfTheFrame) {
  testing::ScratchFolder scratch;
  const auto shot = scratch / "demo.png";
  const auto r =
      testing::runTrevalon("sim --scene demo --seconds 1 --screenshot 0.5='" + shot.string() + "'", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = testing::readFile(shot);
  ASSERT_GT(png.size(), 1000u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace trevalon
