/*
 * Sets up a scene that shows drawing and UI features side by side: sprites, a line, a trail,
 * particles, a button, a slider, a text field and a paged scroll view. The scene's build function
 * creates a DemoMotion component, buildWorld places the objects and hands it the ones that move,
 * and buildScreen adds the canvas. From then on DemoMotion moves its parts each frame through
 * handles, while the button works through a listener of its own.
 */
#include "content/DemoScene.h"

#include <cmath>

#include "content/HealthNumber.h"
#include "content/UiBuilder.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/Particles.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

// Turns the demo's rings and swings the trail so that motion shows.
class DemoMotion : public Component {
 public:
  // Empty until buildWorld fills them. The update tests each one separately, so a part that is
  // gone stops moving while the others carry on.
  Handle<GameObject> outerRing, innerRing, comet;
  Handle<LineRenderer> beam;
  void update() override {
    const float dt = deltaTime();
    // 300 degrees a second, a full turn in 1.2 s, scaled by the frame's time so that the pace does
    // not depend on the frame rate. The inner ring turns the other way.
    if (GameObject* r = outerRing.get()) r->setLocalRotation(r->localRotation() + 300 * dt);
    if (GameObject* r = innerRing.get()) r->setLocalRotation(r->localRotation() - 300 * dt);
    if (GameObject* c = comet.get()) {
      // The place comes from the clock, not from the last position, so no error builds up: a
      // circle of radius 0.8 about (1.6, -2.6), once round in about 3.14 s.
      const float t = static_cast<float>(time().time);
      c->setPosition({1.6f + std::cos(t * 2) * 0.8f, -2.6f + std::sin(t * 2) * 0.8f, 0});
    }
    if (LineRenderer* b = beam.get()) b->textureOffset -= 2 * dt;
  }
};

// The position is set after parenting and in world coordinates, so a child's place must include
// its parent's: the knives below add the hero's 0.4.
GameObject* sprite(Engine& e, std::string name, std::string picture, Vec3 at, GameObject* parent = nullptr,
                   Color tint = {}) {
  GameObject* o = e.createObject(std::move(name), parent);
  o->setPosition(at);
  auto* r = o->addComponent<SpriteRenderer>(std::move(picture));
  r->color = tint;
  return o;
}

void buildWorld(Engine& e, DemoMotion& motion) {
  GameObject* camera = e.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->addComponent<Camera>();
  sprite(e, "Background", "LevelBackground", {0, 0, 0})->getComponent<SpriteRenderer>()->sortingLayer =
      SortingLayer::kBackground;

  // The five heroes side by side, and one with its two rings of knives.
  const char* heroes[] = {"HeroNinja", "HeroFlame", "HeroMariner", "HeroElectrode", "HeroIcer"};
  // Steps of 1.1 from -2.2 end at 2.2, so the row is centred on x = 0.
  for (int i = 0; i < 5; ++i)
    sprite(e, heroes[i], heroes[i], {-2.2f + 1.1f * static_cast<float>(i), 3.6f, 0});
  GameObject* hero = sprite(e, "Hero", "HeroNinja", {0, 0.4f, 0});
  // Two empty holders under the hero: turning a holder swings its whole ring and leaves the hero
  // still.
  GameObject* outer = e.createObject("Knifes", hero);
  GameObject* inner = e.createObject("InnerKnifeGroup", hero);
  for (int i = 0; i < 6; ++i) {
    // Radians for cos and sin, while setRotation takes degrees. With i = 1 the outer knife sits at
    // about (0.5, 1.27), turned 60, and the inner one at (0.3, 0.92), turned 150.
    const float a = static_cast<float>(i) * 60 * kDegToRad;
    GameObject* k = sprite(e, "knife", "Knife", {std::cos(a) * 1.0f, 0.4f + std::sin(a) * 1.0f, 0}, outer);
    k->setRotation(static_cast<float>(i) * 60);
    GameObject* j =
        sprite(e, "innerKnife", "InnerKnife", {std::cos(a) * 0.6f, 0.4f + std::sin(a) * 0.6f, 0}, inner);
    j->setRotation(static_cast<float>(i) * 60 + 90);
    j->setLocalScale({0.7f, 0.7f, 0.7f});
  }
  motion.outerRing = outer;
  motion.innerRing = inner;

  // A red marker, enemies with health numbers, the gate.
  sprite(e, "RedDot", "Circle", {-1.5f, 2.5f, 0}, nullptr, {230, 30, 30, 255});
  const Color bands[] = {{90, 170, 255, 255}, {250, 220, 60, 255}, {120, 220, 90, 255}, {240, 90, 80, 255}};
  for (int i = 0; i < 4; ++i) {
    GameObject* enemy = sprite(e, "Enemy", i % 2 ? "SpikyEnemy" : "Enemy",
                               {-1.8f + 1.2f * static_cast<float>(i), -1.6f, 0}, nullptr, bands[i]);
    // The picture named here must match the one chosen for the sprite above, since the number's
    // height is taken from it. The texts read 12.3K, 45, 85 and 125.
    content::addHealthNumber(e, enemy, content::spriteTop(e, i % 2 ? "SpikyEnemy" : "Enemy"))
        ->setText(i == 0 ? "12.3K" : std::to_string(5 + i * 40));
  }
  sprite(e, "FinalGate", "FinalGate", {0, -3.9f, 0});

  // A scrolling beam, a trail swinging round, sparks.
  GameObject* beamObject = e.createObject("Beam");
  auto* beam = beamObject->addComponent<LineRenderer>();
  beam->positions = {{-2.6f, -0.6f, 0}, {2.6f, -0.4f, 0}};
  beam->width = 0.12f;
  beam->startColor = {255, 80, 40, 255};
  beam->endColor = {255, 220, 60, 255};
  beam->dashLength = 0.3f;
  motion.beam = beam;
  GameObject* comet = sprite(e, "Comet", "Glow", {1.6f, -2.6f, 0}, nullptr, {140, 220, 255, 255});
  auto* trail = comet->addComponent<TrailRenderer>();
  trail->startColor = {140, 220, 255, 255};
  trail->time = 0.6f;
  motion.comet = comet;
  GameObject* sparks = e.createObject("Sparks");
  sparks->setPosition({-1.6f, -2.8f, 0});
  ParticleSettings s;
  s.loop = true;
  s.burst = 12;
  s.rate = 20;
  s.colorMin = {255, 200, 60, 255};
  s.colorMax = {255, 90, 30, 255};
  sparks->addComponent<ParticleSystem>(s);
}

