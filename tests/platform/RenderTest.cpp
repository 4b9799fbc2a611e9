// The SDL backend on the offscreen software renderer: real pixels of sprites, texts, lines and
// rectangles, the letterbox, PNG files and screenshots of a scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/EngineTestSupport.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "platform/OffscreenRenderer.h"
#include "platform/Screenshot.h"

namespace trevalon {
namespace {

// Each test fills a DrawList with commands in canvas units, renders it through OffscreenRenderer,
// and probes the returned pixels against a few flat colours. The canvas is 1080x1920 and the usual
// output 540x960, so canvas positions and sizes are halved to find the probe points. The free
// functions build commands and read pixels; Render::draw() joins the two with a new renderer for
// each call. RenderScene goes one level up and lets an Engine with a camera and components produce
// the picture. The environment has to be set before the first renderer opens, which the suite's
// set-up takes care of.
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBackground{20, 24, 38, 255};
constexpr Color kBar{0, 0, 0, 255};

// Rows lie one after another with 3 bytes a pixel and no padding: in a 540 wide image, pixel (270,
// 480) begins at byte (480 * 540 + 270) * 3 = 778410. Nothing checks the range, so x and y must
// lie inside the image. Alpha is filled in as 255 because the image stores none.
Color at(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
  return {p[0], p[1], p[2], 255};
}

// Within 2 a channel: render paths may round differently.
::testing::AssertionResult near(Color actual, Color expected) {
  // The bytes are widened to int before subtracting, so a darker actual value gives a small
  // distance. Alpha is left out of the comparison, as at() makes it up anyway.
  auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
  if (d(actual.r, expected.r) <= 2 && d(actual.g, expected.g) <= 2 && d(actual.b, expected.b) <= 2)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
         << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

// Width and height stay at the asset's defaults, which is fine for a single colour stretched to
// any size. The colour is captured by value because the recipe outlives this call.
std::shared_ptr<SpriteAsset> solid(Color c) {
  auto s = std::make_shared<SpriteAsset>();
  s->recipe = [c](PixelCanvas& canvas) { canvas.fill(c); };
  return s;
}

DrawCommand sprite(const std::string& name, Vec2 center, Vec2 size) {
  DrawCommand c{DrawCommand::Kind::Sprite};
  c.sprite.sprite = name;
  c.sprite.center = center;
  c.sprite.size = size;
  return c;
}

// The box gets no width, only the font's height, so the text hangs on its centre point: Left
// starts there and Right ends there. Tests about fitting set a real box afterwards.
DrawCommand text(const std::string& s, Vec2 center, float fontSize, TextAlign align = TextAlign::Center) {
  DrawCommand c{DrawCommand::Kind::Text};
  c.text.text = s;
  c.text.center = center;
  c.text.size = {0, fontSize};
  c.text.fontSize = fontSize;
  c.text.align = align;
  return c;
}

// Both ends get the same colour, so the line is even along its length. A test that wants a fade
// changes endColor afterwards.
DrawCommand line(std::vector<Vec2> points, float width, Color color) {
  DrawCommand c{DrawCommand::Kind::Line};
  c.line.points = std::move(points);
  c.line.width = width;
  c.line.color = c.line.endColor = color;
  return c;
}

// Pixels of the output box [x0, x1) x [y0, y1) that differ from `background` by more than 40.
int inked(const Image& image, int x0, int y0, int x1, int y1, Color background = kBackground) {
  // The three channel differences are added up, so a faint antialiased edge stays below the limit
  // while a clear stroke counts. The letterbox bars would count as ink too: black is 20 + 24 + 38
  // = 82 away from kBackground.
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color c = at(image, x, y);
      if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 40)
        ++n;
    }
  }
  return n;
}

// The header of a PNG file: its size and colour type (2: red, green, blue without alpha).
struct PngHeader {
  // The defaults match no real picture, so a file that is missing or too short fails the
  // comparisons and needs no error path of its own.
  bool signature = false;
  int width = 0, height = 0, bitDepth = 0, colourType = -1;
};
PngHeader readPngHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  PngHeader h;
  // 33 bytes are the 8 of the signature plus the whole IHDR chunk: 4 for its length, 4 for its
  // type, 13 of data and 4 of checksum. Below that the fixed offsets further down would read past
  // the end.
  if (b.size() < 33) return h;
  // PNG numbers are big-endian: the bytes 0, 0, 2, 28 give 2 * 256 + 28 = 540. The cast to uint8_t
  // comes first because a plain char may be signed, and a byte above 127 would then spread its
  // sign over the higher bits.
  auto u32 = [&](size_t at) {
    return int((uint8_t(b[at]) << 24) | (uint8_t(b[at + 1]) << 16) | (uint8_t(b[at + 2]) << 8) |
               uint8_t(b[at + 3]));
  };
  // PNG requires IHDR to be the first chunk, so its type sits at byte 12 and its data begins at
  // byte 16. That is what makes the fixed offsets below valid.
  h.signature = b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0;
  h.width = u32(16);
  h.height = u32(20);
  h.bitDepth = uint8_t(b[24]);
  h.colourType = uint8_t(b[25]);
  return h;
}

