/*
 * Builds the whole home scene: the camera, music and hero figures in the world, then the canvas
 * with its panels, buttons and notices. buildHomeScene creates the home manager first and passes
 * it through HomeParts to one builder per screen area. Each builder creates its objects and stores
 * the ones the manager works with in the manager's fields. Much of the layout is a contract by
 * child index, so the order in which siblings are created matters as much as their positions.
 * registerHomeContent has to run before the scene is built, because the builders refer to sprites
 * and motions by name.
 */
#include "content/HomeScene.h"

#include <cmath>
#include <string>

#include "content/HomeEffects.h"
#include "content/HomeSprites.h"
#include "content/RosterCarousel.h"
#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "content/WorldBuilder.h"
#include "effects/DropShadow.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "engine/services/Device.h"
#include "engine/ui/InputField.h"
#include "home/CharacterSelection.h"
#include "home/CoinFlyEffect.h"
#include "home/HomeUIManager.h"
#include "home/TimeMaster.h"
#include "home/energyManageer.h"
#include "shell/ShareOnSocialMedia.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

// These names are the keys under which registerMotions stores the controllers and by which the
// builders load them again.
constexpr std::string_view kStartAnimation = "Animation/HomeStart";
constexpr std::string_view kIdleAnimation = "Animation/HomeHeroIdle";
constexpr std::string_view kSpinAnimation = "Animation/HomeKnifeSpin";
constexpr std::string_view kPulseAnimation = "Animation/HomePulse";
constexpr Vec2 kFigureShadowOffset{0.08f, -0.11f};  // the hero figure's, in its own space

constexpr Color kGold{255, 214, 90, 255};
constexpr Color kInk{25, 22, 35, 255};
constexpr Color kShade{8, 6, 20, 190};
constexpr Color kBox{44, 38, 86, 255};  // boxes are solid: the screen stays behind the shade
constexpr Color kBoxEdge{90, 80, 160, 255};
constexpr Color kGreen{60, 180, 90, 255};
constexpr Color kBlue{60, 130, 230, 255};
constexpr Color kOrange{240, 140, 40, 255};
constexpr Color kRed{210, 70, 70, 255};
constexpr Color kGrey{100, 100, 120, 255};

// World point under a canvas point, through the home camera (centre 0,0; 192 pixels a unit).
Vec3 worldAt(Vec2 canvas) {
  // Canvas points count from the top left with y down, world points from the centre with y up,
  // hence the minus sign. The canvas is 1080 by 1920, so {250, 80} gives x = -290 / 192 = -1.51
  // and y = 880 / 192 = 4.58.
  return {(canvas.x - 540) / 192, -(canvas.y - 960) / 192, 0};
}

// A handler of the home manager or of one of its parts (the advert placements). It is kept as a
// member of the class that declares it: turned into a member of the manager, a part's handler would
// be called through a converted pointer, which the sanitizers rightly question.
template <class Owner>
using HomeAction = void (Owner::*)();

// Named apart from std::bind, which argument-dependent lookup would otherwise pick for a member
// pointer of a component and silently bind nothing.
template <class Owner>
void bindClick(Button* button, Handle<HomeUIManager> home, HomeAction<Owner> action) {
  // The listener keeps a handle, not a pointer, and looks the manager up at each press, so a press
  // after the manager is gone does nothing.
  button->addListener([home, action] {
    if (HomeUIManager* h = home.get()) (static_cast<Owner*>(h)->*action)();
  });
}

// Owner is deduced from the member pointer. A handler written as &HomeUIManager::x but declared in
// a base class has that base's type, so Owner becomes the base without being named at the call.
template <class Owner = HomeUIManager>
Button* actionButton(Engine& e, GameObject* parent, std::string name, Vec2 at, Vec2 size, std::string label,
                     Color color, Handle<HomeUIManager> home, HomeAction<Owner> action) {
  Button* button = makeButton(e, parent, std::move(name), at, size, std::move(label), color);
  // With a null action the button is still made, but it gets no listener.
  if (action) bindClick(button, home, action);
  return button;
}

// A full-screen shade that takes every press, with its box as child 0 and the box's title as the
// box's child 0. The title keeps clear of the close button in the box's top right corner.
GameObject* modal(Engine& e, GameObject* canvas, std::string name, Vec2 boxSize, std::string title) {
  // The shade is the object to show and hide. Callers fill the box through child(0); the title
  // already holds place 0 there, so the first object they add becomes the box's child 1.
  GameObject* shade = makePanel(e, canvas, name, {0, 0}, {1080, 1920}, kShade);
  shade->getComponent<Panel>()->blocksPointer = true;
  GameObject* box = makePanel(e, shade, name + "Box", {0, 0}, boxSize, kBox, 40);
  // A box 820 wide gets a title 520 wide, which ends 260 right of the centre. The settings panel's
  // close button covers 290 to 390, so 30 pixels stay free. In an 860 box with its button at 360
  // the gap is the same.
  makeText(e, box, name + "Title", {0, -boxSize.y / 2 + 80}, {boxSize.x - 300, 100}, std::move(title), 58,
           kGold, true);
  shade->setActive(false);
  return shade;
}

// A centred toast message, hidden until shown.
GameObject* toast(Engine& e, GameObject* canvas, std::string name, std::string message, float y) {
  // `y` counts from the centre of the parent, which need not be the canvas: the energy notice
  // hangs 130 below the middle of its group.
  GameObject* t = makePanel(e, canvas, name, {0, y}, {860, 120}, {20, 16, 40, 235}, 40);
  makeText(e, t, name + "Text", {}, {820, 110}, std::move(message), 40, kWhite, true);
  t->setActive(false);
  return t;
}

// --- motions ------------------------------------------------------------------------------------

