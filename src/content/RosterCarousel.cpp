#include "content/RosterCarousel.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/KnifeRingImage.h"
#include "content/UiBuilder.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "home/ScrollSnapRect.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

struct HeroCard {
  std::string_view name;         // the page icon's object name, which the selection stores
  std::string_view label;        // shown on the page
  std::string_view previewPath;  // the preview template
  std::string_view sprite;
  Color accent;
  int unlockLevel;
};

constexpr std::array<HeroCard, ScrollSnapRect::kHeroCount> kCards = {{
    {"Ninja", "NINJA", "NinjaUI", "HeroNinja", {220, 40, 50, 255}, 1},
    {"Flame", "FLAME", "FlameUI", "HeroFlame", {250, 140, 30, 255}, 13},
    {"Mariner", "MARINER", "MarinerUI", "HeroMariner", {40, 170, 220, 255}, 25},
    {"Electrode", "ELECTRODE", "ElectrodUI", "HeroElectrode", {250, 220, 60, 255}, 31},
    {"Icer", "ICER", "IcerUI", "HeroIcer", {170, 230, 255, 255}, 43},
}};

constexpr Color kInk{25, 22, 35, 255};
constexpr Color kLockedCard{70, 66, 96, 255};  // the page image's tint until the hero unlocks
constexpr Color kArrow{70, 60, 140, 235};

// The view and what is laid out around it, in canvas pixels from the view's centre.
constexpr Vec2 kViewSize{1080, 330};
constexpr Vec2 kPageSize{300, 310};
constexpr Vec2 kStage{0, -420};  // where the preview stands, above the pages
constexpr float kIconsY = 230;   // the row of page icons, under the pages
constexpr float kIconSpacing = 170;

constexpr float kOuterRing = 500;  // the preview's outer-knife ring, across
constexpr float kInnerRing = 330;
constexpr float kHeroFigure = 230;

void add(Resources& r, std::string name, int w, int h, std::function<void(PixelCanvas&)> recipe) {
  r.add<SpriteAsset>(std::move(name), std::make_shared<const SpriteAsset>(SpriteAsset{
                                          std::move(recipe), w, h, {float(w) / 192, float(h) / 192}}));
}

void registerRosterSprites(Resources& r) {
  // A hero's card: a bright frame around a deep panel; the page tint darkens it while locked.
  add(r, "RosterCard", 120, 124, [](PixelCanvas& c) {
    c.fillRoundedRect({0, 0}, {120, 124}, 18,
                      Paint::linear({0, 0}, Color{120, 110, 220, 255}, {0, 124}, Color{60, 50, 140, 255}));
    c.fillRoundedRect({6, 6}, {114, 118}, 14,
                      Paint::linear({0, 6}, Color{52, 44, 110, 255}, {0, 118}, Color{26, 20, 60, 255}));
    c.fillCircle({60, 52}, 40,
                 Paint::radial({60, 52}, 40, Color{255, 255, 255, 70}, Color{255, 255, 255, 0}));
  });
  // A padlock.
  add(r, "RosterLock", 64, 76, [](PixelCanvas& c) {
    c.strokeCircle({32, 28}, 17, 7, Color{200, 200, 215, 255});
    c.fillRoundedRect({6, 30}, {58, 74}, 8,
                      Paint::linear({0, 30}, Color{255, 210, 90, 255}, {0, 74}, Color{200, 130, 30, 255}));
    c.strokeRoundedRect({6, 30}, {58, 74}, 8, 3, kInk);
    c.fillCircle({32, 47}, 6, kInk);
    c.fillRoundedRect({29, 49}, {35, 62}, 2, kInk);
  });
  // Electrode's crackling halo: a jagged ring, drawn at unit size and scaled up by the carousel.
  add(r, "RosterSpark", 96, 96, [](PixelCanvas& c) {
    std::vector<Vec2> zigzag;
    for (int i = 0; i < 36; ++i) {
      const float a = float(i) * 6.2831853f / 36;
      const float radius = i % 2 == 0 ? 44.0f : 36.0f;
      zigzag.push_back({48 + std::cos(a) * radius, 48 + std::sin(a) * radius});
    }
    c.strokePolyline(zigzag, 3, Color{255, 240, 120, 230}, true);
    c.fillCircle({48, 48}, 46, Paint::radial({48, 48}, 46, Color{255, 250, 200, 0}, Color{255, 230, 90, 90}));
  });
}

KnifeRingImage* knifeRing(Engine& e, GameObject* parent, std::string name, float across, std::string sprite,
                          int count, float length, float degreesPerSecond) {
  GameObject* o = makeRect(e, parent, std::move(name), {}, {across, across});
  auto* ring = o->addComponent<KnifeRingImage>();
  ring->knifeSprite = std::move(sprite);
  ring->knifeCount = count;
  ring->knifeLength = length;
  ring->degreesPerSecond = degreesPerSecond;
  return ring;
}