class Render : public ::testing::Test {
 protected:
  // SDL reads these variables when it starts, so they are set once before any test of the suite
  // opens a renderer. The last argument replaces values already in the environment; otherwise a
  // developer's own settings could bring up a real display or sound device.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  }
  // GoogleTest builds a new fixture for every test, so sprites a test adds, such as "halves", do
  // not reach the next one.
  void SetUp() override {
    resources.add<SpriteAsset>("red", solid(kRed));
    resources.add<SpriteAsset>("blue", solid(kBlue));
  }
  // A new renderer for each call means no picture or clip is carried over between images. Tests
  // that look at what a renderer keeps create their own instead.
  Image draw(const DrawList& list, int width = 540, int height = 960, RenderOptions options = {}) {
    OffscreenRenderer r(resources, width, height, std::move(options));
    // This has to be EXPECT: the ASSERT macros return without a value, which a function returning
    // an Image cannot do. The drawing therefore goes on after a failure has been reported.
    EXPECT_TRUE(r.ok()) << r.error();
    r.render(list);
    return r.image();
  }
  Resources resources;
};

TEST_F(Render, SpriteShowsItsColourTintedAndNothingAround) {
  DrawList list;
  list.commands.push_back(sprite("red", {540, 960}, {200, 200}));
  DrawCommand tinted = sprite("red", {540, 1500}, {200, 200});
  // An alpha of 128 is about 0.502, so red becomes 255 * 0.502 + 20 * 0.498 = 138, and the
  // background's green and blue fall to 24 * 0.498 = 12 and 38 * 0.498 = 19. These are the numbers
  // expected below.
  tinted.sprite.tint = Color{255, 255, 255, 128};  // half over the background
  list.commands.push_back(tinted);
  const Image image = draw(list);
  ASSERT_EQ(image.width, 540);
  EXPECT_TRUE(near(at(image, 270, 480), kRed));
  // The sprite spans output x 220 to 320, so this probe at 330 is 10 pixels beyond its edge.
  EXPECT_TRUE(near(at(image, 270 + 60, 480), kBackground)) << "the sprite is 100 output pixels wide";
  EXPECT_TRUE(near(at(image, 270, 750), Color{138, 12, 19, 255}));
}

// Three separate reasons to draw nothing share one list: no asset of that name, a tint with zero
// alpha, and a size of zero. Counting ink over the whole image catches a stray pixel from
// whichever of them.
TEST_F(Render, UnknownOrClearSpritesDrawNothing) {
  DrawList list;
  list.commands.push_back(sprite("NoSuchSprite", {540, 960}, {400, 400}));
  DrawCommand clear = sprite("red", {540, 960}, {400, 400});
  clear.sprite.tint.a = 0;
  list.commands.push_back(clear);
  list.commands.push_back(sprite("red", {540, 960}, {0, 0}));
  const Image image = draw(list);
  EXPECT_EQ(inked(image, 0, 0, 540, 960), 0);
}

TEST_F(Render, LaterCommandsAreOnTop) {
  // Both orders are tried, so neither colour can win for a reason other than its place in the
  // list. The sprites span output x 195 to 345 and 225 to 375, and the probe at 285 lies in their
  // overlap.
  for (bool redLast : {false, true}) {
    DrawList list;
    list.commands.push_back(sprite(redLast ? "blue" : "red", {540, 960}, {300, 300}));
    list.commands.push_back(sprite(redLast ? "red" : "blue", {600, 960}, {300, 300}));
    EXPECT_TRUE(near(at(draw(list), 285, 480), redLast ? kRed : kBlue));
  }
}