void registerMotions(Resources& r) {
  // The start: the screen swells and the hero shoots up out of view, leaving its trail.
  auto start = std::make_shared<AnimationController>();
  // Works on the main panel, but moves the hero too, so one animator drives both halves of the
  // start.
  start->state("Start", [](GameObject& panel, float t) {
    // Grows evenly from 1 to 1.35 over 0.87 s and then holds; the min stops it from growing
    // further while the animator stays on.
    const float s = 1 + 0.35f * std::min(t / 0.87f, 1.0f);
    panel.setLocalScale({s, s, 1});
    // The hero is a world object and no child of the panel, so it is looked up by its tag, afresh
    // each time the state runs.
    if (GameObject* hero = panel.engine().findWithTag("Player")) {
      // Rests for 0.2 s, then speeds up with the square of the time: 3.5 units up at 0.7 s and
      // about 6.3 at 0.87 s. The view reaches 5 units above its centre (960 / 192), so by then the
      // figure's centre is out of sight.
      const float rise = t < 0.2f ? 0 : (t - 0.2f) * (t - 0.2f) * 14;
      // The 0.15 repeats the height at which buildWorld places the hero list. If only one of the
      // two changes, the hero jumps on the first frame of the start.
      hero->setPosition({0, 0.15f + rise, 0});
    }
  });
  r.add<AnimationController>(std::string(kStartAnimation), start);

  auto idle = std::make_shared<AnimationController>();
  // Sets the glow's scale outright, between 1.85 and 2.35 with a beat of about 2.1 s, so a scale
  // given to the glow when it is built would be overwritten.
  idle->state("Idle", [](GameObject& glow, float t) {
    const float s = 2.1f + 0.25f * std::sin(t * 3);
    glow.setLocalScale({s, s, 1});
  });
  r.add<AnimationController>(std::string(kIdleAnimation), idle);

  auto spin = std::make_shared<AnimationController>();
  // The angle comes from the running time rather than from adding steps, so the speed does not
  // depend on the frame rate: 160 degrees a second, one turn in 2.25 s. The minus turns the ring
  // against the direction in which its knives are laid out.
  spin->state("Spin", [](GameObject& ring, float t) { ring.setLocalRotation(-t * 160); });
  r.add<AnimationController>(std::string(kSpinAnimation), spin);

  auto pulse = std::make_shared<AnimationController>();
  // Swings the scale between 0.94 and 1.06 about every 1.26 s. It assumes a resting scale of 1, so
  // an object that needs another scale has to sit inside a holder that pulses.
  pulse->state("Pulse", [](GameObject& o, float t) {
    const float s = 1 + 0.06f * std::sin(t * 5);
    o.setLocalScale({s, s, 1});
  });
  r.add<AnimationController>(std::string(kPulseAnimation), pulse);
}

// For motions that need no further handling. The start motion is set up by hand in buildMainPanel,
// because its animator must be kept at hand to be switched off.
void animate(GameObject* o, std::string_view controller) {
  o->addComponent<Animator>()->loadController(controller);
}

// --- world --------------------------------------------------------------------------------------

void buildWorld(Engine& e) {
  GameObject* camera = e.createObject("MainCamera");
  camera->setTag("MainCamera");
  camera->addComponent<Camera>();
  // The music has a source of its own on the camera, apart from the one on the SoundManager object
  // that buildHomeScene makes.
  auto* music = camera->addComponent<AudioSource>();
  music->setClip(e.resources().find<AudioClip>(kHomeMusicPath));
  music->setLoop(true);
  music->setPlayOnEnable(true);

  spriteObject(e, "HomeBackground", nullptr, "HomeBackground", -100)
      ->getComponent<SpriteRenderer>()
      ->sortingLayer = SortingLayer::kBackground;

  // The hero list: one figure per hero, only the selected one shown. Each figure is its body
  // (child 0), its idle glow (child 1) and a spinning knife ring; the trail draws its start.
  constexpr const char* kNames[] = {"Player", "Flame", "Mariner", "Electrod", "Icer"};
  // The names, sprites and glow colours are read with the same index, and the loop below counts to
  // 5 by itself. A further hero needs an entry in all three arrays and a higher count.
  constexpr const char* kSprites[] = {"HeroNinja", "HeroFlame", "HeroMariner", "HeroElectrode", "HeroIcer"};
  // Each colour serves twice: as the idle glow with alpha 150, and as the start of the hero's
  // trail with alpha 220.
  constexpr Color kGlows[] = {{230, 60, 70, 150},
                              {255, 150, 40, 150},
                              {60, 210, 220, 150},
                              {250, 220, 60, 150},
                              {180, 230, 255, 150}};
  GameObject* list = e.createObject("CharacterSelection");
  // The rays and the spark's box of buildHomeEffects are laid out round this same point, and the
  // start motion lifts the hero from it. Move all of them together.
  list->setPosition({0, 0.15f, 0});
  for (int i = 0; i < 5; ++i) {
    GameObject* hero = e.createObject(kNames[i], list);
    // All five figures share this tag; it is how the start motion finds a hero to lift.
    hero->setTag("Player");
    hero->setLocalPosition({0, 0, 0});
    GameObject* body = spriteObject(e, "Figure", hero, kSprites[i], 20);
    body->setLocalScale({1.8f, 1.8f, 1});
    // Sets the figure on the background rather than pasted over it. The offset is the figure's own
    // space, 1.8 times as far on the screen: a little below and to the right, as if lit from the top.
    body->addComponent<DropShadow>()->ShadowOffset = kFigureShadowOffset;
    // The sorting orders stack each figure: glow 10, knives 15, body 20. The home rays use 5 and
    // so stay behind all of it.
    GameObject* glow = spriteObject(e, "IdleEffect", hero, "Glow", 10, kGlows[i]);
    animate(glow, kIdleAnimation);
    glow->setActive(false);
    GameObject* ring = e.createObject("KnifeRing", hero);
    // The knives stand 45 degrees apart on a circle of radius 1.25, each turned by the angle of
    // its own place. Knife 2 is at 90 degrees: position (0, 1.25), rotation 90. Both are in the
    // ring's space, so turning the ring carries them along.
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * 45 * kDegToRad;
      GameObject* knife = spriteObject(e, "RingKnife", ring, "Knife", 15);
      knife->setLocalPosition({std::cos(a) * 1.25f, std::sin(a) * 1.25f, 0});
      knife->setLocalRotation(static_cast<float>(k) * 45);
    }
    animate(ring, kSpinAnimation);
    // The trail sits on the hero object itself, because that is what the start motion moves. It is
    // only prepared here and left off, since the hero stands still until the start.
    auto* trail = hero->addComponent<TrailRenderer>();
    trail->startColor = {kGlows[i].r, kGlows[i].g, kGlows[i].b, 220};
    trail->width = 0.6f;
    trail->time = 0.5f;
    trail->setEnabled(false);
  }
  // Added after the loop, when the five figures are already the list's children in the order of
  // kNames.
  list->addComponent<CharacterSelection>();
}

