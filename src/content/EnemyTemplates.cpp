#include "content/EnemyTemplates.h"

#include <utility>
#include <vector>

#include "bosses/BossLaser.h"
#include "bosses/LaserBullet.h"
#include "content/HealthNumber.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "waves/Enamy.h"
#include "waves/GoledArmyMovement.h"
#include "waves/MeltorArmyMovement.h"
#include "waves/SpeedoMove.h"
#include "waves/SpeedoMove2.h"
#include "waves/VolcaArmyMovement.h"
#include "waves/enemyMovement.h"
#include "waves/kataEnemyMovement.h"

namespace trevalon {

namespace {

using enemy::Body;
using enemy::kBossLayer;

template <typename Mover>
Template pathRunner(Body b, float speed) {
  return [b, speed](Engine& e) {
    GameObject* enemy = enemyBody(e, b);
    enemy->addComponent<Mover>()->speed = speed;
    return enemy;
  };
}

Template chaser(Body b, float moveSpeed) {
  return [b, moveSpeed](Engine& e) {
    GameObject* enemy = enemyBody(e, b);
    enemy->addComponent<Enamy>()->moveSpeed = moveSpeed;
    return enemy;
  };
}

// A bonus enemy falls straight down the field at its own pace; it harms nobody.
GameObject* bonusEnemy(Engine& e, GameObject* parent, Vec2 offset) {
  GameObject* enemy = enemyBody(e, {"BonusEnemy", "BonusEnemy", "BonusEnemy", 0.3f}, parent);
  enemy->setLocalPosition({offset.x, offset.y, 0});
  enemy->getComponent<RigidBody2D>()->setVelocity({0, -1});
  return enemy;
}

// A group of bonus enemies under a plain parent: three or more, so each gets its own health.
Template bonusGroup(const char* name, std::vector<Vec2> offsets) {
  return [name, offsets](Engine& e) {
    GameObject* group = e.createObject(name);
    for (Vec2 at : offsets) bonusEnemy(e, group, at);
    return group;
  };
}

// Sooter's shot: a bolt that flies at where the hero was, slowly enough to be seen and stepped away
// from, and passes through his army.
constexpr float kSooterShotSpeed = 3.5f;

GameObject* sooterLaser(Engine& e) {
  GameObject* shot = e.createObject("SooterLaser");
  shot->setTag("SooterLaser");
  shot->setLayer(kBossLayer);
  shot->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* area = shot->addComponent<CircleCollider2D>();
  area->setRadius(0.14f);
  area->setIsTrigger(true);
  shot->addComponent<SpriteRenderer>("SooterLaser")->sortingOrder = 16;
  shot->addComponent<LaserBullet>()->moveSpeed = kSooterShotSpeed;
  return shot;
}

// Sooter waits hidden in the scene until the progress bar is full. Children: the health text, his two
// fists (his guns, tagged "Bullet", each firing twice every 5 s) and crown, and the core where he
// bursts at his death.
GameObject* sooterBoss(Engine& e) {
  GameObject* boss = enemyBody(e, {"SooterBoss", "SooterBoss", "SooterBoss", 0.6f, kBossLayer});
  boss->getComponent<SpriteRenderer>()->sortingOrder = 14;
  for (const auto& [name, at] :
       {std::pair{"LeftFist", Vec2{-0.7f, -0.2f}}, std::pair{"RightFist", Vec2{0.7f, -0.2f}},
        std::pair{"Crown", Vec2{0, 0.65f}}}) {
    GameObject* part = e.createObject(name, boss);
    part->setLocalPosition({at.x, at.y, 0});
    part->setLocalScale({0.35f, 0.35f, 1});
    const bool crown = name == std::string("Crown");
    part->addComponent<SpriteRenderer>(crown ? "SooterCrown" : "SooterFist")->sortingOrder = 15;
    if (crown) continue;
    part->setTag("Bullet");
    part->addComponent<BossLaser>()->laserPrefab = sooterLaser;
  }
  e.createObject("Core", boss);
  boss->addComponent<Enamy>()->moveSpeed = 0.4f;
  return boss;
}

}  // namespace

GameObject* enemyBody(Engine& e, const Body& b, GameObject* parent) {
  GameObject* enemy = e.createObject(b.name, parent);
  enemy->setTag(b.tag);
  enemy->setLayer(b.layer);
  content::addHealthNumber(e, enemy, content::spriteTop(e, b.sprite));
  // Dynamic without gravity: contacts are only reported where one body is dynamic.
  enemy->addComponent<RigidBody2D>()->setGravityScale(0);
  auto* area = enemy->addComponent<CircleCollider2D>();
  area->setRadius(b.radius);
  area->setIsTrigger(true);
  enemy->addComponent<SpriteRenderer>(b.sprite)->sortingOrder = 12;
  return enemy;
}

void registerEnemyTemplates(Resources& r) {
  using namespace enemy;
  r.addTemplate(templatePath(kChasers[0]), chaser({"MaskEnemy", "Enamy", "MaskEnemy", 0.35f}, 1.2f));
  r.addTemplate(
      templatePath(kRandomMovers[0]),
      pathRunner<enemyMovement>({"RandomMoveEnemy", "RandomMoveEnemy", "RandomMoveEnemy", 0.35f}, 1));
  // Knife enemies chase like the follow wave and are hit by its bands; their name makes them drop a knife.
  r.addTemplate(templatePath(kKnifeEnemies[0]), chaser({"KnifeEnemy", "Enamy", "KnifeEnemy", 0.38f}, 1));
  r.addTemplate(templatePath(kPowerEnemies[0]),
                pathRunner<enemyMovement>({"PowerEnemy", "PowerEnemy", "PowerEnemy", 0.4f}, 0.8f));
  r.addTemplate(templatePath(kKataEnemies[0]), [](Engine& e) {
    GameObject* kata = pathRunner<kataEnemyMovement>({"KataEnemy", "KataEnemy", "KataEnemy", 0.35f}, 1.2f)(e);
    // Its colours by health band are animations (the hit resolution swaps them).
    kata->addComponent<Animator>()->loadController("Animation/KatoEnemyAnim");
    return kata;
  });
  // The stone soldiers the Goled boss's warning markers turn into.
  r.addTemplate(templatePath(kGoledArmies[0]),
                pathRunner<GoledArmyMovement>({"GoledArmy", "GoledArmy", "GoledArmy", 0.33f}, 1));
  r.addTemplate(templatePath(kVolcaArmies[0]),
                pathRunner<VolcaArmyMovement>({"VolcaArmy", "VolcaArmy", "VolcaArmy", 0.36f}, 1));
  r.addTemplate(templatePath(kSpeedo),
                pathRunner<SpeedoMove>({"SpeedoEnemy", "SpeedoEnemy", "SpeedoEnemy", 0.32f}, 1.5f));
  r.addTemplate(templatePath(kSpeedo2),
                pathRunner<SpeedoMove2>({"SpeedoEnemy", "SpeedoEnemy2", "SpeedoEnemy2", 0.32f}, 1.5f));

  r.addTemplate(templatePath(kBonusPatterns[0]), [](Engine& e) { return bonusEnemy(e, nullptr, {}); });
  r.addTemplate(templatePath(kBonusPatterns[1]), bonusGroup("BonusColumn", {{0, 0}, {0, 0.7f}, {0, 1.4f}}));
  r.addTemplate(templatePath(kBonusPatterns[2]), bonusGroup("BonusRow", {{-0.7f, 0}, {0, 0}, {0.7f, 0}}));
  r.addTemplate(templatePath(kBonusPatterns[3]),
                bonusGroup("BonusVee", {{-1.0f, 0.8f}, {-0.5f, 0.4f}, {0, 0}, {0.5f, 0.4f}, {1.0f, 0.8f}}));
  r.addTemplate(templatePath(kBonusPatterns[4]),
                bonusGroup("BonusDiamond", {{0, 0}, {-0.55f, 0.55f}, {0.55f, 0.55f}, {0, 1.1f}}));

  r.addTemplate(templatePath(kSooterBoss), sooterBoss);
  r.addTemplate(templatePath(kMeltorArmy),
                pathRunner<MeltorArmyMovement>({"MeltorArmy", "MeltorArmy", "MeltorArmy", 0.36f}, 1.1f));
  r.addTemplate("SooterArmy", chaser({"SooterArmy", "SooterArmy", "SooterArmy", 0.36f}, 0.8f));
  r.addTemplate("SandArmyReal", chaser({"SandArmy", "SandArmy", "SandArmy", 0.36f}, 0.9f));
  r.addTemplate("SandMonsterReal", [](Engine& e) {
    GameObject* monster = enemyBody(e, {"SandMonster", "SandMonster", "SandMonster", 0.7f, kBossLayer});
    monster->getComponent<SpriteRenderer>()->sortingOrder = 14;
    monster->addComponent<Enamy>()->moveSpeed = 1;
    return monster;
  });
}

}  // namespace trevalon