TEST_F(Render, SpritesFillFlipAndRotate) {
  // The two halves differ in colour so that a probe tells which end of the picture it hit. The
  // 64x16 picture is stretched to 400x100 on the canvas, which is 200x50 output pixels from (170,
  // 455) to (370, 505).
  auto halves = std::make_shared<SpriteAsset>();
  halves->width = 64;
  halves->height = 16;
  halves->recipe = [](PixelCanvas& c) {
    c.fillRoundedRect({0, 0}, {32, 16}, 0, kRed);
    c.fillRoundedRect({32, 0}, {64, 16}, 0, kBlue);
  };
  resources.add<SpriteAsset>("halves", halves);
  // Probes lie 80 pixels from the centre, well inside an end that reaches 100. A fill of 0.5 cuts
  // at x 270, leaving the probe at 350 bare. A positive rotation turns counter-clockwise on the
  // screen: the left end goes down to y 560 and the right end up to y 400.
  const struct {
    const char* what;
    float fill, rotation;
    bool flipX;
    Vec2 probe;  // output pixel
    Color expected;
  } cases[] = {
      {"left half", 1, 0, false, {270 - 80, 480}, kRed},
      {"right half", 1, 0, false, {270 + 80, 480}, kBlue},
      {"flipped", 1, 0, true, {270 - 80, 480}, kBlue},
      {"filled half", 0.5f, 0, false, {270 - 80, 480}, kRed},
      {"unfilled half", 0.5f, 0, false, {270 + 80, 480}, kBackground},
      {"turned a quarter: the left end is at the bottom", 1, 90, false, {270, 480 + 80}, kRed},
      {"turned a quarter: the right end is at the top", 1, 90, false, {270, 480 - 80}, kBlue},
  };
  for (const auto& c : cases) {
    DrawList list;
    DrawCommand cmd = sprite("halves", {540, 960}, {400, 100});
    cmd.sprite.fill = c.fill;
    cmd.sprite.rotation = c.rotation;
    cmd.sprite.flipX = c.flipX;
    list.commands.push_back(cmd);
    EXPECT_TRUE(near(at(draw(list), int(c.probe.x), int(c.probe.y)), c.expected)) << c.what;
  }
}

TEST_F(Render, RadialFillSweepsClockwiseFromTwelve) {
  // A 400x400 red square at the centre: output 170-370 each way; probes 50 pixels into each quarter.
  const Vec2 topRight{320, 430}, bottomRight{320, 530}, bottomLeft{220, 530}, topLeft{220, 430};
  // Every probe sits on the diagonal of its quarter, 45 degrees from the nearest sector edge, so
  // rounding at the edges cannot change a result. Each row lists the covered quarters and the bare
  // ones, and together they name all four.
  const struct {
    float fill, rotation;
    std::vector<Vec2> red, clear;
  } cases[] = {
      {0.25f, 0, {topRight}, {bottomRight, bottomLeft, topLeft}},
      {0.5f, 0, {topRight, bottomRight}, {bottomLeft, topLeft}},
      {0.75f, 0, {topRight, bottomRight, bottomLeft}, {topLeft}},
      {0.25f, 90, {topLeft}, {topRight, bottomRight, bottomLeft}},  // turned a quarter to the left
  };
  for (const auto& c : cases) {
    DrawCommand cmd = sprite("red", {540, 960}, {400, 400});
    cmd.sprite.fill = c.fill;
    cmd.sprite.rotation = c.rotation;
    cmd.sprite.fillMethod = SpriteCommand::FillMethod::Radial;
    DrawList list;
    list.commands.push_back(cmd);
    const Image image = draw(list);
    for (Vec2 p : c.red)
      EXPECT_TRUE(near(at(image, int(p.x), int(p.y)), kRed)) << c.fill << " at " << p.x << "," << p.y;
    for (Vec2 p : c.clear)
      EXPECT_TRUE(near(at(image, int(p.x), int(p.y)), kBackground)) << c.fill << " at " << p.x << "," << p.y;
    // The edge probes below hold for an unrotated sector only. With the turn of 90 the red quarter
    // lies left of 12 o'clock, so the two colours would be swapped.
    if (c.rotation != 0) continue;
    // The sector's edge at 12 o'clock is straight up from the centre.
    EXPECT_TRUE(near(at(image, 275, 400), kRed)) << c.fill;
    // Five pixels left of the edge is still clear even at a fill of 0.75, because the top left
    // quarter is the last one to be swept.
    EXPECT_TRUE(near(at(image, 265, 400), kBackground)) << c.fill;
  }
  // The tint applies as to any sprite: half see-through here.
  DrawCommand tinted = sprite("red", {540, 960}, {400, 400});
  tinted.sprite.fill = 0.5f;
  tinted.sprite.fillMethod = SpriteCommand::FillMethod::Radial;
  tinted.sprite.tint = Color{255, 255, 255, 128};
  DrawList list;
  list.commands.push_back(tinted);
  // The expected colour is the half blend of red over the background, the same as for a plain
  // tinted sprite. A sector drawn in overlapping pieces would be redder where they overlap.
  EXPECT_TRUE(near(at(draw(list), int(topRight.x), int(topRight.y)), Color{138, 12, 19, 255}));
}