// --- the screen ---------------------------------------------------------------------------------

struct HomeParts {
  // The plain pointer is for filling in the manager's fields while the scene is being built; the
  // handle is for listeners, which live on after the build and must notice when the manager is
  // gone.
  HomeUIManager* home;
  Handle<HomeUIManager> handle;
};

void buildMainPanel(Engine& e, GameObject* canvas, HomeParts& p) {
  GameObject* main = makeRect(e, canvas, "mainBackgroundpanel", {0, 0}, {1080, 1920});
  auto* animator = main->addComponent<Animator>();
  animator->loadController(kStartAnimation);
  // Left running, the animator would play the start as soon as the screen opens, swelling the
  // panel and sending the hero off.
  animator->setEnabled(false);
  p.home->mainBackgroundpanel = main;

  GameObject* title = makeRect(e, main, "GameTitle", {0, -560}, {900, 200});  // child 0
  // A dark copy of the title, 6 to the right and 8 down, made before the gold text so that it lies
  // underneath as a shadow.
  makeText(e, title, "GameTitleShadow", {6, 8}, {900, 200}, "TREVALON", 140, {40, 10, 60, 200}, true);
  makeText(e, title, "GameTitleText", {0, 0}, {900, 200}, "TREVALON", 140, kGold, true);
  makeText(e, main, "Tagline", {0, -450}, {900, 70}, "Spin the knives. Clear the path.", 40,  // child 1
           {235, 225, 255, 255});

  // This row shares its height, 380, with the offline meter. The two buttons end 295 from the
  // centre and the meter reaches 250 to each side, so a wider button or meter would soon overlap.
  GameObject* side = makeRect(e, main, "SideButtons", {0, 380}, {1080, 140});  // child 2
  actionButton(e, side, "HeroesButton", {-410, 0}, {230, 110}, "HEROES", kBlue, p.handle,
               &HomeUIManager::loadHeroPanel);
  actionButton(e, side, "FreeCoinsButton", {410, 0}, {230, 110}, "FREE", kOrange, p.handle,
               &HomeUIManager::onClkRewardCoins);

  GameObject* controls = makeRect(e, main, "StartControls", {0, 640}, {700, 260});  // child 3
  // The pulse writes the scale of this holder, so the button inside keeps its own scale untouched.
  GameObject* start = makeRect(e, controls, "StartButtonHolder", {0, -20}, {600, 180});
  animate(start, kPulseAnimation);
  Button* startButton = actionButton(e, start, "StartButton", {0, 0}, {600, 180}, "PLAY", kGreen, p.handle,
                                     &HomeUIManager::tapToStartGame);
  // Added after the button's own label, which therefore stays the button's child 0.
  GameObject* arrow = makeRect(e, startButton->gameObject(), "StartArrow", {-190, 0}, {90, 90});
  arrow->addComponent<Image>("PlayArrow")->preserveAspect = true;
  // The 5 is plain text, here and again in the power warning. A change of the price has to be made
  // in both texts as well.
  makeText(e, controls, "StartCost", {0, 100}, {600, 50}, "A level costs 5 power", 34, {220, 210, 250, 255});
}

