/*
 * Builds the splash scene from code: a camera, one canvas holding a title panel and a tutorial
 * panel, and an object that carries SplashLoad. splashScene() only returns a definition; the
 * objects are created when its build function is run with an engine. The two panel builders return
 * their root objects, and the last step hands those to SplashLoad. Parts are reached by child
 * index as well as by pointer, so the order in which children are created is part of the contract.
 */
#include "content/SplashScene.h"

#include <string>

#include "content/KnifeRingImage.h"
#include "content/UiBuilder.h"
#include "engine/Camera.h"
#include "shell/SplashLoad.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

constexpr Color kNight{18, 20, 34, 255};
constexpr Color kCard{28, 30, 48, 255};
constexpr Color kGold{255, 214, 90, 255};
constexpr Color kBarBack{52, 56, 80, 255};
constexpr Color kSoftText{200, 204, 224, 255};
constexpr Color kGreen{60, 170, 80, 255};

// Knives turning round the hero, as in play.
void makeKnifeRing(Engine& e, GameObject* parent, Vec2 position, float across) {
  // The blade length follows the ring: 560 across gives knives of 123.2 canvas units, 440 gives
  // 96.8.
  auto* ring = makeRect(e, parent, "KnifeRing", position, {across, across})->addComponent<KnifeRingImage>();
  ring->knifeLength = across * 0.22f;
}

Image* makeImage(Engine& e, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                 std::string sprite, Color color = {255, 255, 255, 255}) {
  auto* image = makeRect(e, parent, std::move(name), position, size)->addComponent<Image>();
  if (!sprite.empty()) image->setSprite(std::move(sprite));
  image->color = color;
  image->preserveAspect = true;
  return image;
}

// Child 0 the title art, child 1 the loading bar (its child 1 the fill image SplashLoad fills).
GameObject* buildSplashPanel(Engine& e, GameObject* canvas) {
  GameObject* panel = makePanel(e, canvas, "SplashScreenPanel", {}, {1080, 1920}, kNight);

  GameObject* title = makeRect(e, panel, "Title", {0, -260}, {1080, 900});
  makeImage(e, title, "Glow", {0, 0}, {760, 760}, "Glow", {255, 214, 90, 110});
  makeKnifeRing(e, title, {0, 0}, 560);
  makeImage(e, title, "Hero", {0, 0}, {300, 300}, "HeroNinja");
  makeText(e, title, "Name", {0, 420}, {1000, 160}, "TREVALON", 130, kGold, true);

  // Must stay the panel's second child, and Back must stay ahead of Fill inside it, or
  // SplashLoad's child indices point at the wrong objects.
  GameObject* bar = makeRect(e, panel, "LoadingBar", {0, 520}, {760, 56});
  makePanel(e, bar, "Back", {}, {760, 56}, kBarBack, 28);
  // Smaller than the 760 x 56 back by 12 each way, which leaves a rim of 6 units all round.
  auto* fill = makeRect(e, bar, "Fill", {}, {748, 44})->addComponent<Image>();
  fill->color = kGold;
  fill->fillAmount = 0;
  makeText(e, panel, "LoadingText", {0, 610}, {760, 80}, "LOADING...", 44, kSoftText, true);
  return panel;
}

// Child 0 the page; the page's child 2 the skip button.
GameObject* buildTutorialPanel(Engine& e, GameObject* canvas) {
  GameObject* tutorial = makePanel(e, canvas, "TutorialPanel", {}, {1080, 1920}, {0, 0, 0, 200});
  GameObject* page = makePanel(e, tutorial, "Page", {0, 0}, {900, 1300}, kCard, 48);
  makeText(e, page, "Heading", {0, -540}, {800, 120}, "HOW TO PLAY", 80, kGold, true);

  // Gathers the picture and the four lines under one child, so the skip button created after it
  // keeps index 2 however many steps are added here.
  GameObject* steps = makeRect(e, page, "Steps", {0, -40}, {820, 820});
  makeImage(e, steps, "Hero", {0, -230}, {260, 260}, "HeroNinja");
  makeKnifeRing(e, steps, {0, -230}, 440);
  // One size for the four lines, at which the longest fits the page.
  makeText(e, steps, "Drag", {0, 60}, {800, 90}, "Drag your finger to move the hero.", 36, kSoftText);
  makeText(e, steps, "Knives", {0, 150}, {800, 90}, "The spinning knives cut the enemies down.", 36,
           kSoftText);
  makeText(e, steps, "Touch", {0, 240}, {800, 90}, "Keep away from their touch!", 36, kSoftText);
  makeText(e, steps, "Lift", {0, 330}, {800, 90}, "Lift your finger and time slows down.", 36, kSoftText);

  makeButton(e, page, "SkipButton", {0, 520}, {480, 140}, "SKIP", kGreen);
  // Hidden only once its children are built; the scene starts with just the splash panel showing.
  tutorial->setActive(false);
  return tutorial;
}

}  // namespace

SceneDefinition splashScene() {
  return {0, "Splash", [](Engine& e) {
            GameObject* camera = e.createObject("Main Camera");
            camera->setTag("MainCamera");
            camera->addComponent<Camera>()->backgroundColor = kNight;

            GameObject* canvas = makeCanvas(e, "SplashCanvas");
            GameObject* panel = buildSplashPanel(e, canvas);
            GameObject* tutorial = buildTutorialPanel(e, canvas);

            // Comes last because both panels must exist before their pointers can be handed over.
            auto* splash = e.createObject("SplashLoad")->addComponent<SplashLoad>();
            splash->SplashScreenPanel = panel;
            splash->tutorialPanel = tutorial;
          }};
}

}  // namespace trevalon