TEST_F(Render, SpritePicturesAreKeptPerSizeWithinABudget) {
  RenderOptions options;
  // The budget counts pixels, not pictures. A 100 canvas unit sprite takes 50 * 50 = 2500 of it,
  // and two pictures of about 210 square nearly use it up.
  options.spritePixelBudget = 100'000;
  // One renderer serves the whole test, since draw() would begin with no kept pictures each time.
  OffscreenRenderer r(resources, 540, 960, options);
  ASSERT_TRUE(r.ok());
  auto drawAt = [&](float size) {
    DrawList list;
    list.commands.push_back(sprite("red", {540, 960}, {size, size}));
    r.render(list);
  };
  for (int i = 0; i < 3; ++i) drawAt(100);
  EXPECT_EQ(r.backend()->spritePictureCount(), 1u) << "drawn again at its size, a sprite reuses its picture";
  // 104 canvas units are 52 output pixels against 50 before. Even this small step gets a picture
  // of its own instead of a scaled copy.
  drawAt(104);
  EXPECT_EQ(r.backend()->spritePictureCount(), 2u) << "the software renderer gets the exact size";
  // Pictures of about 200 output pixels square, 40 000 pixels each: the oldest make way.
  for (int i = 0; i < 8; ++i) drawAt(400 + float(i) * 4);
  // The last two sizes, 212 and 214 pixels square, take 44944 + 45796 = 90740 pixels. A third of
  // that size would pass 100000, so two remain and the small ones from the start are gone.
  EXPECT_EQ(r.backend()->spritePictureCount(), 2u);
  // The first size has lost its picture by now, so this draw has to paint it again and still come
  // out red.
  drawAt(100);
  EXPECT_TRUE(near(at(r.image(), 270, 480), kRed));
}

TEST_F(Render, TextInksItsBoxAligned) {
  DrawList list;
  list.commands.push_back(text("888", {540, 400}, 80));
  list.commands.push_back(text("888", {540, 960}, 80, TextAlign::Left));
  list.commands.push_back(text("888", {540, 1500}, 80, TextAlign::Right));
  // All three texts share one image, with their rows at output y 200, 480 and 750. The bands
  // checked below are at most 60 pixels high, so no text adds ink to another's count.
  const Image image = draw(list);
  // At 540x960 the text is 40 output pixels high: about 25 pixels a digit wide, 70 for three.
  EXPECT_GT(inked(image, 270 - 40, 200 - 20, 270 + 40, 200 + 20), 300);
  // The centred text reaches about 35 pixels to each side of x 270. The empty zone begins 45
  // pixels out, which leaves 10 for differences between fonts.
  EXPECT_EQ(inked(image, 0, 200 - 30, 270 - 45, 200 + 30), 0);
  EXPECT_GT(inked(image, 270, 480 - 20, 270 + 80, 480 + 20), 300) << "left-aligned starts at its anchor";
  // The zone stops 2 pixels short of the anchor, because antialiasing may tint the column next to
  // it. The right-aligned check leaves the same margin.
  EXPECT_EQ(inked(image, 0, 480 - 30, 268, 480 + 30), 0);
  EXPECT_GT(inked(image, 270 - 80, 750 - 20, 270, 750 + 20), 300) << "right-aligned ends at its anchor";
  EXPECT_EQ(inked(image, 272, 750 - 30, 540, 750 + 30), 0);
}

TEST_F(Render, ScreenTextsFitTheirBoxesWrappedOrSmaller) {
  // This local hides the line() function for the rest of the test. At 21 output pixels high, the
  // sentence is too long for a box 200 pixels wide, so something has to give.
  const std::string line = "The spinning knives cut the enemies down.";
  // A box 400 canvas pixels wide and 80 high at the canvas centre: output (170-370, 460-500).
  auto boxed = [&](bool fit, bool wrap) {
    DrawCommand c = text(line, {540, 960}, 42);
    c.text.size = {400, 80};
    c.text.fit = fit;
    c.text.wrap = wrap;
    return c;
  };
  // Four strips surround the box without overlapping, so each stray pixel counts once. They begin
  // 2 pixels outside the box to leave room for soft edges.
  auto outside = [&](const Image& image) {
    return inked(image, 0, 0, 540, 458) + inked(image, 0, 502, 540, 960) + inked(image, 0, 458, 168, 502) +
           inked(image, 372, 458, 540, 502);
  };
  for (bool wrap : {false, true}) {
    DrawList list;
    list.commands.push_back(boxed(true, wrap));
    const Image image = draw(list);
    EXPECT_EQ(outside(image), 0) << (wrap ? "wrapped" : "one line");
    // Without a minimum of ink inside, a text that was not drawn at all would pass the check
    // above.
    EXPECT_GT(inked(image, 170, 460, 370, 500), 400) << (wrap ? "wrapped" : "one line");
  }
  DrawList loose;
  loose.commands.push_back(boxed(false, false));
  EXPECT_GT(outside(draw(loose)), 100) << "a world text is not fitted";

  // Wrapping keeps more of the size than shrinking the line: the drawn font is larger.
  OffscreenRenderer r(resources, 540, 960);
  ASSERT_TRUE(r.ok());
  const TextExtent shrunk = r.backend()->textExtent(boxed(true, false).text);
  const TextExtent wrapped = r.backend()->textExtent(boxed(true, true).text);
  // 21 is the unfitted size, 42 canvas units halved. A smaller value shows that the single line
  // was shrunk to get it into the box's 200 pixels.
  EXPECT_LT(shrunk.pixelSize, 21);
  EXPECT_GT(wrapped.pixelSize, shrunk.pixelSize);
  EXPECT_LE(shrunk.width, 200);
  // The limits are the box in output pixels: 400 / 2 = 200 wide for the single line, and 80 / 2 =
  // 40 high for the wrapped lines.
  EXPECT_LE(wrapped.height, 40);
}

