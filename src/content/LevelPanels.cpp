#include "content/LevelPanels.h"

#include <cmath>
#include <memory>
#include <string>

#include "bosses/bossInfoScript.h"
#include "content/UiBuilder.h"
#include "content/WorldBuilder.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "home/CoinFlyEffect.h"
#include "home/ItemDisplayer.h"
#include "level/LevelUp.h"
#include "level/RevivePanel.h"
#include "level/UIScript.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

constexpr Color kShade{0, 0, 0, 160};
constexpr Color kCard{28, 30, 48, 255};  // cards are solid: the field stays behind the shade
constexpr Color kCardEdge{255, 205, 70, 255};
constexpr Color kGold{255, 214, 90, 255};
constexpr Color kGreen{60, 170, 80, 255};
constexpr Color kPurple{140, 70, 200, 255};
constexpr Color kRed{200, 50, 50, 255};

// Where the coin counter sits on the canvas (centre, from the canvas centre, y down).
constexpr Vec2 kCoinCounterAt{380, -650};
constexpr Vec2 kCoinCounterSize{280, 96};

// A button calls its handler on the component only while that component is alive.
template <class T>
void bindClick(Button* button, T* target, void (T::*handler)()) {
  button->addListener([target = Handle<T>(target), handler] {
    if (T* t = target.get()) (t->*handler)();
  });
}

// A slow breathing of the object's scale, `depth` above and below 1, one breath every `period`
// seconds of game time.
std::shared_ptr<const AnimationController> breathing(float depth, float period) {
  auto controller = std::make_shared<AnimationController>();
  controller->state("Breathe", [depth, period](GameObject& o, float t) {
    const float s = 1 + depth * std::sin(t * 360 * kDegToRad / period);
    o.setLocalScale({s, s, 1});
  });
  return controller;
}

// The same on real time, for a card that breathes while the game is slowed and after.
std::shared_ptr<const AnimationController> breathingInRealTime(float depth, float period) {
  auto controller = std::make_shared<AnimationController>();
  controller->state("Breathe", [depth, period](GameObject& o, float) {
    const auto real = static_cast<float>(std::fmod(o.engine().clock().unscaledTime, double(period)));
    const float s = 1 + depth * std::sin(real * 360 * kDegToRad / period);
    o.setLocalScale({s, s, 1});
  });
  return controller;
}

// A card with a gold edge: the edge is the card's object, the face its first child.
GameObject* makeCard(Engine& e, GameObject* parent, std::string name, Vec2 at, Vec2 size, Color face) {
  GameObject* edge = makePanel(e, parent, name, at, size, kCardEdge, 48);
  makePanel(e, edge, name + "Face", {}, size - Vec2{12, 12}, face, 42);
  return edge;
}

// The amount line of an outcome panel: child 0 the number (the coin counter writes it), child 1
// the coin.
void makeCoinLine(Engine& e, GameObject* card, std::string name, Vec2 at) {
  GameObject* line = makePanel(e, card, name, at, {520, 130}, {10, 12, 20, 200}, 60);
  Text* amount = makeText(e, line, name + "Amount", {80, 0}, {320, 110}, "0", 78, kGold, true);
  amount->alignment = TextAlign::Left;
  makeRect(e, line, name + "Coin", {-185, 0}, {96, 96})->addComponent<Image>("Coin")->preserveAspect = true;
}

// A button whose label sits at its child 0 -> child 0, as the triple buttons' advert code finds it,
// with a "x3" mark and an advert mark beside the label.
Button* makeAdvertButton(Engine& e, GameObject* parent, std::string name, Vec2 at, Vec2 size,
                         std::string label, std::string mark, Color color) {
  GameObject* o = makePanel(e, parent, name, at, size, color, size.y * 0.3f);
  auto* button = o->addComponent<Button>();
  GameObject* content = makeRect(e, o, name + "Content", {}, size);
  makeText(e, content, name + "Label", {-30, 0}, {size.x - 200, size.y}, std::move(label), size.y * 0.4f,
           {255, 255, 255, 255}, true);
  if (!mark.empty()) {
    makeText(e, content, name + "Mark", {size.x / 2 - 150, 0}, {90, size.y}, std::move(mark), size.y * 0.4f,
             kGold, true);
  }
  GameObject* advert =
      makePanel(e, content, name + "Advert", {size.x / 2 - 60, 0}, {76, 56}, {250, 250, 250, 255}, 12);
  makeText(e, advert, name + "AdvertText", {}, {76, 56}, "AD", 30, {30, 30, 40, 255}, true);
  return button;
}