void buildTopBar(Engine& e, GameObject* canvas, HomeParts& p) {
  GameObject* top = makePanel(e, canvas, "topLayoutpanel", {0, -880}, {1080, 160}, {12, 10, 30, 150});
  p.home->topLayoutpanel = top;

  GameObject* coins = makePanel(e, top, "CoinGroup", {-290, 0}, {420, 110}, {0, 0, 0, 120}, 55);  // child 0
  makeRect(e, coins, "CoinIcon", {-160, 0}, {90, 90})->addComponent<Image>("Coin")->preserveAspect = true;
  p.home->HomeCoinText = makeText(e, coins, "HomeCoinText", {0, 0}, {220, 100}, "0", 52, kWhite, true);
  actionButton(e, coins, "AddCoinsButton", {160, 0}, {80, 80}, "+", kOrange, p.handle,
               &HomeUIManager::onClkRewardCoins);

  // The children in order are icon, amount, timer, add button and notice. buildHomeScene fetches
  // the amount and the timer as children 1 and 2, so anything new belongs after the notice.
  GameObject* energy = makePanel(e, top, "EnergyGroup", {170, 0}, {380, 110}, {0, 0, 0, 120}, 55);  // child 1
  makeRect(e, energy, "PowerIcon", {-140, 0}, {80, 80})->addComponent<Image>("PowerIcon")->preserveAspect =
      true;
  p.home->AddEnergyText = makeText(e, energy, "AddEnergyText", {-40, -12}, {140, 70}, "0", 50, kWhite, true);
  makeText(e, energy, "EnergyTimerText", {-40, 34}, {160, 40}, " ", 28, {210, 220, 255, 255});
  actionButton(e, energy, "AddPowerButton", {130, 0}, {80, 80}, "+", kOrange, p.handle,
               &HomeUIManager::onClkRewardPower);
  toast(e, energy, "EnergyAddedNotice", "+ POWER", 130);  // child 4

  // Put together from a panel and a Button instead of makeButton, so it carries no label and the
  // gear is its child 0.
  GameObject* settings = makePanel(e, top, "SettingButton", {450, 0}, {120, 120}, {0, 0, 0, 120}, 60);
  bindClick(settings->addComponent<Button>(), p.handle, &HomeUIManager::OnSettingBtnClicked);
  makeRect(e, settings, "GearIcon", {}, {90, 90})->addComponent<Image>("GearIcon");
  p.home->Android_SettingButton = settings;
  // Lies exactly over the gear button and calls the same handler. It starts hidden, so only one of
  // the two is there to be pressed.
  Button* ios = actionButton(e, top, "IosSettingButton", {450, 0}, {120, 120}, "SET", kGrey, p.handle,
                             &HomeUIManager::OnSettingBtnClicked);
  ios->gameObject()->setActive(false);
  p.home->ios_SettingButton = ios->gameObject();
}

void buildLevelStrip(Engine& e, GameObject* canvas, HomeParts& p) {
  GameObject* strip = makePanel(e, canvas, "LevelLayoutPanel", {0, -730}, {900, 150}, {10, 8, 30, 160}, 75);
  p.home->LevelLayoutPanel = strip;
  // Slots by child index: current, previous 1, previous 2, next 1, next 2; a first start shows 1 2 3.
  const struct {
    const char* name;
    float x;
    Color color;
    // What the slot shows until its text is replaced. The previous slots start empty because
    // nothing comes before level 1.
    const char* first;
    float size;
  } slots[] = {{"currentLevel", 0, {240, 170, 40, 255}, "1", 130},
               {"previousLevel1", -180, {80, 170, 100, 255}, "", 100},
               {"previousLevel2", -350, {80, 170, 100, 255}, "", 100},
               {"nextLevel1", 180, {80, 86, 130, 255}, "2", 100},
               {"nextLevel2", 350, {80, 86, 130, 255}, "3", 100}};
  for (const auto& s : slots) {
    // A corner radius of half the size turns the square panel into a disc: the current level's 130
    // gets a radius of 65. The number is each slot's child 0.
    GameObject* slot = makePanel(e, strip, s.name, {s.x, 0}, {s.size, s.size}, s.color, s.size / 2);
    makeText(e, slot, std::string(s.name) + "Text", {}, {s.size, s.size}, s.first, s.size * 0.45f, kWhite,
             true);
  }
}

// The whole meter is one button: a tap anywhere on it runs the same handler as the COLLECT button
// of the full-meter panel.
void buildMeter(Engine& e, GameObject* canvas, HomeParts& p) {
  GameObject* meter =
      makePanel(e, canvas, "ProgressBarBackgroundButton", {0, 380}, {500, 140}, {20, 16, 46, 230}, 30);
  meter->addComponent<Button>();
  bindClick(meter->getComponent<Button>(), p.handle, &HomeUIManager::collectCoinOnProgressButton);
  auto* sound = meter->addComponent<AudioSource>();
  sound->setClip(e.resources().find<AudioClip>("Audio/SFX/BonusCoins"));
  p.home->ProgressBarBackgroundButton = meter;

  GameObject* bar = makeRect(e, meter, "LoadingBar", {0, 40}, {440, 22});  // child 0
  auto* barImage = bar->addComponent<Image>();
  barImage->color = {250, 200, 50, 255};
  barImage->fillAmount = 0;
  p.home->LoadingBar = barImage;
  makeText(e, meter, "MeterAmount", {30, -16}, {300, 80}, "0", 56, kWhite, true);  // child 1
  // A pale strip along the upper part of the bar: the bar covers 29 to 51 below the meter's
  // centre, the strip 30 to 38. It has a fill of its own that also starts at 0, so filling the bar
  // alone leaves it empty.
  GameObject* maskObject = makeRect(e, meter, "MeterMask", {0, 34}, {440, 8});     // child 2
  auto* maskImage = maskObject->addComponent<Image>();
  maskImage->color = {255, 255, 210, 160};
  maskImage->fillAmount = 0;
  p.home->mask = maskImage;
  makeRect(e, meter, "MeterCoin", {-180, -16}, {80, 80})->addComponent<Image>("Coin")->preserveAspect = true;
  // The caption stands above the meter's box. Its top is 380 - 92 - 20 = 268 pixels below the
  // screen's centre, just under the floor of the spark's box at 1.35 units, or 259 pixels. Raising
  // the meter would push the caption into the spark's path.
  makeText(e, meter, "MeterLabel", {0, -92}, {500, 40}, "OFFLINE COINS - TAP TO COLLECT", 26,
           {230, 220, 255, 255});
}