TEST_F(Render, OutlinedTextRingsEveryGlyph) {
  DrawCommand c = text("8", {540, 960}, 400);
  c.text.color = {255, 255, 255, 255};
  c.text.outline = kRed;
  c.text.outlineWidth = 16;  // 8 output pixels
  DrawList list;
  list.commands.push_back(c);
  const Image image = draw(list);
  // Along the row through the middle of the 8: background, red, white, red, (the hole) ... red, background.
  std::string runs;
  for (int x = 150; x < 390; ++x) {
    const Color p = at(image, x, 480);
    // Blended pixels between two colours match none of the three and give 0, which is skipped.
    // Repeats collapse into one letter, so the string lists the bands in order whatever their
    // widths.
    const char kind = near(p, kRed)                   ? 'r'
                      : near(p, {255, 255, 255, 255}) ? 'w'
                      : near(p, kBackground)          ? 'b'
                                                      : 0;
    if (kind && (runs.empty() || runs.back() != kind)) runs += kind;
  }
  // Only the outer bands at each side are compared. What lies between them depends on where the
  // row cuts the font's 8, and on whether the ring closes its hole.
  EXPECT_EQ(runs.substr(0, 3), "brw");
  EXPECT_EQ(runs.substr(runs.size() - 3), "wrb");
}

TEST_F(Render, MissingFontSkipsTextWithoutCrashing) {
  DrawList list;
  list.commands.push_back(text("123", {540, 960}, 80));
  RenderOptions options;
  // Both fonts point to a missing file, so neither weight can be loaded. draw() still expects the
  // renderer to open, which means a missing font costs the text and nothing else.
  options.font = options.boldFont = "/nonexistent/font.ttf";
  EXPECT_EQ(inked(draw(list, 540, 960, options), 0, 0, 540, 960), 0);
}

TEST_F(Render, LetterboxKeepsNineBySixteen) {
  const Letterbox box = letterboxFor(1000, 1000);
  // The exact width is 1000 * 9 / 16 = 562.5, so a whole number has to miss the ratio slightly.
  // The tolerance accepts 562 as well as 563.
  EXPECT_NEAR(float(box.width) / float(box.height), 9.0f / 16, 0.002f);
  EXPECT_EQ(box.height, 1000);
  EXPECT_EQ(box.x, (1000 - box.width) / 2);
  EXPECT_EQ(box.y, 0);
  const Letterbox tall = letterboxFor(540, 1200);
  EXPECT_EQ(tall.width, 540);
  // 540 wide allows 540 * 16 / 9 = 960 rows, leaving 240 over: a bar of 120 above and one of 120
  // below.
  EXPECT_EQ(tall.y, (1200 - 960) / 2);

  DrawList list;
  list.commands.push_back(sprite("red", {540, 960}, {100, 100}));
  // At this output a canvas unit is 1000 / 1920 = 0.52 pixels, so the sprite reaches about 78
  // pixels to each side of the canvas's left edge. The probe 40 pixels left of that edge would be
  // blue if the bars were not kept free.
  list.commands.push_back(sprite("blue", {0, 960}, {300, 300}));  // half of it beyond the canvas edge
  const Image image = draw(list, 1000, 1000);
  EXPECT_TRUE(near(at(image, 500, 500), kRed)) << "the canvas centre is the output centre";
  EXPECT_TRUE(near(at(image, box.x + 40, 300), kBackground));
  EXPECT_TRUE(near(at(image, box.x + 40, 500), kBlue));
  EXPECT_TRUE(near(at(image, box.x - 40, 500), kBar)) << "nothing is drawn on the bars";
  EXPECT_TRUE(near(at(image, 1000 - box.x + 5, 500), kBar));
}