void buildStrip(Engine& e, GameObject* canvas) {
  // The pill holds its title and its dots; its child 0 is a sheen over its upper half.
  GameObject* strip = makePanel(e, canvas, "LevelUp", {0, -770}, {1000, 130}, {10, 12, 20, 150}, 60);
  makePanel(e, strip, "StripShine", {0, -30}, {960, 50}, {255, 255, 255, 14}, 25);
  Text* title =
      makeText(e, strip, "LevelText", {-410, 0}, {170, 100}, "LEVEL", 34, {255, 230, 150, 255}, true);
  // The title throbs once the level is lost.
  auto* titleAnimator = title->gameObject()->addComponent<Animator>();
  titleAnimator->setController(breathing(0.12f, 0.8f));
  titleAnimator->setEnabled(false);
  // Six slots 130 apart, the last one clear of the pill's round end.
  GameObject* layout = makeRect(e, strip, "LevelLayout", {45, 0}, {760, 120});
  // Slots by child index: current, previous 1, previous 2, next 1, next 2, next 3.
  const struct {
    const char* name;
    float x;
    Color color;
  } slots[] = {{"currentLevel", 0, {240, 170, 40, 255}},     {"previousLevel1", -130, {90, 160, 90, 255}},
               {"previousLevel2", -260, {90, 160, 90, 255}}, {"nextLevel1", 130, {70, 80, 110, 255}},
               {"nextLevel2", 260, {70, 80, 110, 255}},      {"nextLevel3", 390, {70, 80, 110, 255}}};
  for (const auto& s : slots) {
    GameObject* slot = makePanel(e, layout, s.name, {s.x, 0}, {100, 100}, s.color, 50);
    makeText(e, slot, std::string(s.name) + "Text", {}, {100, 100}, "", 44, kWhite, true);
  }
  layout->child(2)->setActive(false);  // the second previous slot only shows where a scene shows it
  strip->addComponent<LevelUp>();
}

// The level's coins so far, top right; the coin flight lands on it.
ItemDisplayer* buildCoinCounter(Engine& e, GameObject* canvas, LevelPanels& p) {
  GameObject* counter =
      makePanel(e, canvas, "CoinDisplayer", kCoinCounterAt, kCoinCounterSize, {10, 12, 20, 170}, 48);
  makeRect(e, counter, "CoinIcon", {-kCoinCounterSize.x / 2 + 50, 0}, {76, 76})->addComponent<Image>("Coin");
  Text* amount = makeText(e, counter, "CoinText", {40, 0}, {180, 80}, "0", 52, kGold, true);
  amount->alignment = TextAlign::Left;
  auto* display = counter->addComponent<ItemDisplayer>();
  display->_itemDisplay = amount;

  auto* flight = counter->addComponent<CoinFlyEffect>();
  flight->itemDisplayer = display;
  flight->coinPrefab = [](Engine& engine) {
    GameObject* coin = spriteObject(engine, "Coin", nullptr, "Coin", 60);
    coin->getComponent<SpriteRenderer>()->sortingLayer = SortingLayer::kEffects;
    return coin;
  };
  auto* ping = counter->addComponent<AudioSource>();
  ping->setClip(e.resources().find<AudioClip>("Audio/SFX/BonusCoins"));
  ping->setVolume(0.5f);
  flight->collectSound = ping;
  p.coinFlight = flight;
  return display;
}

