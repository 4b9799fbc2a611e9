/*
 * Registers the game's sprites by name, each as a painting recipe together with its canvas size
 * and its size in the world. Calls from registerSprites go through the local add to addSprite,
 * which stores the recipe without running it. Looks that several sprites share live in paintHero,
 * paintKnife and paintEnemy, and the recipes call these with their own colours or paint extra
 * parts before or after them. Later shapes cover earlier ones, so the order of calls within a
 * recipe decides what stays visible. Coordinates are in recipe units with y pointing down.
 */
#include "content/Sprites.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace trevalon {

namespace {

constexpr Color kInk{25, 22, 35, 255};
constexpr Color kWhite{255, 255, 255, 255};

void add(Resources& r, std::string name, int w, int h, Vec2 worldSize,
         std::function<void(PixelCanvas&)> recipe) {
  addSprite(r, std::move(name), w, h, worldSize, std::move(recipe));
}

// A round hero body with a face and a mark of its own on top.
struct HeroLook {
  // The recipes copy this struct but not the text, so it must point at storage that lasts, as the
  // string literals in the table do.
  const char* sprite;
  Color body;
  Color accent;
  int mark;  // 0 headband, 1 flame, 2 wave, 3 bolt, 4 crystal
};

// The body circle spans y 20 to 120 of the 128 unit canvas, which leaves the top 20 units free for
// marks that rise above the head.
void paintHero(PixelCanvas& c, const HeroLook& look) {
  const Vec2 centre{64, 70};
  // The gradient's centre lies up and left of the body's, so the light seems to fall from there;
  // its middle is the body colour taken 35% of the way to white.
  c.fillCircle(centre, 50, Paint::radial({50, 52}, 70, mix(look.body, kWhite, 0.35f), look.body));
  c.strokeCircle(centre, 50, 5, kInk);
  switch (look.mark) {
    case 0:  // a headband with trailing ends
      c.fillRoundedRect({18, 38}, {110, 52}, 6, look.accent);
      c.fillPolygon(std::array<Vec2, 3>{Vec2{104, 44}, Vec2{126, 30}, Vec2{122, 52}}, look.accent);
      break;
    case 1:  // flames licking up from the head
      // The gradient runs down from pale yellow at the tips, y 0, to the accent colour at the
      // roots, y 40, which overlap the top of the body.
      c.fillPolygon(std::array<Vec2, 7>{Vec2{30, 40}, Vec2{40, 4}, Vec2{54, 28}, Vec2{64, 0}, Vec2{76, 28},
                                        Vec2{90, 6}, Vec2{98, 40}},
                    Paint::linear({64, 0}, Color{255, 230, 90, 255}, {64, 40}, look.accent));
      break;
    case 2:  // a sailor's cap
      c.fillRoundedRect({28, 14}, {100, 36}, 10, kWhite);
      c.fillRoundedRect({22, 32}, {106, 42}, 4, look.accent);
      break;
    case 3:  // a lightning bolt across the brow
      c.fillPolygon(std::array<Vec2, 6>{Vec2{70, 2}, Vec2{44, 40}, Vec2{62, 40}, Vec2{52, 70}, Vec2{86, 28},
                                        Vec2{68, 28}},
                    look.accent);
      break;
    // Also catches any mark outside 0 to 3, so a new mark needs a case of its own above.
    default:  // ice crystals
      for (int i = 0; i < 3; ++i) {
        // Centres fall at 40, 64 and 88; each crystal is 18 wide, so 6 units stay clear between
        // neighbours.
        const float x = 40.0f + 24.0f * static_cast<float>(i);
        c.fillPolygon(std::array<Vec2, 4>{Vec2{x, 4}, Vec2{x + 9, 30}, Vec2{x, 40}, Vec2{x - 9, 30}},
                      look.accent);
      }
  }
  // Painted after the mark, so the face stays on top where the two meet.
  c.drawFace({64, 78}, 58, kWhite, kInk, 0.6f);
}

// Lays the knife along y 16, the middle of a 128 x 32 canvas, with the tip at x 124. Sprites using
// it need that canvas size, or the knife sits off centre.
void paintKnife(PixelCanvas& c, Color blade, Color handle) {
  // Pointing right, as the rings lay knives out along their angle.
  c.fillPolygon(std::array<Vec2, 4>{Vec2{44, 10}, Vec2{124, 16}, Vec2{44, 22}, Vec2{40, 16}},
                Paint::linear({44, 10}, mix(blade, kWhite, 0.5f), {44, 22}, blade));
  // Left open at the blunt end, since the guard painted last covers x 38 to 46 and with it the
  // joint between blade and handle.
  c.strokePolyline(std::array<Vec2, 3>{Vec2{44, 10}, Vec2{124, 16}, Vec2{44, 22}}, 2, kInk);
  c.fillRoundedRect({6, 11}, {44, 21}, 4, handle);
  c.fillRoundedRect({38, 6}, {46, 26}, 2, kInk);
}

// A round enemy with angry brows; the band colour is the renderer's tint.
void paintEnemy(PixelCanvas& c, int spikes, Color body = {200, 200, 200, 255}) {
  const Vec2 centre{64, 64};
  // With 0 spikes there are no star points to fill, and the body stands alone.
  if (spikes > 0) {
    std::vector<Vec2> star;
    for (int i = 0; i < spikes * 2; ++i) {
      // Points are spread evenly over the full circle, two to a spike: 8 spikes make 16 points
      // 22.5 degrees apart, 6 make 12 points 30 degrees apart.
      const float a = static_cast<float>(i) * 3.14159265f / static_cast<float>(spikes);
      // Even points are tips and odd ones valleys. The valleys lie on the body's own radius of 46,
      // so the body covers the star's middle, and tips at 62 stay within the canvas, from 2 to
      // 126.
      const float r = (i % 2 == 0) ? 62.0f : 46.0f;
      star.push_back({centre.x + std::cos(a) * r, centre.y + std::sin(a) * r});
    }
    c.fillPolygon(star, Color{235, 235, 235, 255});
  }
  // The default light grey leaves room for the renderer's tint; callers that pass a body colour
  // bake it into the picture instead.
  c.fillCircle(centre, 46, Paint::radial({50, 48}, 60, mix(body, kWhite, 0.6f), body));
  c.strokeCircle(centre, 46, 4, kInk);
  c.drawFace({64, 70}, 52, kWhite, kInk, -0.6f);
  // The brows mirror each other about x 64 and drop from y 50 to 58 towards the middle, which
  // gives the scowl.
  c.strokePolyline(std::array<Vec2, 2>{Vec2{38, 50}, Vec2{58, 58}}, 5, kInk);
  c.strokePolyline(std::array<Vec2, 2>{Vec2{90, 50}, Vec2{70, 58}}, 5, kInk);
}

}  // namespace