// A hero preview: the hero with its outer-knife ring (child 0), its halo (child 1) and its inner
// knives (child 2). Electrode's halo is drawn at unit size: the carousel scales it up.
GameObject* buildPreview(Engine& e, const HeroCard& card, bool unitHalo) {
  GameObject* hero = e.createObject(std::string(card.previewPath));
  hero->addComponent<UIRect>(Vec2{}, Vec2{kHeroFigure, kHeroFigure});
  hero->addComponent<Image>(std::string(card.sprite))->preserveAspect = true;
  knifeRing(e, hero, "OuterKnifes", kOuterRing, "Knife", 8, 120, -150);
  if (unitHalo) {
    makeRect(e, hero, "Halo", {}, {1.25f, 1.25f})->addComponent<Image>("RosterSpark");
  } else {
    auto* halo = makeRect(e, hero, "Halo", {}, {300, 300})->addComponent<Image>("Ring");
    halo->color = {card.accent.r, card.accent.g, card.accent.b, 170};
  }
  knifeRing(e, hero, "InnerKnifes", kInnerRing, "InnerKnife", 5, 90, 220);
  return hero;
}

// Page i: the card (its image tinted until the hero unlocks), the hero (child 0), its name (child 1)
// and the lock icon with the level that unlocks it (child 2).
void buildPage(Engine& e, GameObject* pages, const HeroCard& card) {
  GameObject* page = makeRect(e, pages, std::string(card.name) + "Page", {}, kPageSize);
  const bool locked = card.unlockLevel > 1;
  page->addComponent<Image>("RosterCard")->color = locked ? kLockedCard : Color{};
  makeRect(e, page, "HeroPicture", {0, -40}, {190, 190})
      ->addComponent<Image>(std::string(card.sprite))
      ->preserveAspect = true;
  makeText(e, page, "HeroName", {0, 110}, {280, 60}, std::string(card.label), 44, card.accent, true);
  GameObject* lock = makeRect(e, page, "Lock", {0, -40}, {110, 130});
  lock->addComponent<Image>("RosterLock")->preserveAspect = true;
  makeText(e, lock, "UnlockLevel", {0, 82}, {280, 44}, "LEVEL " + std::to_string(card.unlockLevel), 34,
           {255, 230, 140, 255}, true);
  lock->setActive(locked);
}

}  // namespace

void registerRosterContent(Resources& resources) {
  registerRosterSprites(resources);
  for (const HeroCard& card : kCards) {
    const bool unitHalo = card.name == "Electrode";
    resources.addTemplate(std::string(card.previewPath),
                          [card, unitHalo](Engine& e) { return buildPreview(e, card, unitHalo); });
  }
}

GameObject* buildRosterCarousel(Engine& e, GameObject* parent, GameObject* rosterPanel) {
  Engine::BuildScope build(e);
  GameObject* viewObject = makePanel(e, parent, "HeroCarousel", {0, 290}, kViewSize, {10, 8, 28, 160});
  GameObject* pages = makeRect(e, viewObject, "HeroPages", {}, {});  // child 0: laid out by the carousel
  for (const HeroCard& card : kCards) buildPage(e, pages, card);

  GameObject* icons = makeRect(e, viewObject, "PageIcons", {0, kIconsY}, {kIconSpacing * 5, 110});
  for (size_t i = 0; i < kCards.size(); ++i) {
    const float x = kIconSpacing * (static_cast<float>(i) - 2);
    // 90x100 at the selected scale (0.9, 0.8) is a round dot.
    GameObject* icon = makeRect(e, icons, std::string(kCards[i].name), {x, 0}, {90, 100});
    icon->addComponent<Image>("Circle")->color = kCards[i].accent;
    icon->setLocalScale({0.6f, 0.5f, 1});
  }

  GameObject* stage = makeRect(e, viewObject, "PlayerBackground", kStage, {320, 320});
  stage->setTag("PlayerBackground");
  auto* glow = stage->addComponent<Image>("Glow");
  glow->color = {170, 150, 255, 120};
  // The ring is placed at (-17, 0) inside its stage: the stage sits that much to the right, so the
  // ring turns round the hero.
  GameObject* ringStage =
      makeRect(e, viewObject, "OuterKnifesBackground", kStage + Vec2{17, 0}, {kOuterRing, kOuterRing});
  ringStage->setTag("OuterKnifesBackground");

  auto* view = viewObject->addComponent<ScrollView>();
  view->content = pages->getComponent<UIRect>();
  view->horizontal = true;
  view->vertical = false;
  view->inertia = false;
  view->clampContent = false;  // the carousel's layout does not centre the content on the view
  view->clipToView = true;

  auto* carousel = viewObject->addComponent<ScrollSnapRect>();
  carousel->pageSelectionIcons = icons;
  carousel->panel = rosterPanel;
  carousel->decelerationRate = 9;  // the scene's pace: a page snaps home in about half a second
  Handle<ScrollSnapRect> snap = carousel;
  view->addBeginDragListener([snap] {
    if (ScrollSnapRect* s = snap.get()) s->OnBeginDrag();
  });
  view->addDragListener([snap] {
    if (ScrollSnapRect* s = snap.get()) s->OnDrag();
  });
  view->addEndDragListener([snap] {
    if (ScrollSnapRect* s = snap.get()) s->OnEndDrag();
  });

  // The arrows sit at the ends of the row of page icons, clear of the cards beside the one in view.
  const float arrowX = kViewSize.x / 2 - 60;
  makeButton(e, viewObject, "RosterPreviousButton", {-arrowX, kIconsY}, {110, 110}, "<", kArrow)
      ->addListener([snap] {
        if (ScrollSnapRect* s = snap.get()) s->PreviousScreen();
      });
  makeButton(e, viewObject, "RosterNextButton", {arrowX, kIconsY}, {110, 110}, ">", kArrow)
      ->addListener([snap] {
        if (ScrollSnapRect* s = snap.get()) s->NextScreen();
      });
  return viewObject;
}

}  // namespace trevalon