// One upgrade row of the roster: label (child 0), value (child 1), the buy button (child 2: price
// text, coin image) and the sliding number (child 3).
void upgradeRow(Engine& e, GameObject* area, std::string name, float y, std::string label, HomeParts& p,
                bool outerKnifes) {
  // `outerKnifes` picks three things that belong together: the button's name, its handler and the
  // manager field for the sliding number. The rest of the row is the same for both kinds.
  GameObject* row = makePanel(e, area, name, {0, y}, {980, 170}, {30, 26, 64, 255}, 30);
  makeText(e, row, name + "Label", {-250, -40}, {440, 60}, std::move(label), 32, {210, 200, 255, 255}, true);
  makeText(e, row, name + "Value", {-250, 28}, {360, 80}, "0", 64, kWhite, true);
  Button* buy = makeButton(e, row, outerKnifes ? "UpgradeOuterKnifesButton" : "UpgradeAttackButton", {260, 0},
                           {380, 130}, "0", kGreen);
  // Moves the price 40 to the right of the button's middle, to make room for the coin picture on
  // the left.
  buy->gameObject()->child(0)->getComponent<UIRect>()->anchoredPosition = {40, 0};
  makeRect(e, buy->gameObject(), "UpgradeCoin", {-120, 0}, {80, 80})
      ->addComponent<Image>("Coin")
      ->preserveAspect = true;
  bindClick(
      buy, p.handle,
      outerKnifes ? &HomeUIManager::AddToSlidingTextOfOuterKnifes : &HomeUIManager::AddToSlidingTextOfPlayer);
  // Empty until an upgrade has an amount to show. It is created last, which makes it child 3 of
  // the row.
  Text* sliding =
      makeText(e, row, name + "Sliding", {-80, 28}, {160, 80}, "", 44, {120, 255, 140, 255}, true);
  (outerKnifes ? p.home->slidingTextOnOuterKnifes : p.home->slidingTextOnPlayer) = sliding;
}

// The page is 1760 high and shifted down by 80, so it runs from -800 to the bottom edge at 960.
// The top bar covers -960 to -800, so coins and power stay in view while the player shops.
void buildRoster(Engine& e, GameObject* canvas, HomeParts& p) {
  // A page of its own: nothing of the home screen shows through it.
  GameObject* roster = makePanel(e, canvas, "playerSelectionpanel", {0, 80}, {1080, 1760}, {16, 12, 36, 255});
  roster->getComponent<Panel>()->blocksPointer = true;
  p.home->playerSelectionpanel = roster;

  GameObject* upgrades = makeRect(e, roster, "UpgradeArea", {0, 560}, {1000, 440});  // child 0
  upgradeRow(e, upgrades, "AttackRow", -100, "KNIFE ATTACK", p, false);
  upgradeRow(e, upgrades, "OuterKnifeRow", 100, "OUTER KNIFE ATTACK", p, true);
  GameObject* hint =
      makeText(e, upgrades, "UpgradeAnimObject", {0, -230}, {900, 60}, "UPGRADE AVAILABLE!", 40, kGold, true)
          ->gameObject();
  animate(hint, kPulseAnimation);
  p.home->UpgradeAnimObject = hint;

  // Title, back button and carousel are created in this order, which is what makes the carousel
  // child 2.
  GameObject* heroes = makeRect(e, roster, "HeroArea", {0, -260}, {1080, 1000});  // child 1
  makeText(e, heroes, "RosterTitle", {0, -440}, {800, 100}, "HEROES", 72, kGold, true);
  actionButton(e, heroes, "RosterBackButton", {-420, -440}, {180, 100}, "BACK", kGrey, p.handle,
               &HomeUIManager::OnBackButtonClick);
  buildRosterCarousel(e, heroes, roster);  // child 2
  roster->setActive(false);
}

// A settings row: the switch (child 0: an image button whose child 0 is its text) and its label.
void switchRow(Engine& e, GameObject* box, std::string buttonName, float y, std::string label, HomeParts& p,
               void (HomeUIManager::*toggle)(Image*)) {
  // The row is a plain holder. The switch goes in before the label to become child 0, and the row
  // itself takes one place among the children of the settings box.
  GameObject* row = makeRect(e, box, buttonName + "Row", {0, y}, {700, 130});
  GameObject* switchObject = makeRect(e, row, buttonName, {180, 0}, {240, 100});
  // A new install's switches are on; a later start colours them by their stored texts.
  auto* image = switchObject->addComponent<Image>("SettingSwitch");
  image->color = {70, 255, 0, 255};
  auto* button = switchObject->addComponent<Button>();
  makeText(e, switchObject, buttonName + "Text", {}, {240, 100}, "ON", 50, {0, 98, 3, 255}, true);
  makeText(e, row, buttonName + "Label", {-170, 0}, {340, 100}, std::move(label), 46, kWhite, true);
  // The listener copies these handles instead of capturing `p`, which refers to a local of
  // buildHomeScene and no longer exists when a switch is pressed.
  Handle<HomeUIManager> home = p.handle;
  Handle<Image> pressed = image;
  button->addListener([home, toggle, pressed] {
    // The handler is given the image of the very switch that was pressed, so the same listener
    // code serves all three rows.
    if (HomeUIManager* h = home.get()) (h->*toggle)(pressed.get());
  });
}