// The recipe outlives this call inside the shared, constant asset, so a lambda passed here must
// capture by value and not refer to the caller's locals.
void addSprite(Resources& r, std::string name, int w, int h, Vec2 worldSize,
               std::function<void(PixelCanvas&)> recipe) {
  r.add<SpriteAsset>(std::move(name),
                     std::make_shared<const SpriteAsset>(SpriteAsset{std::move(recipe), w, h, worldSize}));
}

// Canvas size and world size are independent: the first sets the coordinates a recipe paints in,
// the second how large the result appears. For "Enemy", 128 units cover 0.8 of the world, so its
// body, 92 units across, comes out 0.575 wide.
void registerSprites(Resources& r) {
  // Plain shapes, tinted by their renderers.
  add(r, "Circle", 64, 64, {1, 1}, [](PixelCanvas& c) { c.fillCircle({32, 32}, 31, kWhite); });
  add(r, "Square", 16, 16, {1, 1}, [](PixelCanvas& c) { c.fill(kWhite); });
  add(r, "Ring", 64, 64, {1, 1}, [](PixelCanvas& c) { c.strokeCircle({32, 32}, 28, 5, kWhite); });
  // White fading to nothing exactly at the canvas edge, so no rim shows, and whoever draws it can
  // tint it to any colour.
  add(r, "Glow", 64, 64, {1, 1}, [](PixelCanvas& c) {
    c.fillCircle({32, 32}, 32,
                 Paint::radial({32, 32}, 32, Color{255, 255, 255, 230}, Color{255, 255, 255, 0}));
  });

  // The level background: a dusky field with a path up the middle and scattered stones.
  add(r, "LevelBackground", 90, 160, {5.625f * 1.3f, 10 * 1.3f}, [](PixelCanvas& c) {
    // The canvas of 90 x 160 and the world size of 7.3125 x 13 share the ratio 9:16, so the
    // picture is not stretched.
    c.fill(Paint::linear({0, 0}, Color{48, 70, 64, 255}, {0, 160}, Color{30, 44, 52, 255}));
    // Runs 10 units past the top and bottom, which pushes most of the corner rounding out of the
    // picture.
    c.fillRoundedRect({30, -10}, {60, 170}, 14, Color{70, 86, 72, 255});
    for (int i = 0; i < 18; ++i) {
      // The remainders scatter the stones without random numbers, so the field looks the same on
      // every painting: stone 0 lies at (0, 0), stone 1 at (37, 53), stone 2 at (74, 106), stone 3
      // at (21, 159).
      const float x = static_cast<float>((i * 37) % 90), y = static_cast<float>((i * 53) % 160);
      c.fillCircle({x, y}, 2.5f + static_cast<float>(i % 3), Color{90, 110, 96, 255});
    }
  });

  const HeroLook heroes[] = {
      {"HeroNinja", {52, 62, 110, 255}, {220, 40, 50, 255}, 0},
      {"HeroFlame", {230, 96, 40, 255}, {250, 140, 30, 255}, 1},
      {"HeroMariner", {30, 150, 160, 255}, {20, 60, 140, 255}, 2},
      {"HeroElectrode", {235, 200, 40, 255}, {90, 60, 200, 255}, 3},
      {"HeroIcer", {150, 210, 245, 255}, {235, 250, 255, 255}, 4},
  };
  for (const HeroLook& look : heroes) {
    // Captured by value, because the table is gone by the time the stored recipe runs.
    add(r, look.sprite, 128, 128, {0.9f, 0.9f}, [look](PixelCanvas& c) { paintHero(c, look); });
  }

  add(r, "Knife", 128, 32, {0.7f, 0.18f}, [](PixelCanvas& c) {
    paintKnife(c, Color{200, 210, 225, 255}, Color{120, 70, 40, 255});
  });
  add(r, "InnerKnife", 128, 32, {0.7f, 0.18f}, [](PixelCanvas& c) {
    paintKnife(c, Color{240, 200, 80, 255}, Color{70, 40, 110, 255});
  });
  add(r, "KnifeGlow", 64, 32, {0.8f, 0.4f}, [](PixelCanvas& c) {
    // A corner radius of half the height makes a pill, and the gradient reaches full transparency
    // at its two ends, 32 units from the centre.
    c.fillRoundedRect({0, 0}, {64, 32}, 16,
                      Paint::radial({32, 16}, 32, Color{255, 240, 160, 200}, Color{255, 200, 60, 0}));
  });

  add(r, "Enemy", 128, 128, {0.8f, 0.8f}, [](PixelCanvas& c) { paintEnemy(c, 0); });
  add(r, "SpikyEnemy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) { paintEnemy(c, 8); });
  // The masked chaser and the horned one of the hero-chasing waves.
  // The hero chasers in the colours of their health bands: "MaskEnemy0" … "MaskEnemy3", "Pakya0" ….
  const Color bands[] = {{70, 140, 240, 255}, {240, 200, 40, 255}, {90, 200, 80, 255}, {230, 70, 60, 255}};
  // The index becomes the name's last digit: 0 blue, 1 yellow, 2 green, 3 red. Another band needs
  // both a colour in the table and a higher limit here.
  for (int band = 0; band < 4; ++band) {
    const Color body = bands[band];
    add(r, "MaskEnemy" + std::to_string(band), 128, 128, {0.8f, 0.8f}, [body](PixelCanvas& c) {
      paintEnemy(c, 0, body);
      // The mask goes on after the enemy and hides its brows, so two white dots serve as the eyes.
      c.fillRoundedRect({30, 40}, {98, 62}, 10, Color{40, 40, 50, 230});
      c.fillCircle({50, 51}, 6, kWhite);
      c.fillCircle({78, 51}, 6, kWhite);
    });
    add(r, "Pakya" + std::to_string(band), 128, 128, {0.85f, 0.85f}, [body](PixelCanvas& c) {
      // Horns come before the body, which then overlaps their inner ends and makes them seem to
      // grow from behind it.
      c.fillPolygon(std::array<Vec2, 3>{Vec2{22, 40}, Vec2{34, 0}, Vec2{50, 30}}, Color{240, 240, 230, 255});
      c.fillPolygon(std::array<Vec2, 3>{Vec2{106, 40}, Vec2{94, 0}, Vec2{78, 30}}, Color{240, 240, 230, 255});
      paintEnemy(c, 0, body);
    });
  }
  // The same picture under a name without a digit, on the default grey body. The mask is painted
  // by its own copy of the code, so a change to its shape belongs in both places.
  add(r, "MaskEnemy", 128, 128, {0.8f, 0.8f}, [](PixelCanvas& c) {
    paintEnemy(c, 0);
    c.fillRoundedRect({30, 40}, {98, 62}, 10, Color{40, 40, 50, 230});
    c.fillCircle({50, 51}, 6, kWhite);
    c.fillCircle({78, 51}, 6, kWhite);
  });
  add(r, "Pakya", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    c.fillPolygon(std::array<Vec2, 3>{Vec2{22, 40}, Vec2{34, 0}, Vec2{50, 30}}, Color{240, 240, 230, 255});
    c.fillPolygon(std::array<Vec2, 3>{Vec2{106, 40}, Vec2{94, 0}, Vec2{78, 30}}, Color{240, 240, 230, 255});
    paintEnemy(c, 0);
  });
  // A runner of the waypoint waves: a teardrop leaning into its path.
  add(r, "SpeedoEnemy", 128, 128, {0.75f, 0.75f}, [](PixelCanvas& c) {
    // The circle painted next hides the triangle's flat base: at y 70 it is about 40.8 wide to
    // each side, against the triangle's 40.
    c.fillPolygon(std::array<Vec2, 3>{Vec2{64, 0}, Vec2{24, 70}, Vec2{104, 70}}, Color{230, 230, 230, 255});
    c.fillCircle({64, 80}, 42, Paint::radial({50, 64}, 56, kWhite, Color{205, 205, 205, 255}));
    c.strokeCircle({64, 80}, 42, 4, kInk);
    c.drawFace({64, 86}, 48, kWhite, kInk, -0.3f);
  });
  // A wanderer: a square blob with a single eye.
  add(r, "RandomMoveEnemy", 128, 128, {0.8f, 0.8f}, [](PixelCanvas& c) {
    c.fillRoundedRect({10, 14}, {118, 118}, 30,
                      Paint::radial({50, 50}, 90, kWhite, Color{200, 200, 200, 255}));
    c.strokeRoundedRect({10, 14}, {118, 118}, 30, 4, kInk);
    c.fillCircle({64, 60}, 22, kWhite);
    c.fillCircle({64, 62}, 10, kInk);
    // With y pointing down, the middle point at 86 sits above the ends at 94, so the mouth turns
    // down.
    c.strokePolyline(std::array<Vec2, 3>{Vec2{44, 94}, Vec2{64, 86}, Vec2{84, 94}}, 5, kInk);
  });
  // A knife enemy: a blade held in a fist of a body.
  add(r, "KnifeEnemy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    // Painted before the body, so the blade's lower end disappears behind it and only the upper
    // part shows.
    c.fillPolygon(std::array<Vec2, 4>{Vec2{92, 0}, Vec2{104, 6}, Vec2{80, 60}, Vec2{70, 54}},
                  Color{210, 220, 235, 255});
    paintEnemy(c, 0);
  });
  add(r, "PowerEnemy", 128, 128, {0.9f, 0.9f}, [](PixelCanvas& c) {
    // A halo that fades out at radius 62, the same distance the six spike tips reach; it has to
    // come first to lie behind them.
    c.fillCircle({64, 64}, 62, Paint::radial({64, 64}, 62, Color{255, 240, 120, 200}, Color{255, 160, 0, 0}));
    paintEnemy(c, 6);
  });
  add(r, "PowerBall", 64, 64, {0.5f, 0.5f}, [](PixelCanvas& c) {
    c.fillCircle({32, 32}, 30,
                 Paint::radial({24, 22}, 40, Color{255, 255, 220, 255}, Color{250, 170, 20, 255}));
    c.strokeCircle({32, 32}, 30, 3, kInk);
    c.fillPolygon(std::array<Vec2, 6>{Vec2{36, 8}, Vec2{20, 36}, Vec2{32, 36}, Vec2{26, 56}, Vec2{46, 26},
                                      Vec2{34, 26}},
                  kWhite);
  });
  // Each hero's child knife, in the hero's colours: what a knife enemy drops for the outer ring.
  const struct {
    const char* sprite;
    Color blade, handle;
  } childKnives[] = {
      {"ChildKnifeNinja", {205, 215, 235, 255}, {200, 36, 46, 255}},
      {"ChildKnifeFlame", {255, 170, 60, 255}, {150, 40, 20, 255}},
      {"ChildKnifeMariner", {90, 215, 220, 255}, {20, 60, 140, 255}},
      {"ChildKnifeElectrode", {250, 225, 70, 255}, {90, 60, 200, 255}},
      {"ChildKnifeIcer", {200, 240, 255, 255}, {70, 130, 190, 255}},
  };
  for (const auto& knife : childKnives) {
    // Captured by value as with the heroes. The world size keeps the canvas ratio of 4 to 1.
    add(r, knife.sprite, 128, 32, {0.6f, 0.15f},
        [knife](PixelCanvas& c) { paintKnife(c, knife.blade, knife.handle); });
  }
  add(r, "Coin", 64, 64, {0.35f, 0.35f}, [](PixelCanvas& c) {
    c.fillCircle({32, 32}, 30,
                 Paint::radial({24, 22}, 40, Color{255, 245, 170, 255}, Color{225, 165, 20, 255}));
    c.strokeCircle({32, 32}, 30, 3, Color{150, 100, 10, 255});
    c.strokeCircle({32, 32}, 20, 3, Color{190, 130, 10, 255});
  });
  add(r, "BonusEnemy", 128, 128, {0.7f, 0.7f}, [](PixelCanvas& c) {
    c.fillCircle({64, 64}, 56,
                 Paint::radial({48, 44}, 80, Color{255, 250, 200, 255}, Color{240, 190, 40, 255}));
    c.strokeCircle({64, 64}, 56, 5, Color{150, 100, 20, 255});
    c.drawFace({64, 70}, 60, kWhite, kInk, 0.8f);
  });

  // The runner of the second Speedo path: the same teardrop in a cooler coat, with a stripe.
  add(r, "SpeedoEnemy2", 128, 128, {0.75f, 0.75f}, [](PixelCanvas& c) {
    c.fillPolygon(std::array<Vec2, 3>{Vec2{64, 0}, Vec2{24, 70}, Vec2{104, 70}}, Color{120, 200, 230, 255});
    c.fillCircle({64, 80}, 42,
                 Paint::radial({50, 64}, 56, Color{220, 245, 255, 255}, Color{60, 150, 200, 255}));
    c.strokeCircle({64, 80}, 42, 4, kInk);
    // Goes over the body but under the face, so the stripe never crosses the eyes.
    c.fillRoundedRect({26, 56}, {102, 66}, 4, Color{30, 70, 120, 255});
    c.drawFace({64, 88}, 48, kWhite, kInk, -0.3f);
  });
  // Sooter's soldiers: purple, helmeted, with a visor slit.
  add(r, "SooterArmy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    // The purple is part of the picture here; the helmet then covers the brow line's upper area
    // and the visor slit is laid on the helmet.
    paintEnemy(c, 0, Color{150, 80, 200, 255});
    c.fillRoundedRect({24, 14}, {104, 44}, 14, Color{70, 50, 90, 255});
    c.fillRoundedRect({40, 30}, {88, 38}, 3, Color{255, 90, 90, 255});
  });
  // Sooter himself: a big crowned purple brute; his fists and crown are parts of their own.
  add(r, "SooterBoss", 192, 192, {1.6f, 1.6f}, [](PixelCanvas& c) {
    // On this larger canvas the middle is x 96, and the brows below mirror about it: 48 with 144,
    // 84 with 108.
    c.fillCircle({96, 100}, 86,
                 Paint::radial({70, 70}, 110, Color{210, 160, 240, 255}, Color{90, 30, 130, 255}));
    c.strokeCircle({96, 100}, 86, 6, kInk);
    c.drawFace({96, 108}, 90, kWhite, kInk, -0.8f);
    c.strokePolyline(std::array<Vec2, 2>{Vec2{48, 70}, Vec2{84, 86}}, 8, kInk);
    c.strokePolyline(std::array<Vec2, 2>{Vec2{144, 70}, Vec2{108, 86}}, 8, kInk);
  });
  add(r, "SooterFist", 64, 64, {0.9f, 0.9f}, [](PixelCanvas& c) {
    c.fillRoundedRect({4, 8}, {60, 58}, 16, Color{120, 60, 170, 255});
    c.strokeRoundedRect({4, 8}, {60, 58}, 16, 4, kInk);
  });
  // His shot: a hot pink bolt, long along its flight (drawn pointing down, turned to face its way).
  add(r, "SooterLaser", 32, 64, {0.3f, 0.6f}, [](PixelCanvas& c) {
    // The halo's gradient is centred at y 40, nearer the lower, leading end, and the core inside
    // it turns white towards that same end.
    c.fillRoundedRect({2, 2}, {30, 62}, 14,
                      Paint::radial({16, 40}, 34, Color{255, 120, 220, 200}, Color{190, 40, 230, 0}));
    c.fillRoundedRect({10, 8}, {22, 58}, 6,
                      Paint::linear({16, 8}, Color{255, 170, 240, 255}, {16, 58}, kWhite));
  });
  add(r, "SooterCrown", 64, 64, {1.2f, 0.9f}, [](PixelCanvas& c) {
    // Three points at x 4, 32 and 60 on a flat base. The square canvas is shown 1.2 x 0.9, so the
    // crown appears wider than it is painted.
    c.fillPolygon(std::array<Vec2, 7>{Vec2{4, 60}, Vec2{4, 14}, Vec2{18, 34}, Vec2{32, 4}, Vec2{46, 34},
                                      Vec2{60, 14}, Vec2{60, 60}},
                  Color{250, 210, 60, 255});
  });
  // The sand army: sandy lumps with pebble eyes.
  add(r, "SandArmy", 128, 128, {0.85f, 0.85f}, [](PixelCanvas& c) {
    c.fillPolygon(std::array<Vec2, 6>{Vec2{10, 110}, Vec2{24, 40}, Vec2{64, 12}, Vec2{104, 40},
                                      Vec2{118, 110}, Vec2{64, 122}},
                  Paint::linear({64, 12}, Color{240, 210, 150, 255}, {64, 122}, Color{190, 140, 70, 255}));
    c.fillCircle({46, 66}, 10, kInk);
    c.fillCircle({82, 66}, 10, kInk);
    c.strokePolyline(std::array<Vec2, 3>{Vec2{44, 96}, Vec2{64, 88}, Vec2{84, 96}}, 5, kInk);
  });
  // The sand monster: a towering dune with glowing eyes and a jagged maw.
  add(r, "SandMonster", 192, 192, {1.8f, 1.8f}, [](PixelCanvas& c) {
    c.fillPolygon(std::array<Vec2, 7>{Vec2{4, 186}, Vec2{20, 90}, Vec2{60, 30}, Vec2{96, 6}, Vec2{132, 30},
                                      Vec2{172, 90}, Vec2{188, 186}},
                  Paint::linear({96, 6}, Color{250, 220, 160, 255}, {96, 186}, Color{170, 110, 50, 255}));
    c.fillCircle({70, 90}, 14, Color{255, 120, 30, 255});
    c.fillCircle({122, 90}, 14, Color{255, 120, 30, 255});
    // The outline closes along y 130, leaving three dark points that hang down to 150, 154 and
    // 150; at x 80 and 112 the shape is only 2 units deep.
    c.fillPolygon(std::array<Vec2, 7>{Vec2{50, 130}, Vec2{66, 150}, Vec2{80, 132}, Vec2{96, 154},
                                      Vec2{112, 132}, Vec2{126, 150}, Vec2{142, 130}},
                  kInk);
  });

  // The final gate: two stone posts and a barred door.
  add(r, "FinalGate", 160, 80, {2.6f, 1.3f}, [](PixelCanvas& c) {
    c.fillRoundedRect({0, 10}, {30, 80}, 6, Color{120, 112, 100, 255});
    c.fillRoundedRect({130, 10}, {160, 80}, 6, Color{120, 112, 100, 255});
    // Reaches 2 units over each post, so no gap opens between door and stone.
    c.fillRoundedRect({28, 22}, {132, 76}, 4, Color{90, 60, 40, 255});
    for (int i = 0; i < 6; ++i) {
      // Bars start at 38, 55, 72, 89, 106 and 123; the last ends at 129, still inside the door's
      // edge at 132.
      const float x = 38.0f + 17.0f * static_cast<float>(i);
      c.fillRoundedRect({x, 22}, {x + 6, 76}, 2, Color{60, 40, 28, 255});
    }
    c.strokeRoundedRect({0, 10}, {160, 80}, 6, 3, kInk);
  });
}

}  // namespace trevalon