void buildScreen(Engine& e) {
  GameObject* canvas = makeCanvas(e, "DemoCanvas");
  GameObject* top = makePanel(e, canvas, "TopBar", {0, -880}, {1080, 160}, {20, 20, 30, 200});
  makeText(e, top, "Title", {0, 0}, {1000, 120}, "Trevalon demo", 64, {255, 230, 120, 255}, true);

  GameObject* bottom = makePanel(e, canvas, "Controls", {0, 700}, {1040, 500}, {25, 28, 40, 220}, 30);
  GameObject* fill = makeRect(e, bottom, "Fill", {-260, -170}, {440, 50});
  auto* fillImage = fill->addComponent<Image>();
  fillImage->color = {90, 200, 80, 255};
  fillImage->fillAmount = 0.6f;
  GameObject* sliderObject = makeRect(e, bottom, "Volume", {260, -170}, {440, 50});
  sliderObject->addComponent<Slider>()->setValue(35);

  // A hidden panel the button shows and hides: hidden objects draw nothing and take no clicks.
  GameObject* hidden = makePanel(e, canvas, "HiddenPanel", {0, 0}, {700, 400}, {230, 30, 30, 255}, 40);
  makeText(e, hidden, "HiddenText", {}, {700, 400}, "Shown by the button", 48);
  hidden->setActive(false);
  // The listener outlives this function, so it keeps a handle and looks the panel up at each click
  // instead of holding a bare pointer.
  Handle<GameObject> hiddenHandle = hidden;
  makeButton(e, bottom, "DemoButton", {-260, -40}, {440, 120}, "Toggle", {60, 140, 230, 255})
      ->addListener([hiddenHandle] {
        if (GameObject* h = hiddenHandle.get()) h->setActive(!h->activeSelf());
      });

  GameObject* field = makePanel(e, bottom, "NameField", {260, -40}, {440, 100}, {240, 240, 245, 255}, 16);
  auto* input = field->addComponent<InputField>();
  input->textComponent = makeText(e, field, "FieldText", {}, {420, 90}, "", 40, {20, 20, 30, 255});
  input->placeholder =
      makeText(e, field, "FieldHint", {}, {420, 90}, "Type a name", 40, {120, 120, 130, 255});

  // A carousel of three pages that snaps to the nearest.
  GameObject* viewport = makePanel(e, bottom, "Carousel", {0, 150}, {960, 170}, {40, 44, 60, 255}, 20);
  auto* scroll = viewport->addComponent<ScrollView>();
  scroll->snapToPages = true;
  // Three pages of 960 make a strip 2880 wide. Its centre is at 960 and page 1 sits at -960 within
  // it, so page 1 starts in the middle of the viewport.
  GameObject* content = makeRect(e, viewport, "Pages", {960, 0}, {960 * 3, 170});
  scroll->content = content->getComponent<UIRect>();
  const Color pageColors[] = {{200, 80, 80, 255}, {80, 180, 90, 255}, {80, 120, 220, 255}};
  // Pages are 900 wide but spaced 960 apart, the viewport's width, so one page fills each stop
  // with a gap of 60 to the next.
  for (int i = 0; i < 3; ++i) {
    GameObject* page = makePanel(e, content, "Page" + std::to_string(i + 1),
                                 {-960 + 960 * static_cast<float>(i), 0}, {900, 150}, pageColors[i], 16);
    makeText(e, page, "PageText", {}, {900, 150}, "Page " + std::to_string(i + 1), 56);
  }
}

}  // namespace

SceneDefinition demoScene() {
  return {-1, "demo", [](Engine& e) {
            // Made before the world, since buildWorld writes the moving parts into it.
            auto* motion = e.createObject("DemoMotion")->addComponent<DemoMotion>();
            buildWorld(e, *motion);
            buildScreen(e);
          }};
}

}  // namespace trevalon