void buildSettings(Engine& e, GameObject* canvas, HomeParts& p) {
  GameObject* panel = modal(e, canvas, "settingPanel", {820, 1100}, "SETTINGS");
  p.home->settingPanel = panel;
  // The title is child 0 and the close button child 1, so the switch rows start at child 2. A new
  // button belongs after the vibrate row, or the indices shift.
  GameObject* box = panel->child(0);
  // Closing may be followed by an interstitial.
  actionButton(e, box, "SettingCloseButton", {340, -480}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnSettingCloseBtnClicked);
  switchRow(e, box, "SoundButton", -250, "SOUND", p, &HomeUIManager::OnSEBtnClicked);         // child 2
  switchRow(e, box, "MusicButton", -100, "MUSIC", p, &HomeUIManager::OnMusicBtnClicked);      // child 3
  switchRow(e, box, "VibrateButton", 50, "VIBRATE", p, &HomeUIManager::OnVibrateBtnClicked);  // child 4
  actionButton(e, box, "RateButton", {0, 200}, {520, 110}, "RATE US", kBlue, p.handle,
               &HomeUIManager::onClkOfRateUsOnSettingButton);
  actionButton(e, box, "PrivacyButton", {0, 320}, {520, 110}, "PRIVACY POLICY", kGrey, p.handle,
               &HomeUIManager::onClkOfprivacyPolicyLinkBtn);
  // Pressing share hides this panel before the picture is taken, so its component lives on an object
  // of its own, which stays active for the routine that takes the picture.
  Button* shareButton = makeButton(e, box, "ShareButton", {0, 440}, {520, 110}, "SHARE", kGreen);
  auto* share = e.createObject("ShareOnSocialMedia")->addComponent<ShareOnSocialMedia>();
  // The notice hangs on the canvas, not in the settings panel, since that panel is hidden by the
  // time a failure can be reported.
  share->failedNotice = toast(e, canvas, "shareFailedNotice", "Could not make the picture to share", 200);
  shareButton->addListener([share = Handle<ShareOnSocialMedia>(share)] {
    if (ShareOnSocialMedia* s = share.get()) s->OnShareButtonClick();
  });
}

// A reward panel's advert button, its text as child 0.
template <class Owner>
void advertButton(Engine& e, GameObject* box, std::string name, Vec2 at, std::string label, HomeParts& p,
                  HomeAction<Owner> watch) {
  actionButton(e, box, std::move(name), at, {520, 130}, std::move(label), kOrange, p.handle, watch);
}

void buildRewardPanels(Engine& e, GameObject* canvas, HomeParts& p) {
  // Power warning: title, close, message, advert (child 0 -> child 3).
  GameObject* warning = modal(e, canvas, "powerWarningPanel", {860, 760}, "NOT ENOUGH POWER");
  // `box` is reused for each panel in turn: every block below first points it at the box of its
  // own panel, so keep the assignment at the head when moving a block.
  GameObject* box = warning->child(0);
  actionButton(e, box, "PowerWarningCloseButton", {360, -310}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnPowerWarningPanelCloseBtnClicked);
  makeText(e, box, "PowerWarningMessage", {0, -60}, {760, 200},
           "A level costs 5 power.\nWatch an ad for 10 more!", 42, kWhite);
  advertButton(e, box, "PowerWarningAdButton", {0, 200}, "COLLECT", p,
               &HomeUIManager::getPowerEnergyByColllectButton);
  p.home->powerWarningPanel = warning;

  // Free coins: title, close, amount row (child 0 text), advert.
  GameObject* coins = modal(e, canvas, "getMoreRewardCoinsPanel", {860, 760}, "FREE COINS");
  box = coins->child(0);
  actionButton(e, box, "RewardCoinsCloseButton", {360, -310}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnRewardCoinsPanelCloseBtnClicked);
  // The number and its coin share a holder, so the number is found as the holder's child 0 and the
  // holder takes one place in the box.
  GameObject* amount = makeRect(e, box, "RewardCoinsAmount", {0, -40}, {600, 140});
  makeText(e, amount, "RewardCoinsAmountText", {40, 0}, {400, 140}, "100", 90, kGold, true);
  makeRect(e, amount, "RewardCoinsIcon", {-180, 0}, {110, 110})->addComponent<Image>("Coin");
  advertButton(e, box, "RewardCoinsAdButton", {0, 200}, "COLLECT", p,
               &HomeUIManager::onClkOfCollectBtnRewardCoins);
  p.home->getMoreRewardCoinsPanel = coins;

  // Free power: title, close, offer text, advert, and the full-power note (child 4).
  GameObject* power = modal(e, canvas, "getMoreRewardPowerPanel", {860, 760}, "FREE POWER");
  box = power->child(0);
  actionButton(e, box, "RewardPowerCloseButton", {360, -310}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnRewardPowerPanelCloseBtnClicked);
  makeText(e, box, "RewardPowerOffer", {0, -40}, {760, 160}, "Watch an ad for more power", 44, kWhite);
  advertButton(e, box, "RewardPowerAdButton", {0, 200}, "COLLECT", p,
               &HomeUIManager::onClkOfCollectBtnRewardPower);
  // The note covers -20 to 180 from the box's centre, which overlaps both the offer text (-120 to
  // 40) and the advert button (135 to 265). It can therefore only be shown in their place, not
  // beside them.
  makeText(e, box, "RewardPowerFull", {0, 80}, {760, 200},
           "Your power is nearly full!\nCome back when it runs low.", 42, {200, 230, 255, 255});
  p.home->getMoreRewardPowerPanel = power;

  // Full offline meter: title, amount (child 0 text), triple advert (text child 1), collect, close.
  GameObject* offline = modal(e, canvas, "offlineRewardPanel", {860, 900}, "OFFLINE COINS");
  box = offline->child(0);
  GameObject* offlineAmount = makeRect(e, box, "OfflineAmount", {0, -150}, {600, 140});
  makeText(e, offlineAmount, "OfflineAmountText", {40, 0}, {400, 140}, "0", 90, kGold, true);
  makeRect(e, offlineAmount, "OfflineCoinIcon", {-180, 0}, {110, 110})->addComponent<Image>("Coin");
  // Built by hand because the badge has to be child 0 and the text child 1, while makeButton puts
  // its label at child 0.
  GameObject* triple = makePanel(e, box, "Offline3XButton", {0, 40}, {560, 130}, kOrange, 39);
  bindClick(triple->addComponent<Button>(), p.handle, &HomeUIManager::onClkOfOffline3XReward);
  makeText(e, triple, "Offline3XBadge", {-210, 0}, {110, 110}, "3X", 50, kGold, true);
  makeText(e, triple, "Offline3XText", {40, 0}, {420, 110}, "COLLECT", 50, kWhite, true);
  actionButton(e, box, "OfflineCollectButton", {0, 210}, {560, 130}, "COLLECT", kGreen, p.handle,
               &HomeUIManager::collectCoinOnProgressButton);
  // The play-again panel's X runs this same handler, so a change in it affects both panels.
  actionButton(e, box, "OfflineCloseButton", {360, -380}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnCloseBtnClicked);
  p.home->offlineRewardPanel = offline;
}

