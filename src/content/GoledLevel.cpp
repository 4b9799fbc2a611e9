#include "content/GoledLevel.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "bosses/GoledBossScript.h"
#include "bosses/GoledMovement.h"
#include "content/EnemyTemplates.h"
#include "content/GoledLooks.h"
#include "content/HealthNumber.h"
#include "content/WorldBuilder.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "home/HomeUIManager.h"
#include "waves/GoledArmySpawn.h"
#include "waves/PathWalk.h"

namespace trevalon {

namespace {

using namespace content;

constexpr int kBossLayer = 10;  // the army's layer (9) passes through it
// Drawing order: the boss 14, its fists 16, the soldiers 17, the warning marks 18 over everything.
constexpr int kSoldierOrder = 17;
constexpr int kWarningOrder = 18;

// What the autoplay player and anyone reading the scene know a tell by: something about to hurt.
constexpr const char* kTellTag = "Warning";

// The markers of the two fixed patterns, around the controller's point.
const std::vector<Vec2> kDiamond = {{0, 1.7f}, {1.7f, 0}, {0, -1.7f}, {-1.7f, 0}};
const std::vector<Vec2> kSquare = {{-1.25f, 1.25f}, {1.25f, 1.25f}, {1.25f, -1.25f}, {-1.25f, -1.25f}};
// The random pattern: this many markers, drawn afresh each time inside this box, apart.
constexpr int kRandomMarkers = 5;
constexpr Vec2 kRandomHalfBox{2.1f, 2.4f};
constexpr float kRandomSpacing = 1.1f;

GameObject* animated(GameObject* o, std::string_view motion) {
  auto* animator = o->addComponent<Animator>();
  animator->loadController(motion);
  animator->setEnabled(false);  // the fight switches it on
  return o;
}

GameObject* deadlyCircle(GameObject* o, const char* tag, float radius) {
  o->setTag(tag);
  o->setLayer(kBossLayer);
  auto* area = o->addComponent<CircleCollider2D>();
  area->setRadius(radius);
  area->setIsTrigger(true);
  return o;
}

// Children by index as the fight reads them: 0 the health, 3 and 4 the crack anchors (each with the
// target its fist lands on), 5 the hands part with the two fists.
GameObject* buildBoss(Engine& e, const GoledBossWave& wave) {
  GameObject* boss = deadlyCircle(e.createObject("GoledBoss"), "GoledBoss", 1.0f);
  boss->setPosition(wave.bossPoint);
  // Dynamic without gravity: contacts are only reported where one body is dynamic.
  boss->addComponent<RigidBody2D>()->setGravityScale(0);
  boss->addComponent<SpriteRenderer>(std::string(goled::kBossSprite))->sortingOrder = 14;
  animated(boss, goled::kBossSlam);
  boss->addComponent<GoledMovement>()->moveSpeed = wave.moveSpeed;

  addHealthNumber(e, boss, spriteTop(e, goled::kBossSprite))
      ->setText(HomeUIManager::FormatNumber(wave.bossHardness));
  spriteObject(e, "Core", boss, std::string(goled::kCoreSprite), 15)->setLocalPosition({0, 0.5f, 0});
  GameObject* shadow = spriteObject(e, "Shadow", boss, "Circle", 11, {0, 0, 0, 70});
  shadow->setLocalScale({2.3f, 1.6f, 1});
  shadow->setLocalPosition({0, -0.2f, 0});
  for (const auto& [name, side] : {std::pair{"LeftCrackPos", -1.0f}, std::pair{"RightCrackPos", 1.0f}}) {
    GameObject* anchor = e.createObject(name, boss);
    anchor->setLocalPosition({side * goled::kFistX, goled::kFistY, 0});
    GameObject* target = spriteObject(e, "SlamTarget", anchor, std::string(goled::kSlamTargetSprite), 5);
    target->setTag(kTellTag);
    target->setActive(false);
  }

  GameObject* hands = e.createObject("Hands", boss);
  hands->addComponent<RigidBody2D>()->setGravityScale(0);
  animated(hands, goled::kHandsSlam);
  for (const auto& [name, side] : {std::pair{"LeftHand", -1.0f}, std::pair{"RightHand", 1.0f}}) {
    GameObject* fist = deadlyCircle(e.createObject(name, hands), "GoledHands", 0.4f);
    fist->setLocalPosition({side * goled::kFistX, goled::kFistY, 0});
    auto* sprite = fist->addComponent<SpriteRenderer>(std::string(goled::kHandSprite));
    sprite->sortingOrder = 16;
    sprite->flipX = side > 0;
  }
  return boss;
}

// The Goled enemy at the row's pace, drawn over the boss and its fists so that none hides under them.
Template pacedSoldier(Template base, float speed) {
  return [base = std::move(base), speed](Engine& e) {
    GameObject* soldier = base(e);
    if (!soldier) return soldier;
    if (auto* walk = soldier->getComponent<PathWalk>()) walk->speed = speed;
    if (auto* sprite = soldier->getComponent<SpriteRenderer>()) sprite->sortingOrder = kSoldierOrder;
    return soldier;
  };
}

std::vector<Vec2> scatteredMarkers(Random& random) {
  std::vector<Vec2> markers;
  for (int tries = 0; tries < 40 && static_cast<int>(markers.size()) < kRandomMarkers; ++tries) {
    const Vec2 at{random.range(-kRandomHalfBox.x, kRandomHalfBox.x),
                  random.range(-kRandomHalfBox.y, kRandomHalfBox.y)};
    bool apart = true;
    for (Vec2 other : markers) apart = apart && distance(at, other) >= kRandomSpacing;
    if (apart) markers.push_back(at);
  }
  return markers;
}

// A pattern of warning markers, each with a spawner of one Goled enemy waiting to be switched on.
// The markers carry this level's enemy, health and waypoints, so the level registers its patterns
// when it is built.
void registerWarningPatterns(Engine& e, const GoledArmyWave& wave, const Template& soldier,
                             GameObject* wayPoints) {
  struct Settings {
    Template soldier;
    Handle<GameObject> wayPoints;
    std::array<int, 2> randomHardness;
  };
  const auto settings = std::make_shared<const Settings>(
      Settings{pacedSoldier(soldier, wave.speed), wayPoints, wave.randomHardness});
  const auto pattern = [settings](std::string name, std::function<std::vector<Vec2>(Engine&)> layout) {
    return [settings, name, layout](Engine& engine) {
      GameObject* root = engine.createObject(name);
      for (Vec2 at : layout(engine)) {
        GameObject* marker =
            spriteObject(engine, "GoledWarning", root, std::string(goled::kWarningSprite), kWarningOrder);
        marker->setTag(kTellTag);
        marker->setLocalPosition({at.x, at.y, 0});
        auto* spawn = marker->addComponent<GoledArmySpawn>();
        spawn->ArmyPrefeb = settings->soldier;
        spawn->goledArmyWayPoints = settings->wayPoints;
        spawn->randomHardness = settings->randomHardness;
        spawn->setEnabled(false);  // the controller switches it on when the warning is over
      }
      return root;
    };
  };
  Resources& r = e.resources();
  r.addTemplate("warningObjectDiamond", pattern("warningObjectDiamond", [](Engine&) { return kDiamond; }));
  r.addTemplate("warningObjectSquare", pattern("warningObjectSquare", [](Engine&) { return kSquare; }));
  r.addTemplate("warningObjectRandom", pattern("warningObjectRandom", [](Engine& engine) {
                  return scatteredMarkers(engine.random());
                }));
}

}  // namespace

std::string goledContentError(const Resources& r, const LevelRow& row) {
  if (!row.goledBoss || !row.goledArmy) return {};
  for (const std::string& path :
       {enemy::templatePath(row.goledArmy->ArmyPrefeb), std::string(goled::kCrackTemplate)}) {
    if (!r.findTemplate(path))
      return fmt::format("level {}: the Goled fight needs the template \"{}\"", row.level, path);
  }
  for (std::string_view path : {goled::kBossSlam, goled::kHandsSlam, goled::kEntry, goled::kCameraShake}) {
    if (!r.find<AnimationController>(path))
      return fmt::format("level {}: the Goled fight needs the animation \"{}\"", row.level, path);
  }
  return {};
}

void buildGoledFight(Engine& e, const LevelRow& row, const GoledSceneObjects& scene) {
  if (!row.goledBoss || !row.goledArmy) return;
  const GoledBossWave& wave = *row.goledBoss;
  const GoledArmyWave& army = *row.goledArmy;
  const Template* soldier = e.resources().findTemplate(enemy::templatePath(army.ArmyPrefeb));
  if (!soldier) return;  // refused at load: goledContentError
  registerWarningPatterns(e, army, *soldier, pathObject(e, "GoledArmyWayPoints", army.goledArmyWayPoints));

  GameObject* boss = buildBoss(e, wave);
  GameObject* entry = spriteObject(e, "GoledEntry", nullptr, std::string(goled::kEntrySprite), 4);
  entry->setPosition(wave.bossPoint);
  animated(entry, goled::kEntry);
  if (scene.camera) animated(scene.camera, goled::kCameraShake);

  GameObject* point = e.createObject("GoledSpawnPoint");
  point->setTag("EnemyCreatePoint");
  point->setPosition(wave.spawnPoint);
  auto* controller = point->addComponent<GoledBossScript>();
  controller->goledBoss = boss;
  controller->goledEntryObj = entry;
  controller->mainCamera = scene.camera;
  controller->maxArmyOnField = wave.maxArmyOnField;
  handVictory(*controller, e, scene.victory);
}

}  // namespace trevalon
