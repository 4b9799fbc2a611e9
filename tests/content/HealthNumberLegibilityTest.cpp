// Every enemy's health number reads on a screenshot: each enemy template registered in Resources
// (boss and army templates join as they are added) is drawn at 540x960 over the level's ground, upright
// and turned round, and so is every boss that a level's scene builds itself, where it stands; the
// number's pixels are compared with the pixels right round them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/LevelShortcut.h"
#include "app/RunTrevalon.h"
#include "app/StartOptions.h"
#include "content/Content.h"
#include "content/LevelTable.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "home/HomeUIManager.h"
#include "level/LevelFixture.h"
#include "platform/HeadlessHost.h"
#include "platform/OffscreenRenderer.h"

namespace trevalon {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // the camera shows 10 world units high
constexpr const char* kProbe = "88.8K";            // wide, dense digits, a point and a letter
constexpr int kRing = 3;  // output pixels round the digits that count as "round them"

// The pictures a chaser wears in play beside its template's own: the horned one, and both by band.
const std::vector<std::string> kChaserLooks = {
    "MaskEnemy0", "MaskEnemy1", "MaskEnemy2", "MaskEnemy3", "Pakya", "Pakya0", "Pakya1", "Pakya2", "Pakya3"};

// Relative luminance of an sRGB colour, 0-1.
double luminance(const uint8_t* p) {
  auto channel = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]);
}

double contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The health text of an enemy: its first child's, or (a boss whose body is a child) its first child's
// first child's. Null for a template that is no enemy.
TextMesh* healthTextOf(GameObject* root) {
  GameObject* first = root ? root->child(0) : nullptr;
  if (!first) return nullptr;
  if (auto* text = first->getComponent<TextMesh>()) return text;
  GameObject* inner = first->child(0);
  return inner ? inner->getComponent<TextMesh>() : nullptr;
}

struct Measure {
  double worstRing = 0;    // the contrast that 95% of the pixels round the digits reach
  float lowestDigitY = 0;  // output pixels: the digits' lowest row
  int digitPixels = 0;
};

// A frame drawn on a 540x960 screenshot, and the number in it that reads kProbe.
Measure measureNumber(const DrawList& frame, OffscreenRenderer& renderer) {
  renderer.render(frame);
  const Image shot = renderer.image();
  // The digits alone, white on black: where they are and how much of each pixel they cover.
  DrawList digits;
  digits.clear = {0, 0, 0, 255};
  for (DrawCommand c : frame.commands) {
    if (c.kind != DrawCommand::Kind::Text || c.text.text != kProbe) continue;
    c.text.color = {255, 255, 255, 255};
    c.text.outlineWidth = 0;
    digits.commands.push_back(c);
  }
  renderer.render(digits);
  const Image mask = renderer.image();

  auto cover = [&](int x, int y) { return mask.rgb[(size_t(y) * kWidth + size_t(x)) * 3] / 255.0; };
  auto pixel = [&](int x, int y) { return &shot.rgb[(size_t(y) * kWidth + size_t(x)) * 3]; };
  Measure m;
  double digitLight = 0;
  std::vector<char> core(size_t(kWidth) * kHeight, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (cover(x, y) >= 0.9) {
        core[size_t(y) * kWidth + size_t(x)] = 1;
        digitLight += luminance(pixel(x, y));
        ++m.digitPixels;
        m.lowestDigitY = std::max(m.lowestDigitY, float(y));
      }
  if (m.digitPixels == 0) return m;
  digitLight /= m.digitPixels;
  std::vector<double> ring;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (cover(x, y) > 0.05) continue;
      bool near = false;
      for (int dy = -kRing; dy <= kRing && !near; ++dy)
        for (int dx = -kRing; dx <= kRing && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight && core[size_t(ny) * kWidth + size_t(nx)];
        }
      if (near) ring.push_back(contrast(digitLight, luminance(pixel(x, y))));
    }
  std::sort(ring.begin(), ring.end());
  m.worstRing = ring.empty() ? 0 : ring[ring.size() / 20];
  return m;
}

class HealthNumberLegibility : public ::testing::Test {
 protected:
  void SetUp() override {
    registerContent(engine);
    engine.setHost(&host);
    engine.scenes().add(
        {90, "HealthNumberGround", [](Engine& e) {
           GameObject* camera = e.createObject("MainCamera");
           camera->setTag("MainCamera");
           camera->addComponent<Camera>();
           e.createObject("Ground")->addComponent<SpriteRenderer>("LevelBackground")->sortingLayer = -1;
         }});
    ASSERT_TRUE(renderer.ok()) << renderer.error();
  }

  // A fresh ground with the template's enemy at the centre, or null when the template is no enemy.
  GameObject* place(const std::string& path, float rotation) {
    engine.loadScene(90);
    engine.frame();
    GameObject* enemy = engine.instantiate(path, {0, 0, 0}, rotation);
    TextMesh* text = healthTextOf(enemy);
    if (!text) return nullptr;
    text->setText(kProbe);
    return enemy;
  }

  Engine engine;
  HeadlessHost host;
  OffscreenRenderer renderer{engine.resources(), kWidth, kHeight};
};