TEST_F(Render, LinesDrawAlongTheirPath) {
  DrawList list;
  // In output pixels the path runs from (50, 50) to (490, 50) and down to (490, 900), 10 pixels
  // wide. Probes keep off its ends, where the shape of caps could matter.
  list.commands.push_back(line({{100, 100}, {980, 100}, {980, 1800}}, 20, kRed));
  DrawCommand faded = line({{100, 1800}, {700, 1800}}, 20, kBlue);
  faded.line.endColor.a = 0;
  list.commands.push_back(faded);
  const Image image = draw(list);
  for (int x : {60, 200, 400, 480}) EXPECT_TRUE(near(at(image, x, 50), kRed)) << x;
  for (int y : {60, 300, 600, 890}) EXPECT_TRUE(near(at(image, 490, y), kRed)) << y;
  // This point is close to the straight way from the last point back to the first, so it would
  // turn red if the path were closed.
  EXPECT_TRUE(near(at(image, 270, 480), kBackground));
  EXPECT_TRUE(near(at(image, 490 - 20, 300), kBackground)) << "10 output pixels wide";
  // The blue line fades from opaque at its start (output x 50) to clear at its end (x 350).
  EXPECT_GT(at(image, 60, 900).b, 235) << "opaque at the start";
  EXPECT_NEAR(at(image, 200, 900).b, (255 + 38) / 2, 12) << "half way";
  EXPECT_LT(at(image, 340, 900).b, 38 + 15) << "almost clear at the end";
}

TEST_F(Render, DashesScrollWithTheTextureOffset) {
  // Dashes of 100 canvas pixels (50 output) with gaps as long, from the line's start.
  auto drawDashed = [&](float offset) {
    DrawList list;
    DrawCommand dashed = line({{40, 960}, {1040, 960}}, 20, kRed);
    dashed.line.dashLength = 100;
    dashed.line.textureOffset = offset;
    list.commands.push_back(dashed);
    return draw(list);
  };
  const Image still = drawDashed(0);
  // The line begins at output x 20, so 25 further is the middle of the first dash and 75 further
  // the middle of the first gap.
  EXPECT_TRUE(near(at(still, 20 + 25, 480), kRed));
  EXPECT_TRUE(near(at(still, 20 + 75, 480), kBackground));
  const Image scrolled = drawDashed(-0.5f);  // half a pattern: dashes where the gaps were
  EXPECT_TRUE(near(at(scrolled, 20 + 25, 480), kBackground));
  EXPECT_TRUE(near(at(scrolled, 20 + 75, 480), kRed));
  // The offset counts in patterns of a dash plus a gap, here 100 output pixels. Seven whole ones
  // bring the dashes back onto themselves, also with a negative sign.
  EXPECT_TRUE(near(at(drawDashed(-7), 20 + 25, 480), kRed)) << "whole patterns change nothing";
}

TEST_F(Render, RectsRoundTheirCornersAndTurn) {
  DrawList list;
  DrawCommand panel{DrawCommand::Kind::Rect};
  panel.rect.center = {540, 500};
  panel.rect.size = {600, 400};
  panel.rect.color = kBlue;
  panel.rect.cornerRadius = 100;
  list.commands.push_back(panel);
  DrawCommand diamond{DrawCommand::Kind::Rect};
  diamond.rect.center = {540, 1400};
  diamond.rect.size = {300, 300};
  diamond.rect.rotation = 45;
  diamond.rect.color = kRed;
  list.commands.push_back(diamond);
  const Image image = draw(list);
  EXPECT_TRUE(near(at(image, 270, 250), kBlue));
  // The probe is 5 pixels inside both edges of the 300x200 panel. The corner's circle has radius
  // 50 and its centre 45 pixels away in both directions, and 45 * 1.41 = 64 is beyond that radius.
  EXPECT_TRUE(near(at(image, 270 - 145, 250 - 95), kBackground)) << "a rounded corner";
  EXPECT_TRUE(near(at(image, 270 - 145, 250), kBlue)) << "the straight side";
  // A side of 150 output pixels gives a half diagonal of 106, so the upper tip is at y 594 and
  // this probe at y 600 is just inside it.
  EXPECT_TRUE(near(at(image, 270, 700 - 100), kRed)) << "a corner of the diamond points up";
  // Before the turn this point would be inside, as 70 is less than half the side, 75. After it, 70
  // + 70 = 140 exceeds the half diagonal of 106.
  EXPECT_TRUE(near(at(image, 270 - 70, 700 - 70), kBackground)) << "where the square's corner was";
}

