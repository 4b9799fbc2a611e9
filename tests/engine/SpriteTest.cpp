// The pixel canvas that sprite recipes paint with, and rasterising a recipe at another size.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/PixelCanvas.h"
#include "engine/Sprite.h"

namespace trevalon {
namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// Covered area in pixels: the sum of alpha over the canvas.
double coveredArea(const PixelCanvas& c) {
  double sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) sum += c.pixel(x, y).a / 255.0;
  return sum;
}

TEST(SpriteCanvas, CircleCoversItsAreaWithASoftEdge) {
  PixelCanvas c(64, 64);
  c.fillCircle({32, 32}, 20.5f, kRed);  // the edge crosses the middle of pixel 52
  EXPECT_NEAR(coveredArea(c), M_PI * 20.5 * 20.5, M_PI * 20.5 * 20.5 * 0.01);
  EXPECT_EQ(c.pixel(32, 32), kRed);
  EXPECT_EQ(c.pixel(5, 5).a, 0);
  // The pixel the edge passes through is partly covered, not all or nothing.
  const uint8_t edge = c.pixel(52, 32).a;
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
}

TEST(SpriteCanvas, PolygonsFillByTheEvenOddRule) {
  // A concave L and a self-crossing star: the area of the L, and the star's middle left empty.
  PixelCanvas l(40, 40);
  const std::vector<Vec2> shapeL{{4, 4}, {14, 4}, {14, 26}, {34, 26}, {34, 36}, {4, 36}};
  l.fillPolygon(shapeL, kBlue);
  EXPECT_NEAR(coveredArea(l), 10 * 32 + 20 * 10, 2.0);
  EXPECT_EQ(l.pixel(8, 20), kBlue);
  EXPECT_EQ(l.pixel(24, 14).a, 0) << "the notch of the L stays empty";

  PixelCanvas star(64, 64);
  std::vector<Vec2> points;
  for (int i = 0; i < 5; ++i) {
    const double a = (-90 + i * 144) * M_PI / 180;  // every second corner of a pentagon
    points.push_back({float(32 + 28 * std::cos(a)), float(32 + 28 * std::sin(a))});
  }
  star.fillPolygon(points, kRed);
  EXPECT_EQ(star.pixel(32, 33).a, 0) << "the pentagon in the middle is crossed twice";
  EXPECT_EQ(star.pixel(32, 8), kRed) << "a tip is crossed once";
}

TEST(SpriteCanvas, GradientsRunBetweenTheirColours) {
  PixelCanvas c(101, 3);
  c.fill(Paint::linear({0, 0}, kRed, {101, 0}, kBlue));
  EXPECT_EQ(c.pixel(0, 1), (Color{254, 0, 1, 255}));
  EXPECT_EQ(c.pixel(100, 1), (Color{1, 0, 254, 255}));
  EXPECT_NEAR(c.pixel(50, 1).r, 128, 2);
  EXPECT_NEAR(c.pixel(50, 1).b, 128, 2);

  PixelCanvas r(41, 41);
  r.fill(Paint::radial({20.5f, 20.5f}, 20, Color{255, 255, 255, 255}, Color{0, 0, 0, 255}));
  EXPECT_GT(r.pixel(20, 20).r, 245);
  EXPECT_EQ(r.pixel(0, 0).r, 0) << "beyond the radius the outer colour holds";
}

TEST(SpriteCanvas, BlendingKeepsStraightAlpha) {
  PixelCanvas c(2, 1);
  c.blend(0, 0, Color{0, 0, 0, 255});
  c.blend(0, 0, Color{255, 255, 255, 128});
  EXPECT_NEAR(c.pixel(0, 0).r, 128, 1);
  EXPECT_EQ(c.pixel(0, 0).a, 255);
  // Over nothing, a faint colour keeps its colour and only its alpha is faint.
  c.blend(1, 0, Color{200, 100, 50, 255}, 0.25f);
  EXPECT_EQ(c.pixel(1, 0), (Color{200, 100, 50, 64}));
  c.blend(5, 5, kRed);  // outside: ignored
}

TEST(SpriteCanvas, OutlinesLeaveTheirInsideEmpty) {
  PixelCanvas c(64, 64);
  c.strokeRoundedRect({4, 4}, {60, 60}, 8, 4, kRed);
  c.strokeCircle({32, 32}, 12, 2, kBlue);
  EXPECT_EQ(c.pixel(32, 5), kRed);
  EXPECT_EQ(c.pixel(32, 32).a, 0);
  EXPECT_EQ(c.pixel(32, 20), kBlue);
  EXPECT_EQ(c.pixel(4, 4).a, 0) << "the corner is rounded off";
}

TEST(SpriteCanvas, FaceHasTwoEyesAndAMouth) {
  PixelCanvas c(100, 100);
  c.fillCircle({50, 50}, 45, Color{90, 200, 90, 255});
  c.drawFace({50, 50}, 90, Color{255, 255, 255, 255}, Color{20, 20, 20, 255});
  const Color skin{90, 200, 90, 255};
  EXPECT_NE(c.pixel(50 - 18 - 10, 41), skin) << "left eye";
  EXPECT_NE(c.pixel(50 + 18 + 10, 41), skin) << "right eye";
  EXPECT_EQ(c.pixel(50, 41), skin) << "between the eyes";
  EXPECT_EQ(c.pixel(50, 69), (Color{20, 20, 20, 255})) << "the middle of a smiling mouth";
}

TEST(SpriteCanvas, ARecipeRasterisesAtAnySize) {
  SpriteAsset disc;
  disc.width = disc.height = 32;
  disc.recipe = [](PixelCanvas& c) { c.fillCircle({16, 16}, 12, kRed); };
  const PixelCanvas native = rasterize(disc);
  const PixelCanvas big = rasterize(disc, 3);
  ASSERT_EQ(big.width(), 96);
  ASSERT_EQ(big.height(), 96);
  EXPECT_NEAR(coveredArea(big) / (96.0 * 96), coveredArea(native) / (32.0 * 32), 0.005);
  EXPECT_EQ(big.pixel(48, 48), kRed);
  const PixelCanvas tiny = rasterize(disc, 0.001f);
  EXPECT_EQ(tiny.width(), 1);
}

}  // namespace
}  // namespace trevalon