GameObject* buildRevivePanel(Engine& e, GameObject* canvas, GameObject* defeatPanel, UIScript* ui) {
  // The shade is the panel's own image, switched on with the panel at a death.
  GameObject* panel = makeRect(e, canvas, "RevivePanel", {}, {1080, 1920});
  auto* shade = panel->addComponent<Image>();
  shade->color = kShade;
  shade->setEnabled(false);
  // Child 0: the ring's track, the ring, the countdown, the revive button, then the title and the offer.
  GameObject* content = makeRect(e, panel, "ReviveContent", {0, 40}, {900, 1200});
  makeRect(e, content, "RingTrack", {0, -150}, {460, 460})->addComponent<Image>("Ring")->color = {255, 255,
                                                                                                  255, 50};
  GameObject* ring = makeRect(e, content, "OuterRing", {0, -150}, {460, 460});
  // The countdown empties the ring round its centre: what is left runs clockwise from 12 o'clock.
  auto* arc = ring->addComponent<Image>("Ring");
  arc->color = kGold;
  arc->fillMethod = SpriteCommand::FillMethod::Radial;
  makePanel(e, ring, "TimerBack", {}, {330, 330}, {20, 22, 36, 255}, 165);  // solid: the field stays behind
  Text* timer = makeText(e, content, "TimerText", {0, -150}, {300, 300}, "3", 170, kWhite, true);
  Button* revive = makeAdvertButton(e, content, "ReviveButton", {0, 330}, {640, 160}, "REVIVE", "", kGreen);
  bindClick(revive, ui, &UIScript::onClkOfReviveBtn);
  makeText(e, content, "ReviveTitle", {0, -500}, {900, 130}, "REVIVE?", 100, kWhite, true);
  makeText(e, content, "ReviveOffer", {0, 160}, {900, 80}, "Watch a video to fight on where you fell", 38,
           {220, 220, 235, 255});
  content->setActive(false);

  auto* countdown = panel->addComponent<RevivePanel>();
  countdown->outertRingImage = ring;
  countdown->timerText = timer;
  countdown->defeatPanel = defeatPanel;
  panel->setActive(false);
  return panel;
}

// The boss info panel: child 0 the warning stripe, child 1 the card with its entrance animation
// (off until the panel has been up for a moment), the boss's picture, its words and the continue
// button.
GameObject* buildBossInfoPanel(Engine& e, GameObject* canvas) {
  GameObject* panel = makePanel(e, canvas, "BossInfoPanel", {}, {1080, 1920}, kShade);
  GameObject* stripe = makePanel(e, panel, "BossWarning", {0, -590}, {1080, 150}, kRed);
  makeText(e, stripe, "BossWarningText", {}, {1040, 130}, "WARNING!  BOSS AHEAD", 70, kWhite, true);

  GameObject* card = makeCard(e, panel, "BossInfoCard", {0, 60}, {900, 1040}, kCard);
  // The card breathes once a second of real time, the game slowed or not.
  auto* entrance = card->addComponent<Animator>();
  entrance->setController(breathingInRealTime(0.03f, 1));
  entrance->setEnabled(false);
  GameObject* portrait = makePanel(e, card, "BossPortrait", {0, -240}, {420, 420}, {120, 30, 40, 255}, 210);
  auto* glow = makeRect(e, portrait, "BossPortraitGlow", {}, {420, 420})->addComponent<Image>("Glow");
  glow->color = {255, 90, 60, 200};
  auto* picture =
      makeRect(e, portrait, "BossPortraitPicture", {}, {320, 320})->addComponent<Image>("SpikyEnemy");
  picture->preserveAspect = true;
  makeText(e, card, "BossInfoTitle", {0, 50}, {860, 110}, "THE BOSS IS HERE", 76, kGold, true);
  makeText(e, card, "BossInfoText", {0, 150}, {820, 70}, "Dodge its attacks and its army,", 40, kWhite);
  makeText(e, card, "BossInfoText2", {0, 210}, {820, 70}, "then cut it down with your knives.", 40, kWhite);
  Button* go = makeButton(e, card, "BossContinueButton", {0, 380}, {560, 150}, "CONTINUE", kGreen);
  bindClick(go, panel->addComponent<bossInfoScript>(), &bossInfoScript::onClkOfContinueBtn);
  panel->setActive(false);
  return panel;
}

