#include "content/LevelScene.h"

#include <string>

#include "content/UiBuilder.h"
#include "effects/SoundManagerOnLevel.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Particles.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/TrailRenderer.h"
#include "engine/ui/Slider.h"
#include "home/CharacterSelection.h"
#include "level/HitEnemy.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "level/LevelUp.h"
#include "level/ShowFinalGate.h"
#include "level/StartPlayerOnLevel.h"
#include "level/player.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/Enamy.h"
#include "waves/NewEnamy.h"
#include "waves/enemyMovement.h"

namespace trevalon {

namespace {

using namespace content;
using namespace ui;

constexpr Color kWhite{255, 255, 255, 255};

// The sprite each hero object shows, by hero index.
constexpr const char* kHeroSprites[] = {"HeroNinja", "HeroFlame", "HeroMariner", "HeroElectrode", "HeroIcer"};
// Each hero's trail and power-ring colour.
constexpr Color kHeroColors[] = {
    {220, 40, 50, 255}, {250, 140, 30, 255}, {40, 190, 200, 255}, {240, 210, 50, 255}, {170, 225, 255, 255}};

GameObject* spriteObject(Engine& e, std::string name, GameObject* parent, std::string picture, int order,
                         Color tint = kWhite) {
  GameObject* o = e.createObject(std::move(name), parent);
  auto* r = o->addComponent<SpriteRenderer>(std::move(picture));
  r->sortingOrder = order;
  r->color = tint;
  return o;
}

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
    return knife;
  };
}

// A hero chaser: a trigger body on the enemies' layer, its health written on its first child.
GameObject* followEnemy(Engine& e) {
  GameObject* enemy = e.createObject("Enemy");
  enemy->setTag("Enamy");
  enemy->setLayer(9);
  GameObject* health = e.createObject("Health", enemy);
  auto* text = health->addComponent<TextMesh>();
  text->sortingOrder = 40;
  auto* body = enemy->addComponent<RigidBody2D>();
  body->setGravityScale(0);
  auto* area = enemy->addComponent<CircleCollider2D>();
  area->setRadius(0.35f);
  area->setIsTrigger(true);
  enemy->addComponent<SpriteRenderer>("MaskEnemy")->sortingOrder = 12;
  enemy->addComponent<Enamy>()->moveSpeed = 1.2f;
  return enemy;
}

GameObject* pathObject(Engine& e, std::string name, const std::vector<Vec2>& points);

// A random mover: wanders between its spawner's waypoints.
GameObject* randomEnemy(Engine& e) {
  GameObject* enemy = e.createObject("RandomEnemy");
  enemy->setTag("RandomMoveEnemy");
  enemy->setLayer(9);
  e.createObject("Health", enemy)->addComponent<TextMesh>()->sortingOrder = 40;
  enemy->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* area = enemy->addComponent<CircleCollider2D>();
  area->setRadius(0.35f);
  area->setIsTrigger(true);
  enemy->addComponent<SpriteRenderer>("RandomMoveEnemy")->sortingOrder = 12;
  enemy->addComponent<enemyMovement>();
  return enemy;
}

void buildRandomWave(Engine& e, const RandomWave& wave) {
  GameObject* point = e.createObject("RandomSpawnPoint");
  point->setPosition(wave.spawnPoint);
  auto* spawner = point->addComponent<CretaeRandomMoveEnemy>();
  spawner->enemyPrefeb = randomEnemy;
  spawner->randomHardness = wave.randomHardness;
  spawner->wayPoints = pathObject(e, "RandomWayPoints", wave.wayPoints);
}

void buildFollowWave(Engine& e, const FollowWave& wave, GameObject* victoryImage, GameObject* gateLight) {
  GameObject* point = e.createObject("EnemySpawnPoint");
  point->setPosition(wave.spawnPoint);
  auto* spawner = point->addComponent<NewEnamy>();
  spawner->Enamy = followEnemy;
  spawner->timeCounter = wave.timeCounter;
  spawner->randomHardness = wave.randomHardness;
  spawner->enemyImage = {"MaskEnemy", "Pakya"};
  for (const char* picture : {"MaskEnemy", "Pakya"})
    for (int band = 0; band < 4; ++band) spawner->enemyColorImage.push_back(picture + std::to_string(band));
  spawner->victoryImage = victoryImage;
  spawner->finalgateLight = gateLight;
  if (const Template* t = e.resources().findTemplate("Effects/GateBreak")) spawner->gateDestroyEffect = *t;
}

// The point objects of a path, as children of one parent object.
GameObject* pathObject(Engine& e, std::string name, const std::vector<Vec2>& points) {
  GameObject* parent = e.createObject(std::move(name));
  for (size_t i = 0; i < points.size(); ++i) {
    e.createObject("Point" + std::to_string(i), parent)->setPosition(points[i]);
  }
  return parent;
}

std::vector<Handle<GameObject>> childHandles(GameObject* parent) {
  std::vector<Handle<GameObject>> handles;
  for (GameObject* c : parent->children()) handles.emplace_back(c);
  return handles;
}

struct LevelPanels {
  GameObject* continuePanel = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* bossInfoPanel = nullptr;
  GameObject* victoryPanel = nullptr;
  GameObject* defeatPanel = nullptr;
  GameObject* monsterComing = nullptr;
  GameObject* victoryImage = nullptr;
  Slider* progressBar = nullptr;
};