void buildStoryPanels(Engine& e, GameObject* canvas, HomeParts& p) {
  // New hero: the heroes' pictures (child 0: Flame, Mariner, Electrode, Icer), the check and later buttons.
  GameObject* unlock = makePanel(e, canvas, "newHeroUnlockPanel", {0, 0}, {1080, 1920}, kShade);
  // This panel repeats the shade and box of modal rather than calling it: modal makes the title
  // child 0 of the box, and here that place belongs to the pictures.
  unlock->getComponent<Panel>()->blocksPointer = true;
  GameObject* box = makePanel(e, unlock, "newHeroUnlockBox", {0, 0}, {860, 1000}, kBox, 40);
  GameObject* pictures = makeRect(e, box, "HeroPictures", {0, -120}, {400, 400});
  // The order follows the hero list without its first hero, who has no picture here: Flame is hero
  // 1 there and picture 0 here.
  for (const char* sprite : {"HeroFlame", "HeroMariner", "HeroElectrode", "HeroIcer"}) {
    GameObject* picture = makeRect(e, pictures, sprite, {}, {360, 360});
    picture->addComponent<Image>(sprite)->preserveAspect = true;
    // All four pictures lie on the same spot, so they start hidden and only the new hero's should
    // be switched on.
    picture->setActive(false);
  }
  makeText(e, box, "NewHeroTitle", {0, -400}, {800, 100}, "NEW HERO UNLOCKED!", 58, kGold, true);
  actionButton(e, box, "UnlockCheckButton", {0, 200}, {520, 130}, "SEE HERO", kGreen, p.handle,
               &HomeUIManager::onClkOfCheckBtn);
  actionButton(e, box, "UnlockLaterButton", {0, 360}, {520, 110}, "LATER", kGrey, p.handle,
               &HomeUIManager::onClkOfLaterBtn);
  unlock->setActive(false);
  p.home->newHeroUnlockPanel = unlock;

  GameObject* rate = modal(e, canvas, "rateUsPanel", {860, 700}, "ENJOYING TREVALON?");
  box = rate->child(0);
  makeText(e, box, "RateUsMessage", {0, -60}, {760, 160}, "Tell us with a rating!", 44, kWhite);
  actionButton(e, box, "RateUsCloseButton", {360, -280}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnRateUsPanelCloseBtnClicked);
  actionButton(e, box, "RateUsButton", {0, 160}, {520, 130}, "RATE US", kGreen, p.handle,
               &HomeUIManager::onClkOfRateUsLinkBtn);
  p.home->rateUsPanel = rate;

  // A bare text without shade or box, so it is not set to take presses. It lies over the start
  // controls, which are centred 20 lower.
  GameObject* comingSoon = makeRect(e, canvas, "comingSoonAnim", {0, 620}, {900, 200});
  makeText(e, comingSoon, "ComingSoonText", {}, {900, 200}, "NEW LEVELS\nCOMING SOON", 64, kGold, true);
  animate(comingSoon, kPulseAnimation);
  comingSoon->setActive(false);
  p.home->comingSoonAnim = comingSoon;

  GameObject* again = modal(e, canvas, "playAgainPanel", {860, 760}, "EVERY LEVEL WON!");
  box = again->child(0);
  makeText(e, box, "PlayAgainMessage", {0, -60}, {760, 200},
           "Play again from the start?\nYour progress starts over.", 42, kWhite);
  actionButton(e, box, "PlayAgainYesButton", {0, 160}, {520, 130}, "PLAY AGAIN", kGreen, p.handle,
               &HomeUIManager::onClkOfPlayAgainYes);
  actionButton(e, box, "PlayAgainCloseButton", {360, -310}, {100, 100}, "X", kRed, p.handle,
               &HomeUIManager::OnCloseBtnClicked);
  p.home->playAgainPanel = again;
}

void buildServicePanels(Engine& e, GameObject* canvas, HomeParts& p) {
  // Update prompt: child 0 holds the hard element (0), the soft element (1), the title (2), the message (3).
  GameObject* update = makePanel(e, canvas, "appUpdatepanel", {0, 0}, {1080, 1920}, kShade);
  // Also assembled without modal, because the update box needs the hard element as its child 0 and
  // the title only as child 2.
  update->getComponent<Panel>()->blocksPointer = true;
  GameObject* box = makePanel(e, update, "appUpdateBox", {0, 0}, {860, 760}, kBox, 40);
  Handle<HomeUIManager> home = p.handle;
  // One action for both update buttons. The address is read from the manager at the press, not at
  // the build, so a value set later still counts. If the manager or the device service is absent,
  // nothing happens.
  auto openStore = [home] {
    HomeUIManager* h = home.get();
    Device* device = h ? h->engine().services().get<Device>() : nullptr;
    if (device) device->openLink(h->android_rate_URL);
  };
  // The hard and the soft element share one position, so only one of them may be shown at a time.
  // The hard one has no LATER button and offers only the update.
  GameObject* hard = makeRect(e, box, "HardUpdate", {0, 200}, {760, 140});
  makeButton(e, hard, "UpdateNowButton", {}, {520, 130}, "UPDATE NOW", kGreen)->addListener(openStore);
  GameObject* soft = makeRect(e, box, "SoftUpdate", {0, 200}, {760, 140});
  makeButton(e, soft, "UpdateButton", {-190, 0}, {340, 130}, "UPDATE", kGreen)->addListener(openStore);
  actionButton(e, soft, "UpdateLaterButton", {190, 0}, {340, 130}, "LATER", kGrey, p.handle,
               &HomeUIManager::onClickLaterButtonn);
  makeText(e, box, "appUpdateTitle", {0, -280}, {800, 100}, "UPDATE AVAILABLE", 58, kGold, true);
  makeText(e, box, "appUpdateMessage", {0, -40}, {760, 240}, "", 42, kWhite);
  update->setActive(false);
  p.home->appUpdatepanel = update;

  // This notice and the next one have the same place and size, so if both were shown at once they
  // would cover each other.
  p.home->noNetworkObject = toast(e, canvas, "noNetworkObject", "No network connection", 200);
  p.home->adsNotAvailbleText = toast(e, canvas, "adsNotAvailbleText", "No video available right now", 200);
  GameObject* loading = makePanel(e, canvas, "adsLoadingPanel", {0, 0}, {1080, 1920}, kShade);
  // While the loading screen is up it takes every press, so the buttons underneath cannot be
  // pressed a second time.
  loading->getComponent<Panel>()->blocksPointer = true;
  makeText(e, loading, "adsLoadingText", {}, {800, 120}, "LOADING...", 64, kWhite, true);
  loading->setActive(false);
  p.home->adsLoadingPanel = loading;
}

