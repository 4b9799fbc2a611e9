/*
 * Turns a level's row into live spawners in the scene. buildLevelWaves picks a builder for the
 * waves the row holds; each builder in this file looks up its enemy templates first and creates
 * scene objects only when the lookups succeed, so a wave is left out whole rather than half built.
 * Enemy speeds reach the spawners inside wrapped templates, which make the enemy and then
 * overwrite its pace, while health ranges, counts and timers are copied straight onto the spawner.
 * Several spawners also receive the gate and victory objects through handVictory.
 */
#include "content/LevelWaves.h"

#include <memory>
#include <string>
#include <utility>

#include "content/DarcshoLevel.h"
#include "content/ElectrocLevel.h"
#include "content/EnemyTemplates.h"
#include "content/NightMastorLevel.h"
#include "content/WorldBuilder.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/RigidBody2D.h"
#include "waves/BonusEnemy.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/DestroyBonusEnemy.h"
#include "waves/Enamy.h"
#include "waves/NewEnamy.h"
#include "waves/PathWalk.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpawnPowerEnemy.h"
#include "waves/SpawnSandArmy.h"
#include "waves/SpawnSandMonster.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/SwapnKnifeEnemy.h"

namespace trevalon {

namespace {

using namespace content;

// Bonus enemies that fall past the bottom of the view are taken away here.
constexpr float kBonusCatcherY = -6.5f;

// The template at a resource path; absent (with one debug line) when the content lacks it, and then
// the wave that needs it is left out of the level.
const Template* needTemplate(Engine& e, const LevelRow& row, const std::string& path) {
  const Template* t = e.resources().findTemplate(path);
  if (!t) logDebug("level {}: no enemy template \"{}\"; its wave is left out", row.level, path);
  return t;
}

// A template whose enemies move at the row's pace rather than the template's own.
template <typename Mover, typename Speed>
Template atPace(Template base, Speed Mover::*field, Speed pace) {
  // The wrapper keeps its own copy of the base recipe, so it does not depend on the pointer that
  // the lookup returned. Speed is deduced from both the field and the pace, so the two must have
  // exactly the same type or the call does not compile.
  return [base = std::move(base), field, pace](Engine& e) {
    GameObject* enemy = base(e);
    // The pace is written after the base recipe has run, so it replaces whatever the template set.
    // A null enemy is passed on as null, and an enemy without a Mover is returned unchanged.
    if (Mover* mover = enemy ? enemy->getComponent<Mover>() : nullptr) mover->*field = pace;
    return enemy;
  };
}

}  // namespace

// Does for path walkers what atPace does for other movers, but with external linkage, so code
// outside this file can call it too. The base is captured by copy and may go away after the call.
Template walkingAt(const Template& base, float speed) {
  return [base, speed](Engine& e) {
    GameObject* enemy = base(e);
    if (auto* walk = enemy ? enemy->getComponent<PathWalk>() : nullptr) walk->speed = speed;
    return enemy;
  };
}

GameObject* spawnPoint(Engine& e, const char* name, Vec2 at) {
  GameObject* point = e.createObject(name);
  point->setPosition(at);
  return point;
}

// Works on the shared VictorySequence base, so one function serves each spawner type derived from
// it. The break effect is optional: without its template the field is left as it was, nothing is
// logged and the wave still runs.
void handVictory(VictorySequence& spawner, Engine& e, const WaveSceneObjects& scene) {
  spawner.victoryImage = scene.victoryImage;
  spawner.finalgateLight = scene.finalgateLight;
  if (const Template* t = e.resources().findTemplate("Effects/GateBreak")) spawner.gateDestroyEffect = *t;
}

namespace {

// The sprites of the masked chasers: plain, then by health band.
void maskedLooks(std::vector<std::string>& plain, std::vector<std::string>& banded) {
  // The plain list is replaced but the banded one is appended to, so the caller must pass an empty
  // banded list. The result is four entries a picture in the order of the plain list: picture p
  // with band b sits at p * 4 + b, so "Pakya2" is at 1 * 4 + 2 = 6.
  plain = {"MaskEnemy", "Pakya"};
  for (const char* picture : {"MaskEnemy", "Pakya"})
    for (int band = 0; band < 4; ++band) banded.push_back(picture + std::to_string(band));
}

void buildFollowWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  const FollowWave& wave = *row.followWave;
  const Template* recipe = needTemplate(e, row, enemy::templatePath(wave.Enamy));
  if (!recipe) return;
  auto* spawner = spawnPoint(e, "EnemySpawnPoint", wave.spawnPoint)->addComponent<NewEnamy>();
  spawner->Enamy = atPace(*recipe, &Enamy::moveSpeed, wave.moveSpeed);
  spawner->timeCounter = wave.timeCounter;
  spawner->randomHardness = wave.randomHardness;
  maskedLooks(spawner->enemyImage, spawner->enemyColorImage);
  handVictory(*spawner, e, scene);
}

void buildRandomWave(Engine& e, const LevelRow& row) {
  const RandomWave& wave = *row.randomWave;
  const Template* recipe = needTemplate(e, row, enemy::templatePath(wave.enemyPrefeb));
  if (!recipe) return;
  auto* spawner = spawnPoint(e, "RandomSpawnPoint", wave.spawnPoint)->addComponent<CretaeRandomMoveEnemy>();
  spawner->enemyPrefeb = walkingAt(*recipe, wave.speed);
  spawner->randomHardness = wave.randomHardness;
  spawner->wayPoints = pathObject(e, "RandomWayPoints", wave.wayPoints);
}

// One spawner for both paths: with a second path, every other runner takes it.
void buildSpeedoWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  const SpeedoWave& wave = *row.speedoWave;
  // With no second path, `second` is the same pointer as `first`, so the second template is
  // neither looked up nor required. When a second path is given, both templates must exist or the
  // whole wave is dropped.
  const Template* first = needTemplate(e, row, enemy::templatePath(enemy::kSpeedo));
  const Template* second =
      wave.speedoWayPoints2.empty() ? first : needTemplate(e, row, enemy::templatePath(enemy::kSpeedo2));
  if (!first || !second) return;
  auto* spawner = spawnPoint(e, "SpeedoSpawnPoint", wave.spawnPoint)->addComponent<SpwanSpeedoEnemy>();
  // The count lives behind a shared pointer so that copies of the recipe advance the same turn; a
  // count held by value would restart the alternation in each copy. The first call sees 0 and
  // takes path1, the second sees 1 and takes path2, the third sees 2 and takes path1 again.
  auto turn = std::make_shared<int>(0);
  spawner->Enamy = [path1 = walkingAt(*first, wave.speed), path2 = walkingAt(*second, wave.speed),
                    turn](Engine& engine) { return (*turn)++ % 2 == 0 ? path1(engine) : path2(engine); };
  spawner->randomHardness = wave.randomHardness;
  spawner->noOfSpeedoEnemy = wave.noOfSpeedoEnemy;
  spawner->speedoWayPoints = pathObject(e, "SpeedoWayPoints", wave.speedoWayPoints);
  // The second path object is made even when the row has no second path, and then repeats the
  // first path's points, so runners sent to either one follow the same route.
  spawner->speedoWayPoints2 = pathObject(
      e, "SpeedoWayPoints2", wave.speedoWayPoints2.empty() ? wave.speedoWayPoints : wave.speedoWayPoints2);
  handVictory(*spawner, e, scene);
}