// The centre and size are canvas units like those of the drawn shapes. Each push needs a later
// PopClip, or what follows in the list stays clipped.
DrawCommand pushClip(Vec2 center, Vec2 size) {
  DrawCommand c{DrawCommand::Kind::PushClip};
  c.clip = {center, size};
  return c;
}

TEST_F(Render, ClipsLimitWhatIsDrawnUntilTheyArePopped) {
  DrawList list;
  // Output pixels (half the canvas): the outer clip is [170, 370) x [380, 580).
  list.commands.push_back(pushClip({540, 960}, {400, 400}));
  list.commands.push_back(sprite("red", {540, 960}, {1000, 1000}));
  // A nested clip [270, 470) keeps only its part inside the outer one; a turned rect is clipped too.
  list.commands.push_back(pushClip({740, 960}, {400, 400}));
  DrawCommand turned{DrawCommand::Kind::Rect};
  turned.rect.center = {740, 960};
  turned.rect.size = {900, 900};
  // The slight turn keeps the rectangle from being aligned with the axes, so it cannot be clipped
  // by merely trimming its sides.
  turned.rect.rotation = 10;
  turned.rect.color = kBlue;
  list.commands.push_back(turned);
  list.commands.push_back({DrawCommand::Kind::PopClip});
  // The line runs across output x 100 to 450 at y 450. It shows that one pop brings back the outer
  // clip and does not remove all clipping.
  list.commands.push_back(line({{200, 900}, {900, 900}}, 20, kBlue));  // back in the outer clip
  list.commands.push_back({DrawCommand::Kind::PopClip});
  list.commands.push_back(sprite("blue", {540, 1600}, {200, 200}));  // no clip left
  const Image image = draw(list);
  // Red or blue would cover all of these points if nothing were clipped, so a background colour
  // here is the work of a clip. Most probes use y 520 to stay clear of the line at y 450.
  const struct {
    const char* what;
    int x, y;
    Color expected;
  } probes[] = {
      {"inside the outer clip only", 200, 520, kRed},
      {"inside both", 320, 520, kBlue},
      {"inside the nested clip beyond the outer one", 420, 520, kBackground},
      {"left of both", 150, 520, kBackground},
      {"above both", 250, 370, kBackground},
      {"the line inside the outer clip", 200, 450, kBlue},
      {"the line beyond it", 400, 450, kBackground},
      {"drawn after the last pop", 270, 800, kBlue},
  };
  for (const auto& p : probes) EXPECT_TRUE(near(at(image, p.x, p.y), p.expected)) << p.what;

  // A pop with nothing pushed keeps drawing inside the canvas: the bars stay black.
  DrawList unmatched;
  unmatched.commands.push_back({DrawCommand::Kind::PopClip});
  // The sprite is 1500 output pixels square and would cover the whole 540x1200 image. The canvas
  // starts at y 120, so the probe at y 60 is in the upper bar.
  unmatched.commands.push_back(sprite("red", {540, 960}, {3000, 3000}));
  const Image tall = draw(unmatched, 540, 1200);
  EXPECT_TRUE(near(at(tall, 270, 600), kRed));
  EXPECT_TRUE(near(at(tall, 270, 60), kBar));
}

TEST_F(Render, PngFilesHoldTheRenderedRgb) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const auto file =
      std::filesystem::temp_directory_path() / ("trevalon-render-" + std::to_string(getpid()) + ".png");
  DrawList list;
  list.commands.push_back(sprite("red", {540, 960}, {400, 400}));
  // At 90x160 a canvas unit is 1/12 pixel. The sprite is still about 33 pixels wide, enough to
  // cover the probe at the centre.
  OffscreenRenderer r(resources, 90, 160);
  std::string error;
  ASSERT_TRUE(r.savePng(list, file, &error)) << error;

  const PngHeader png = readPngHeader(file);
  EXPECT_TRUE(png.signature);
  EXPECT_EQ(png.width, 90);
  EXPECT_EQ(png.height, 160);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.colourType, 2) << "red, green, blue, no alpha";
  EXPECT_TRUE(near(at(r.image(), 45, 80), kRed));
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // savePng() leaves its picture in the renderer, so encoding that again must give the same bytes.
  // This covers the pixel data, which the header checks do not reach.
  EXPECT_EQ(bytes, encodePng(r.image())) << "the file is the rendered image";
  std::filesystem::remove(file);

  // An image without pixels gives no bytes at all, not a PNG of size zero.
  EXPECT_TRUE(encodePng(Image{}).empty());
  EXPECT_FALSE(r.savePng(list, "/nonexistent/dir/shot.png", &error));
  // The message has to name the path, and the missing folder is not created to make the write
  // succeed.
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
}