TEST_F(HealthNumberLegibility, EveryEnemyKindShowsItsNumberAtThreeToOneOffItsFace) {
  int enemies = 0;
  for (const std::string& path : engine.resources().templatePaths()) {
    std::vector<std::string> looks = {""};  // "": the template's own picture
    if (path == "Enemies/Chaser") looks.insert(looks.end(), kChaserLooks.begin(), kChaserLooks.end());
    for (const std::string& look : looks) {
      for (float rotation : {0.0f, 180.0f}) {
        GameObject* enemy = place(path, rotation);
        if (!enemy) break;
        auto* body = enemy->getComponent<SpriteRenderer>();
        if (body && !look.empty()) body->setSprite(look);
        const std::string what =
            path + (look.empty() ? "" : " as " + look) + " turned " + std::to_string(int(rotation));
        const Measure m = measureNumber(buildFrameDrawList(engine), renderer);
        ASSERT_GT(m.digitPixels, 20) << what << ": no number drawn";
        EXPECT_GE(m.worstRing, 3.0) << what;
        // The face is in the middle of the body: the digits end above the body's upper half.
        if (body) {
          const Vec2 size = body->drawSize();
          const float top = kHeight / 2.0f - size.y / 2 * kPixelsPerUnit * std::abs(enemy->lossyScale().y);
          EXPECT_LT(m.lowestDigitY, kHeight / 2.0f - (kHeight / 2.0f - top) * 0.5f)
              << what << " covers its face";
        }
        ++enemies;
      }
    }
  }
  EXPECT_GE(enemies, 2 * 20) << "fewer enemy templates than the waves use";
}

// A boss as a level builds it, alone over the level's ground and seen from its centre: its pictures
// and texts (its attacks' lines and effects are not its body), grown to its full size where an entry
// starts it small.
DrawList bossAlone(GameObject& boss) {
  const Vec3 scale = boss.localScale();
  if (std::abs(scale.y) < 1) boss.setLocalScale({1, 1, 1});
  const WorldView view{{boss.position().x, boss.position().y}, 2 * kPixelsPerUnit};
  DrawList list;
  DrawCommand ground{DrawCommand::Kind::Sprite};
  ground.sprite.sprite = "LevelBackground";
  ground.sprite.center = {540, 960};
  ground.sprite.size = {1080 * 1.3f, 1920 * 1.3f};
  list.commands.push_back(ground);
  std::vector<const WorldRenderer*> parts;
  std::vector<GameObject*> open{&boss};
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) open.push_back(*it);
    if (!o->activeInHierarchy()) continue;
    for (const WorldRenderer* r : {static_cast<const WorldRenderer*>(o->getComponent<SpriteRenderer>()),
                                   static_cast<const WorldRenderer*>(o->getComponent<TextMesh>())})
      if (r && r->enabled()) parts.push_back(r);
  }
  std::stable_sort(parts.begin(), parts.end(), [](const WorldRenderer* a, const WorldRenderer* b) {
    return std::pair(a->sortingLayer, a->sortingOrder) < std::pair(b->sortingLayer, b->sortingOrder);
  });
  for (const WorldRenderer* r : parts) r->appendCommands(view, list);
  return list;
}

// Every health number a level's scene has built by its first frame (a boss such as Meltor's head, not
// made from a template, shown or waiting hidden), drawn with its boss alone.
void checkBossesBuiltBy(int level, int& bosses) {
  testing::ScratchFolder scratch;
  testing::TestFinger finger;
  Engine engine;
  engine.setHost(&finger);
  const DesktopServices services = startContentAndServices(engine, {.window = false,
                                                                    .seed = 1,
                                                                    .saveFolder = scratch.path(),
                                                                    .contentFolder = {},
                                                                    .startCrashReporter = false});
  if (!engine.scenes().find("HomeScene")) engine.scenes().add({-1, "HomeScene", [](Engine&) {}});
  if (!startLevelFromHome(engine, level).empty()) return;  // a level whose row cannot start has no boss yet
  engine.frame();
  OffscreenRenderer renderer{engine.resources(), kWidth, kHeight};
  std::vector<TextMesh*> numbers;
  std::vector<GameObject*> open = engine.roots();
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    for (GameObject* child : o->children()) open.push_back(child);
    auto* text = o->getComponent<TextMesh>();
    if (text && o->name() == "Health" && o->activeSelf()) numbers.push_back(text);
  }
  for (TextMesh* text : numbers) {
    GameObject* body = text->gameObject();
    while (body->parent()) body = body->parent();
    body->setActive(true);  // a boss that waits hidden for its arrival
    const std::string what = "level " + std::to_string(level) + " " + body->name();
    text->setText(kProbe);
    const Measure m = measureNumber(bossAlone(*body), renderer);
    ASSERT_GT(m.digitPixels, 20) << what << ": no number drawn";
    EXPECT_GE(m.worstRing, 3.0) << what;
    if (auto* sprite = body->getComponent<SpriteRenderer>()) {
      const float top = sprite->drawSize().y / 2 * kPixelsPerUnit * std::abs(body->lossyScale().y);
      EXPECT_LT(m.lowestDigitY, kHeight / 2.0f - top * 0.5f) << what << " covers its face";
    }
    ++bosses;
  }
  HomeUIManager::instance.reset();  // the carried home manager goes before its engine
}

TEST(HealthNumberInTheLevels, EveryBossALevelBuildsShowsItsNumberAtThreeToOneOffItsFace) {
  int bosses = 0;
  for (int level = 6; level <= kLevelCount; level += 6) checkBossesBuiltBy(level, bosses);  // the boss levels
  EXPECT_GE(bosses, 1) << "Meltor's head at least";
}

}  // namespace
}  // namespace trevalon