// An outcome panel: child 0 the shade (with the card's gold edge), child 1 the card: its title, the
// coin line at child 1, then the collect and triple buttons in the order that puts the triple one at
// `tripleAt`, then the offer.
struct OutcomeLook {
  const char* name;
  const char* title;
  Color titleColor;
  const char* collectName;
  const char* tripleName;
  int tripleAt;  // child index of the triple button on the card: 2 or 3
};

GameObject* buildOutcomePanel(Engine& e, GameObject* canvas, const OutcomeLook& look, Button*& collect,
                              Button*& triple) {
  const std::string name = look.name;
  constexpr Vec2 kCardAt{0, 40}, kCardSize{920, 1000};
  GameObject* panel = makeRect(e, canvas, name, {}, {1080, 1920});
  GameObject* shade = makePanel(e, panel, name + "Shade", {}, {1080, 1920}, kShade);
  makePanel(e, shade, name + "CardEdge", kCardAt, kCardSize + Vec2{12, 12}, kCardEdge, 48);
  GameObject* card = makePanel(e, panel, name + "Card", kCardAt, kCardSize, kCard, 42);
  makeText(e, card, name + "Title", {0, -360}, {880, 150}, look.title, 110, look.titleColor, true);
  makeCoinLine(e, card, name + "Coins", {0, -150});
  auto addTriple = [&] {
    triple = makeAdvertButton(e, card, look.tripleName, {0, 80}, {680, 160}, "COLLECT", "x3", kPurple);
  };
  auto addCollect = [&] {
    collect = makeButton(e, card, look.collectName, {0, 300}, {520, 140}, "COLLECT", kGreen);
  };
  if (look.tripleAt == 2) {
    addTriple();
    addCollect();
  } else {
    addCollect();
    addTriple();
  }
  makeText(e, card, name + "Offer", {0, -40}, {880, 60}, "Watch a video to triple your coins", 36,
           {220, 220, 235, 255});
  panel->setActive(false);
  return panel;
}

// A notice over everything, hidden until whoever shows it.
GameObject* buildNotice(Engine& e, GameObject* canvas, std::string name, std::string words) {
  GameObject* notice = makePanel(e, canvas, name, {0, 770}, {940, 130}, {20, 20, 28, 235}, 40);
  makeText(e, notice, name + "Text", {}, {900, 110}, std::move(words), 46, kWhite, true);
  notice->setActive(false);
  return notice;
}

}  // namespace