// A scene as the game builds one: camera, sprites, a health text; drawn through the world pass.
class RenderScene : public Render {
 protected:
  void SetUp() override {
    // The engine has its own resources, apart from the fixture's that draw() uses, so the two
    // sprites are added to both.
    Render::SetUp();
    engine.resources().add<SpriteAsset>("red", solid(kRed));
    engine.resources().add<SpriteAsset>("blue", solid(kBlue));
    testing::loadTestScene(engine, [this](Engine& e) {
      GameObject* cam = e.createObject("Main Camera");
      cam->setTag("MainCamera");
      // The green differs from kBackground, so a probe shows that the camera's colour was used.
      // Ink has to be counted against this green in these tests.
      cam->addComponent<Camera>()->backgroundColor = Color{0, 80, 0, 255};
      auto add = [&](const char* name, const char* spriteName, Vec3 at, int order) {
        GameObject* o = e.createObject(name);
        o->setPosition(at);
        auto* r = o->addComponent<SpriteRenderer>(spriteName);
        r->sortingOrder = order;
        return r;
      };
      // The red sprite is created first but has the higher order, so it can be on top only if
      // sortingOrder decides and not the order of creation.
      add("over", "red", {0, 0, 0}, 5);
      add("under", "blue", {0.3f, 0, 0}, 1);
      // Only the renderer is switched off, not its object, and the pointer is kept so that a test
      // can switch it on again. The object belongs to the scene, so the pointer must not be used
      // after the scene is gone.
      hidden = add("hidden", "blue", {-2, 3, 0}, 9);
      hidden->setEnabled(false);
      add("unknown", "NoSuchSprite", {2, 3, 0}, 0);
      GameObject* label = e.createObject("HealthText");
      label->setPosition({0, -3, 0});
      label->addComponent<TextMesh>("1.2K")->characterSize = 0.4f;
    });
  }
  Engine engine;
  SpriteRenderer* hidden = nullptr;
};

TEST_F(RenderScene, ScreenshotShowsTheWorldAndTheScreenPass) {
  const Color green{0, 80, 0, 255};
  const auto file =
      std::filesystem::temp_directory_path() / ("trevalon-shot-" + std::to_string(getpid()) + ".png");
  bool screenPassRan = false;
  std::string error;
  // The callback adds canvas commands to the list as a screen pass would. It captures locals by
  // reference, which works because the flag is read after writeScreenshot() has returned.
  ASSERT_TRUE(writeScreenshot(engine, file, 540, 960, &error, [&](const Engine&, DrawList& list) {
    screenPassRan = true;
    DrawCommand bar{DrawCommand::Kind::Rect};
    bar.rect.center = {540, 40};
    bar.rect.size = {1080, 80};
    bar.rect.color = kBlue;
    list.commands.push_back(bar);
  })) << error;
  EXPECT_TRUE(screenPassRan);
  EXPECT_EQ(readPngHeader(file).width, 540);
  EXPECT_EQ(readPngHeader(file).height, 960);
  std::filesystem::remove(file);

  OffscreenScreenCapture capture(engine);
  std::optional<Image> image = capture.capture();
  ASSERT_TRUE(image);
  EXPECT_TRUE(near(at(*image, 270, 480), kRed)) << "the higher order is on top";
  EXPECT_TRUE(near(at(*image, 270 + 60, 480), kBlue)) << "the lower order shows beside it";
  // A world unit is 96 output pixels here, and world y points up while image y points down. The
  // object at (-2, 3) is thus found at (270 - 192, 480 - 288) = (78, 192).
  EXPECT_TRUE(near(at(*image, 270 - 96 * 2, 480 - 96 * 3), green)) << "a disabled renderer draws nothing";
  EXPECT_TRUE(near(at(*image, 270 + 96 * 2, 480 - 96 * 3), green)) << "an unknown sprite draws nothing";
  // The health text: 0.4 world units = 38 output pixels high, 3 units below the centre.
  EXPECT_GT(inked(*image, 270 - 50, 768 - 20, 270 + 50, 768 + 20, green), 200);
  EXPECT_FALSE(capture.encodePng(*image).empty());

  hidden->setEnabled(true);
  // A second capture shows the change made since the first, so it draws the scene anew and does
  // not hand back an earlier image.
  EXPECT_TRUE(near(at(*capture.capture(), 270 - 96 * 2, 480 - 96 * 3), kBlue));
}

}  // namespace
}  // namespace trevalon
