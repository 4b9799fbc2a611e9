#include "content/LevelScene.h"

#include <string>

#include "content/BossCards.h"
#include "content/BossParticles.h"
#include "content/GoledLevel.h"
#include "content/KnifePickups.h"
#include "content/LevelPanels.h"
#include "content/LevelWaves.h"
#include "content/MeltorLevel.h"
#include "content/VolcaLevel.h"
#include "content/WorldBuilder.h"
#include "effects/SoundManagerOnLevel.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Particles.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TrailRenderer.h"
#include "home/CharacterSelection.h"
#include "level/HitEnemy.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "level/ReviveGrace.h"
#include "level/ShowFinalGate.h"
#include "level/StartPlayerOnLevel.h"
#include "level/getClosestEnemy.h"
#include "level/player.h"

namespace trevalon {

namespace {

using namespace content;

// The sprite each hero object shows, by hero index.
constexpr const char* kHeroSprites[] = {"HeroNinja", "HeroFlame", "HeroMariner", "HeroElectrode", "HeroIcer"};
// Each hero's trail and power-ring colour.
constexpr Color kHeroColors[] = {
    {220, 40, 50, 255}, {250, 140, 30, 255}, {40, 190, 200, 255}, {240, 210, 50, 255}, {170, 225, 255, 255}};

constexpr float kHeroBodyRadius = 0.38f;
constexpr float kContactAreaMargin = 0.02f;

// A knife points away from the hero once its ring has laid it out: the blade is drawn turned by the
// opposite of the ring's layout offset.
Template knifeTemplate(const char* sprite, float bladeTurn) {
  return [sprite, bladeTurn](Engine& e) {
    GameObject* knife = e.createObject("Knife");
    knife->setTag("Knife");
    GameObject* glow = spriteObject(e, "Glow", knife, "KnifeGlow", 19);
    glow->setLocalRotation(bladeTurn);
    glow->setActive(false);  // a knife glows only while it is new
    GameObject* blade = spriteObject(e, "Blade", knife, sprite, 20);
    blade->setLocalRotation(bladeTurn);
    // A held body of its own rather than a plain collider: the child knives it collects lie still
    // on static bodies, and Box2D only reports contacts where one body is dynamic.
    auto* body = knife->addComponent<RigidBody2D>();
    body->setGravityScale(0);
    body->setConstraints(BodyConstraints::FreezeAll);
    auto* area = knife->addComponent<CircleCollider2D>();
    area->setRadius(0.16f);
    area->setIsTrigger(true);
    auto* hits = knife->addComponent<HitEnemy>();
    const Resources& r = e.resources();
    auto effect = [&r](const char* path) {
      const Template* t = r.findTemplate(path);
      return t ? *t : Template{};
    };
    hits->blueEnamyEffect = effect("Effects/HitBlue");
    hits->yellowEnamyEffect = effect("Effects/HitYellow");
    hits->greenEnamyEffect = effect("Effects/HitGreen");
    hits->enamyDeadEffect = effect("Effects/EnemyDead");
    for (int band = 0; band < 4; ++band) {
      hits->maskEnemy.push_back("MaskEnemy" + std::to_string(band));
      hits->pakyaEnemy.push_back("Pakya" + std::to_string(band));
    }
    giveKnifePickups(*hits, r);
    return knife;
  };
}

void buildHero(Engine& e, GameObject* list, const LevelRow& row, size_t index, const LevelPanels& panels,
               const std::vector<Handle<GameObject>>& entry, const std::vector<Handle<GameObject>>& gate) {
  GameObject* hero = e.createObject(kHeroObjectNames[index], list);
  hero->setTag("Player");
  hero->setPosition(row.points.empty() ? Vec2{0, -3} : row.points.front());

  // Children by index: power ring, the two rings, the level-kind extra, the revive glow, the arrival look.
  GameObject* powerRing = spriteObject(e, "PowerRing", hero, "Ring", 8, kHeroColors[index]);
  powerRing->setLocalScale({1.6f, 1.6f, 1});
  GameObject* outer = e.createObject("Knifes", hero);
  GameObject* inner = e.createObject("InnerKnifeGroup", hero);
  GameObject* extra = spriteObject(e, "LevelKind", hero, "Ring", 7, {255, 255, 255, 160});
  extra->setLocalScale({1.25f, 1.25f, 1});
  GameObject* revive = spriteObject(e, "ReviveEffect", hero, "Glow", 6, {120, 255, 140, 200});
  revive->setLocalScale({2.2f, 2.2f, 1});
  GameObject* arriving = spriteObject(e, "Arriving", hero, "Glow", 6, {180, 220, 255, 170});
  arriving->setLocalScale({1.6f, 1.6f, 1});
  for (GameObject* c : {powerRing, outer, inner, extra, revive}) c->setActive(false);

  // The area that sets aside the enemies and bosses at the hero, under the outer ring so that it
  // comes and goes with the knives: a hair wider than the hero's body, so that what it lets go of is
  // out of the hero's reach, and no wider, so that it takes nothing from the knives' band (see
  // docs/hits-and-coins.md).
  GameObject* contactArea = e.createObject("ContactArea", outer);
  auto* reach = contactArea->addComponent<CircleCollider2D>();
  reach->setRadius(kHeroBodyRadius + kContactAreaMargin);
  reach->setIsTrigger(true);
  contactArea->addComponent<getClosestEnemy>();

  const HeroRings& rings = row.rings[index];
  auto* outerRing = outer->addComponent<Knifes>();
  outerRing->knifePrefab = knifeTemplate("Knife", 135);
  outerRing->numberOfKnife = rings.outer.numberOfKnife;
  outerRing->radius = rings.outer.radius;
  outerRing->rotateSpeed = rings.outer.rotateSpeed;
  outerRing->victoryPanel = panels.victoryPanel;
  auto* innerRing = inner->addComponent<InnerKnifeGroup>();
  innerRing->knifePrefab = knifeTemplate("InnerKnife", 90);
  innerRing->numberOfKnife = rings.inner.numberOfKnife;
  innerRing->radius = rings.inner.radius;
  innerRing->rotateSpeed = rings.inner.rotateSpeed;

  // Moving bodies are dynamic with no gravity: contacts are only reported where one body is dynamic.
  auto* body = hero->addComponent<RigidBody2D>();
  body->setGravityScale(0);
  // The power ball it picks up is solid: the touch must not set the hero (and its rings) spinning.
  body->setConstraints(BodyConstraints::FreezeRotation);
  hero->addComponent<CircleCollider2D>()->setRadius(kHeroBodyRadius);
  hero->addComponent<SpriteRenderer>(kHeroSprites[index])->sortingOrder = 10;
  auto* trail = hero->addComponent<TrailRenderer>();
  trail->startColor = {kHeroColors[index].r, kHeroColors[index].g, kHeroColors[index].b, 150};
  trail->width = 0.35f;
  trail->sortingOrder = 5;

  hero->addComponent<ReviveGrace>();
  // Switched on while a revive brings the hero back.
  auto* comeback = hero->addComponent<Animator>();
  comeback->setController(revivalBlink());
  comeback->setEnabled(false);

  auto* hero_ = hero->addComponent<player>();
  hero_->continuePanel = panels.continuePanel;
  hero_->revivePanel = panels.revivePanel;
  hero_->bossInfoPanel = panels.bossInfoPanel;
  hero_->sortinglayer = 30;
  auto* walk = hero->addComponent<StartPlayerOnLevel>();
  walk->points = entry;
  walk->points1 = gate;
  walk->speed = row.walkSpeed;
}

void buildLevel(Engine& e, const LevelRow& row) {
  const LevelPanels panels = buildLevelScreen(e);
  if (const auto card = bossCardFor(row); card && panels.bossInfoPanel)
    introduceBoss(*panels.bossInfoPanel, *card);

  GameObject* cameraPath = pathObject(e, "CameraPath", row.cameraPath);
  GameObject* camera = e.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->setPosition(row.cameraPath.front());
  camera->addComponent<Camera>()->backgroundColor = {24, 34, 40, 255};
  auto* music = camera->addComponent<AudioSource>();
  music->setClip(e.resources().find<AudioClip>("Audio/Music/Level"));
  music->setLoop(true);
  music->setPlayOnEnable(true);
  auto* gate = camera->addComponent<ShowFinalGate>();
  gate->speed = row.cameraSpeed;
  gate->pathParent = cameraPath;
  gate->slider = panels.progressBar;
  gate->value = row.barSpeed;
  gate->MonsterComing = panels.monsterComing;
  placeCoinLanding(e, panels, camera);

  GameObject* sounds = e.createObject("SoundManager");
  sounds->addComponent<AudioSource>();
  sounds->addComponent<SoundManagerOnLevel>();

  // Centred where the camera's walk begins, so it fills the view wherever the level is played.
  GameObject* background = spriteObject(e, "Background", nullptr, "LevelBackground", 0);
  background->getComponent<SpriteRenderer>()->sortingLayer = SortingLayer::kBackground;
  background->setPosition(row.cameraPath.front());
  GameObject* finalGate = spriteObject(e, "FinalGate", nullptr, "FinalGate", 2);
  finalGate->setTag("FinalGate");
  const Vec2 gateAt = row.points1.empty() ? Vec2{0, 3.4f} : row.points1.front() + Vec2{0, 0.2f};
  finalGate->setPosition(gateAt);
  GameObject* gatePosition = e.createObject("GatePosition");
  gatePosition->setTag("GatePosition");
  gatePosition->setPosition(gateAt);
  GameObject* gateLight = spriteObject(e, "finalgateLight", nullptr, "Glow", 3, {255, 240, 160, 220});
  gateLight->setPosition(gateAt);
  gateLight->setLocalScale({3, 1.6f, 1});
  gateLight->setActive(false);
  buildLevelWaves(e, row, {panels.victoryImage, gateLight});
  buildMeltorFight(e, row, {{panels.victoryImage, gateLight}, camera, panels.progressBar->gameObject()});
  buildGoledFight(e, row, {{panels.victoryImage, gateLight}, camera});
  buildVolcaFight(e, row, {panels.victoryImage, gateLight});

  GameObject* entryPath = pathObject(e, "PlayerPath", row.points);
  GameObject* gatePath = pathObject(e, "GatePath", row.points1);
  GameObject* list = e.createObject("SelectionPlayerList");
  list->addComponent<CharacterSelection>();
  for (size_t i = 0; i < kHeroObjectNames.size(); ++i) {
    buildHero(e, list, row, i, panels, childHandles(entryPath), childHandles(gatePath));
  }
}

}  // namespace

SceneDefinition levelScene(const LevelRow& row) {
  return {row.level, "Level" + std::to_string(row.level), [row](Engine& e) { buildLevel(e, row); }};
}

void registerLevelTemplates(Resources& resources) {
  // Knife hits by health band, an enemy's death, the gate breaking.
  const struct {
    const char* path;
    Color from, to;
    int burst;
  } bursts[] = {{"Effects/HitBlue", {80, 150, 255, 255}, {200, 230, 255, 255}, 10},
                {"Effects/HitYellow", {255, 210, 40, 255}, {255, 250, 200, 255}, 10},
                {"Effects/HitGreen", {90, 220, 90, 255}, {210, 255, 200, 255}, 10},
                {"Effects/EnemyDead", {255, 120, 60, 255}, {255, 240, 200, 255}, 28},
                {"Effects/GateBreak", {150, 120, 90, 255}, {230, 220, 200, 255}, 60}};
  for (const auto& b : bursts) {
    ParticleSettings s;
    s.burst = b.burst;
    s.colorMin = b.from;
    s.colorMax = b.to;
    s.speedMin = 1;
    s.speedMax = 3.5f;
    addParticleTemplate(resources, b.path, s);
  }
  // The heroes' death bursts.
  ParticleSettings ninja;
  ninja.burst = 40;
  ninja.speedMin = 1.5f;
  ninja.speedMax = 4;
  ninja.colorMin = {60, 70, 130, 255};
  ninja.colorMax = {230, 50, 60, 255};
  addParticleTemplate(resources, "NinjaDead", ninja);
  ParticleSettings mariner = ninja;
  mariner.colorMin = {40, 180, 200, 255};
  mariner.colorMax = {250, 220, 90, 255};
  addParticleTemplate(resources, "MarinerDead", mariner);

  registerKnifePickupTemplates(resources);
  registerBossParticles(resources);
}

}  // namespace trevalon