LevelPanels buildLevelScreen(Engine& e) {
  LevelPanels p;
  GameObject* canvas = makeCanvas(e, "LevelCanvas");
  // The panels' script: on an object of its own that stays up the whole level, since its delayed
  // calls stop with its object.
  auto* ui = e.createObject("LevelUI")->addComponent<UIScript>();

  GameObject* bar = makeRect(e, canvas, "Monster Slider", {0, -880}, {900, 36});
  p.progressBar = bar->addComponent<Slider>();
  p.progressBar->interactable = false;
  buildStrip(e, canvas);
  ItemDisplayer* coins = buildCoinCounter(e, canvas, p);
  bindClick(makeButton(e, canvas, "BackButton", {-400, -650}, {200, 90}, "BACK", {70, 80, 110, 255}), ui,
            &UIScript::OnBackButtonClick);

  p.monsterComing = makePanel(e, canvas, "MonsterComing", {0, -420}, {960, 180}, {180, 30, 30, 230}, 30);
  makeText(e, p.monsterComing, "MonsterComingText", {}, {940, 160}, "MONSTERS ARE COMING!", 64, kWhite, true);
  p.monsterComing->setActive(false);
  p.victoryImage = makePanel(e, canvas, "victoryImage", {0, -420}, {900, 200}, {40, 150, 70, 230}, 30);
  makeText(e, p.victoryImage, "victoryText", {}, {880, 180}, "VICTORY!", 90, kWhite, true);
  p.victoryImage->setActive(false);

  // Named as the boss info panel looks for it.
  p.continuePanel = makePanel(e, canvas, "ContinuePanel", {0, 0}, {1080, 1920}, {0, 0, 0, 110});
  makeText(e, p.continuePanel, "continueText", {0, 300}, {1000, 140}, "Touch to continue", 72, kWhite, true);
  p.continuePanel->setActive(false);

  Button* collect = nullptr;
  Button* triple = nullptr;
  p.victoryPanel = buildOutcomePanel(
      e, canvas, {"VictoryPanel", "VICTORY!", kGold, "VictoryCollectButton", "VictoryTripleButton", 3},
      collect, triple);
  bindClick(collect, ui, &UIScript::onLevelComopleteCollectButton);
  bindClick(triple, ui, &UIScript::GetRewordAdsOnVictory);
  p.defeatPanel = buildOutcomePanel(
      e, canvas,
      {"DefectPanel", "DEFEAT", {255, 110, 100, 255}, "DefeatCollectButton", "DefeatTripleButton", 2},
      collect, triple);
  bindClick(collect, ui, &UIScript::onLevelCollectButton);
  bindClick(triple, ui, &UIScript::GetRewordAdsOnDefect);
  // The defeat jingle plays as the card comes up; the panel mutes it when sound effects are off.
  auto* jingle = p.defeatPanel->child(1)->addComponent<AudioSource>();
  jingle->setClip(e.resources().find<AudioClip>("Audio/SFX/Defeat"));
  jingle->setVolume(0.4f);
  jingle->setPlayOnEnable(true);
  coins->victoryPanel = p.victoryPanel;
  coins->defectpanel = p.defeatPanel;

  p.revivePanel = buildRevivePanel(e, canvas, p.defeatPanel, ui);
  p.bossInfoPanel = buildBossInfoPanel(e, canvas);

  ui->noNetworkObj = buildNotice(e, canvas, "NoNetworkNotice", "No internet connection");
  ui->adsNotAvailbleText = buildNotice(e, canvas, "NoAdvertNotice", "No video available right now");
  return p;
}

void placeCoinLanding(Engine& e, const LevelPanels& panels, GameObject* camera) {
  const auto* view = camera->getComponent<Camera>();
  const float unitsPerPixel = 2 * (view ? view->orthographicSize : 5) / InputState::kCanvasHeight;
  // The counter's coin, from the screen's centre, in world units (the canvas's y runs down).
  const Vec2 coinAt = kCoinCounterAt + Vec2{-kCoinCounterSize.x / 2 + 50, 0};
  GameObject* landing = e.createObject("CoinLanding", camera);
  landing->setLocalPosition({coinAt.x * unitsPerPixel, -coinAt.y * unitsPerPixel, 0});
  if (panels.coinFlight) panels.coinFlight->counterPoint = landing;
}

std::shared_ptr<const AnimationController> revivalBlink() {
  constexpr float kBlinks = 1.8f;  // seconds of blinking, within the revive's 2 s
  auto controller = std::make_shared<AnimationController>();
  controller->state("Blink", [](GameObject& o, float t) {
    auto* sprite = o.getComponent<SpriteRenderer>();
    if (!sprite) return;
    const bool dim = t < kBlinks && std::fmod(t, 0.2f) < 0.1f;
    sprite->color.a = dim ? 90 : 255;
  });
  return controller;
}

void registerLevelPanelTemplates(Resources& resources) {
  // Made for the 100x scale the revive gives it: the effect's scale scales its particles' speed and size.
  ParticleSettings revived;
  revived.burst = 36;
  revived.rate = 18;
  revived.duration = 1.2f;
  revived.speedMin = 0.008f;
  revived.speedMax = 0.022f;
  revived.sizeMin = 0.0012f;
  revived.sizeMax = 0.0026f;
  revived.endSize = 0.3f;
  revived.colorMin = {120, 255, 140, 255};
  revived.colorMax = {230, 255, 240, 255};
  addParticleTemplate(resources, "RevivedPlayerEffect", revived);
}

}  // namespace trevalon