// A hidden stand-in that the outcome, revive and boss parts fill in.
GameObject* standInPanel(Engine& e, GameObject* canvas, std::string name, std::string title, Color color) {
  GameObject* panel = makePanel(e, canvas, name, {0, 0}, {900, 700}, color, 40);
  makeText(e, panel, name + "Title", {0, -250}, {860, 120}, std::move(title), 72, kWhite, true);
  panel->setActive(false);
  return panel;
}

void buildStrip(Engine& e, GameObject* canvas) {
  GameObject* strip = makeRect(e, canvas, "LevelUp", {0, -770}, {1000, 130});
  makePanel(e, strip, "StripBack", {0, 0}, {1000, 130}, {10, 12, 20, 150}, 60);
  makeText(e, strip, "LevelText", {-420, 0}, {150, 100}, "LEVEL", 34, {255, 230, 150, 255}, true);
  GameObject* layout = makeRect(e, strip, "LevelLayout", {40, 0}, {840, 120});
  // Slots by child index: current, previous 1, previous 2, next 1, next 2, next 3.
  const struct {
    const char* name;
    float x;
    Color color;
  } slots[] = {{"currentLevel", 0, {240, 170, 40, 255}},     {"previousLevel1", -140, {90, 160, 90, 255}},
               {"previousLevel2", -280, {90, 160, 90, 255}}, {"nextLevel1", 140, {70, 80, 110, 255}},
               {"nextLevel2", 280, {70, 80, 110, 255}},      {"nextLevel3", 420, {70, 80, 110, 255}}};
  for (const auto& s : slots) {
    GameObject* slot = makePanel(e, layout, s.name, {s.x, 0}, {100, 100}, s.color, 50);
    makeText(e, slot, std::string(s.name) + "Text", {}, {100, 100}, "", 44, kWhite, true);
  }
  layout->child(2)->setActive(false);  // the second previous slot only shows where a scene shows it
  strip->addComponent<LevelUp>();
}

LevelPanels buildScreen(Engine& e) {
  LevelPanels p;
  GameObject* canvas = makeCanvas(e, "LevelCanvas");
  GameObject* bar = makeRect(e, canvas, "ProgressBar", {0, -880}, {900, 36});
  p.progressBar = bar->addComponent<Slider>();
  p.progressBar->interactable = false;
  buildStrip(e, canvas);

  p.monsterComing = makePanel(e, canvas, "MonsterComing", {0, -420}, {960, 180}, {180, 30, 30, 230}, 30);
  makeText(e, p.monsterComing, "MonsterComingText", {}, {940, 160}, "MONSTERS ARE COMING!", 64, kWhite, true);
  p.monsterComing->setActive(false);
  p.victoryImage = makePanel(e, canvas, "victoryImage", {0, -420}, {900, 200}, {40, 150, 70, 230}, 30);
  makeText(e, p.victoryImage, "victoryText", {}, {880, 180}, "VICTORY!", 90, kWhite, true);
  p.victoryImage->setActive(false);

  p.continuePanel = makePanel(e, canvas, "continuePanel", {0, 0}, {1080, 1920}, {0, 0, 0, 110});
  makeText(e, p.continuePanel, "continueText", {0, 300}, {1000, 140}, "Touch to continue", 72, kWhite, true);
  p.continuePanel->setActive(false);

  p.revivePanel = standInPanel(e, canvas, "RevivePanel", "Revive?", {40, 60, 90, 240});
  p.revivePanel->addComponent<Image>()->setEnabled(false);  // the panel's own picture, enabled on a death
  p.revivePanel->child(0)->setActive(false);
  p.bossInfoPanel = standInPanel(e, canvas, "BossInfoPanel", "Boss", {80, 30, 30, 240});
  p.victoryPanel = standInPanel(e, canvas, "VictoryPanel", "Victory!", {40, 110, 60, 240});
  p.defeatPanel = standInPanel(e, canvas, "DefectPanel", "Defeat", {110, 40, 40, 240});
  return p;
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
  hero->addComponent<CircleCollider2D>()->setRadius(0.38f);
  hero->addComponent<SpriteRenderer>(kHeroSprites[index])->sortingOrder = 10;
  auto* trail = hero->addComponent<TrailRenderer>();
  trail->startColor = {kHeroColors[index].r, kHeroColors[index].g, kHeroColors[index].b, 150};
  trail->width = 0.35f;
  trail->sortingOrder = 5;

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
  const LevelPanels panels = buildScreen(e);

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

  GameObject* sounds = e.createObject("SoundManager");
  sounds->addComponent<AudioSource>();
  sounds->addComponent<SoundManagerOnLevel>();

  spriteObject(e, "Background", nullptr, "LevelBackground", 0)->getComponent<SpriteRenderer>()->sortingLayer =
      SortingLayer::kBackground;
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
  if (row.followWave) buildFollowWave(e, *row.followWave, panels.victoryImage, gateLight);
  if (row.randomWave) buildRandomWave(e, *row.randomWave);

  GameObject* entryPath = pathObject(e, "PlayerPath", row.points);
  GameObject* gatePath = pathObject(e, "GatePath", row.points1);
  GameObject* list = e.createObject("PlayerSelection");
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
}

}  // namespace trevalon