void buildKnifeWave(Engine& e, const LevelRow& row) {
  const KnifeWave& wave = *row.knifeWave;
  const Template* recipe = needTemplate(e, row, enemy::templatePath(wave.EnamyPrefab));
  if (!recipe) return;
  auto* spawner = spawnPoint(e, "KnifeSpawnPoint", wave.spawnPoint)->addComponent<SwapnKnifeEnemy>();
  spawner->EnamyPrefab = atPace(*recipe, &Enamy::moveSpeed, wave.moveSpeed);
  spawner->randomHardness = wave.randomHardness;
  spawner->numberOfEnemy = wave.numberOfEnemy;
  spawner->timeCounter = wave.timeCounter;
  spawner->coroutingTime = wave.coroutingTime;
}

void buildPowerEnemy(Engine& e, const LevelRow& row) {
  const PowerWave& wave = *row.powerEnemy;
  const Template* recipe = needTemplate(e, row, enemy::templatePath(wave.powerEnemyPrefab));
  if (!recipe) return;
  auto* spawner = spawnPoint(e, "PowerSpawnPoint", wave.spawnPoint)->addComponent<SpawnPowerEnemy>();
  spawner->powerEnemyPrefab = walkingAt(*recipe, wave.speed);
  spawner->randomHardness = wave.randomHardness;
  spawner->waitTime = wave.waitTime;
}

// Every bonus enemy of a pattern, the pattern itself when it is a single one.
Template fallingAt(const Template& base, float fallSpeed) {
  return [base, fallSpeed](Engine& e) {
    GameObject* pattern = base(e);
    if (!pattern) return pattern;
    // Sets the whole velocity, so any sideways motion from the template is cleared. It is applied
    // to the pattern and its direct children, not to deeper descendants; objects without a body
    // are skipped.
    auto fall = [fallSpeed](GameObject& o) {
      if (auto* body = o.getComponent<RigidBody2D>()) body->setVelocity({0, -fallSpeed});
    };
    fall(*pattern);
    for (GameObject* member : pattern->children()) fall(*member);
    return pattern;
  };
}

void buildBonusWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  const BonusWave& wave = *row.bonusWave;
  std::vector<Template> patterns;
  for (const std::string& name : wave.prefebpattern) {
    const Template* recipe = needTemplate(e, row, enemy::templatePath(name));
    // One missing pattern drops the entire bonus wave. Nothing has been created in the scene yet,
    // so there is nothing to undo.
    if (!recipe) return;
    patterns.push_back(fallingAt(*recipe, wave.fallSpeed));
  }
  auto* spawner = spawnPoint(e, "BonusSpawnPoint", wave.spawnPoint)->addComponent<BonusEnemy>();
  spawner->prefebpattern = std::move(patterns);
  spawner->numofPattent = wave.numofPattent;
  spawner->enemyHardness = wave.enemyHardness;
  spawner->waitingTime = wave.waitingTime;
  handVictory(*spawner, e, scene);

  // The catcher is built only along with a bonus wave. Its area is a trigger on a static body, so
  // it stays in place and notices falling enemies instead of holding them up.
  GameObject* catcher = spawnPoint(e, "BonusCatcher", {0, kBonusCatcherY});
  catcher->addComponent<RigidBody2D>()->setBodyType(BodyType::Static);
  auto* area = catcher->addComponent<BoxCollider2D>();
  area->setSize({12, 1});
  area->setIsTrigger(true);
  catcher->addComponent<DestroyBonusEnemy>();
}

void buildKataWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  const KataWave& wave = *row.kataWave;
  const Template* recipe = needTemplate(e, row, enemy::templatePath(wave.kataEnemy));
  if (!recipe) return;
  auto* spawner = spawnPoint(e, "KataSpawnPoint", wave.spawnPoint)->addComponent<SpawnKataEnemy>();
  spawner->kataEnemy = walkingAt(*recipe, wave.speed);
  spawner->randomHardness = wave.randomHardness;
  spawner->noOfKataEnemy = wave.noOfKataEnemy;
  spawner->kataWayPoints = pathObject(e, "KataWayPoints", wave.kataWayPoints);
  handVictory(*spawner, e, scene);
}

void buildSooterWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  const SooterWave& wave = *row.sooterWave;
  // The army template is only tested for here and not handed over, since the spawner loads it by
  // itself. Testing both before instantiating keeps a boss from being left in the scene without a
  // spawner.
  const Template* army = needTemplate(e, row, "SooterArmy");
  const Template* boss = needTemplate(e, row, enemy::templatePath(enemy::kSooterBoss));
  if (!army || !boss) return;
  GameObject* sooter = e.instantiate(*boss, {wave.bossPoint.x, wave.bossPoint.y, 0});
  if (!sooter) return;
  // The pace goes straight onto the boss, because it is a single object made now rather than a
  // recipe run later. The spawner below is given this live, inactive object.
  if (auto* chase = sooter->getComponent<Enamy>()) chase->moveSpeed = wave.bossMoveSpeed;
  sooter->setActive(false);  // until the progress bar is full
  GameObject* point = spawnPoint(e, "SooterSpawnPoint", wave.spawnPoint);
  point->setTag("EnemyCreatePoint");
  auto* spawner = point->addComponent<SpawnBossArmy>();
  spawner->sooterBossPrefeb = sooter;
  spawner->numOfenemy = wave.numOfenemy;
  spawner->bossHardness = wave.bossHardness;
  spawner->randomHardness = wave.randomHardness;
  spawner->timeCounter = wave.timeCounter;
  handVictory(*spawner, e, scene);
}

void buildSandWave(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  // The army and the monster stand or fall together: if either template is absent, neither spawner
  // is made.
  if (!needTemplate(e, row, "SandArmyReal") || !needTemplate(e, row, "SandMonsterReal")) return;
  const SandWave& wave = *row.sandWave;
  auto* spawner = spawnPoint(e, "SandSpawnPoint", wave.spawnPoint)->addComponent<SpawnSandArmy>();
  spawner->numOfenemy = wave.numOfenemy;
  spawner->randomHardness = wave.randomHardness;
  spawner->waittingTime = wave.waittingTime;
  spawner->sciptTimer = wave.sciptTimer;
  handVictory(*spawner, e, scene);
  // The hero's freeze pass finds the monster's spawner by this name.
  e.createObject("Monster")->addComponent<SpawnSandMonster>()->bossHardness = row.sandMonster->bossHardness;
}

}  // namespace

// The builders in this file dereference their optional block without testing it, so the checks
// here are what make those calls valid. The Darcsho and Night Mastor builders are called for every
// row and receive the whole of it.
void buildLevelWaves(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  if (row.followWave) buildFollowWave(e, row, scene);
  if (row.randomWave) buildRandomWave(e, row);
  if (row.speedoWave) buildSpeedoWave(e, row, scene);
  if (row.knifeWave) buildKnifeWave(e, row);
  if (row.powerEnemy) buildPowerEnemy(e, row);
  if (row.bonusWave) buildBonusWave(e, row, scene);
  if (row.kataWave) buildKataWave(e, row, scene);
  if (row.sooterWave) buildSooterWave(e, row, scene);
  if (row.sandWave) buildSandWave(e, row, scene);
  if (row.electrocBoss) buildElectrocFight(e, row);
  buildDarcshoFight(e, row, scene);
  buildNightMastorFight(e, row, scene);
}

}  // namespace trevalon