// The test loader: a level number and a button that opens that level's scene.
void buildTestLoader(Engine& e, GameObject* canvas, HomeParts& p) {
  // Sits near the bottom edge, inside the area of the roster page. The roster is built later and
  // blocks presses, so while it is open the loader is out of reach.
  GameObject* field = makePanel(e, canvas, "levelText", {-390, 890}, {220, 70}, {240, 240, 245, 200}, 12);
  auto* input = field->addComponent<InputField>();
  // The field gets two texts of its own on the same spot, one for what is typed and one for the
  // hint.
  input->textComponent = makeText(e, field, "levelTextValue", {}, {200, 64}, "", 34, kInk);
  input->placeholder =
      makeText(e, field, "levelTextHint", {}, {200, 64}, "level #", 30, {110, 110, 130, 255});
  p.home->levelText = input;
  actionButton(e, canvas, "LoadLevelButton", {-190, 890}, {160, 70}, "LOAD", kGrey, p.handle,
               &HomeUIManager::OnBtnClickLoadLevel);
}

void buildHomeScene(Engine& e) {
  // The home manager comes first: its start writes the first-start values before the energy
  // manager's start reads the balance, and its frame runs before the roster carousel's.
  GameObject* managerObject = e.createObject("HomeUIManager");
  HomeParts p{managerObject->addComponent<HomeUIManager>(), {}};
  // Must be set before the first builder runs: listeners copy the handle when they are made, and
  // one copied while empty would never reach the manager.
  p.handle = p.home;
  auto* energy = managerObject->addComponent<energyManageer>();
  energy->maxEnergy = 50;
  energy->increaseNumberEnergy = 1;
  managerObject->addComponent<TimeMaster>();

  GameObject* sounds = e.createObject("SoundManager");
  sounds->addComponent<AudioSource>();
  p.home->SoundManagerObj = sounds;

  buildWorld(e);
  buildHomeEffects(e);

  GameObject* canvas = makeCanvas(e, "HomeCanvas");
  // The builders run from back to front: first the main screen's parts, then the roster page, then
  // the top bar, and after them the panels that lay a shade over everything, with the loading
  // screen last.
  buildMainPanel(e, canvas, p);
  buildLevelStrip(e, canvas, p);
  buildMeter(e, canvas, p);
  buildTestLoader(e, canvas, p);
  buildRoster(e, canvas, p);
  buildTopBar(e, canvas, p);
  buildRewardPanels(e, canvas, p);
  buildSettings(e, canvas, p);
  buildStoryPanels(e, canvas, p);
  buildServicePanels(e, canvas, p);

  // Works only after buildTopBar has filled in topLayoutpanel; there is no null check. The 1 is
  // the energy group's place behind the coin group.
  GameObject* energyGroup = p.home->topLayoutpanel.get()->child(1);
  energy->textEnergy = energyGroup->child(1)->getComponent<Text>();
  energy->textTimer = energyGroup->child(2)->getComponent<Text>();

  // Coins paid on the home screen fly from where they are won to the coin counter of the top bar.
  GameObject* counter = e.createObject("CoinCounterPoint");
  // The centre of the coin group in canvas points: 540 - 290 = 250 across and 960 - 880 = 80 down.
  // It is not read from the group, so moving the group means changing this point too.
  counter->setPosition(worldAt({250, 80}));
  auto* coins = managerObject->addComponent<CoinFlyEffect>();
  coins->counterPoint = counter;
  coins->flySpeed = 14;
  coins->popRadius = 0.6f;
  // A recipe rather than a finished object: each call makes a fresh coin. It uses the engine it is
  // handed and captures nothing from this function.
  coins->coinPrefab = [](Engine& engine) {
    GameObject* coin = spriteObject(engine, "Coin", nullptr, "Coin", 50);
    coin->setLocalScale({1.3f, 1.3f, 1});
    return coin;
  };
}

}  // namespace

// Builds nothing yet: the definition only carries buildHomeScene, to be run when the scene is
// loaded.
SceneDefinition homeScene() {
  return {-1, "HomeScene", buildHomeScene};
}

// Adds shared resources, not scene objects, so it is kept apart from buildHomeScene.
void registerHomeContent(Engine& engine) {
  registerHomeSprites(engine.resources());
  registerMotions(engine.resources());
}

}  // namespace trevalon
