#include "content/LevelWaves.h"

#include <string>

#include "content/WorldBuilder.h"
#include "engine/Collider2D.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/Enamy.h"
#include "waves/NewEnamy.h"
#include "waves/enemyMovement.h"

namespace trevalon {

namespace {

using namespace content;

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

void buildFollowWave(Engine& e, const FollowWave& wave, const WaveSceneObjects& scene) {
  GameObject* point = e.createObject("EnemySpawnPoint");
  point->setPosition(wave.spawnPoint);
  auto* spawner = point->addComponent<NewEnamy>();
  spawner->Enamy = followEnemy;
  spawner->timeCounter = wave.timeCounter;
  spawner->randomHardness = wave.randomHardness;
  spawner->enemyImage = {"MaskEnemy", "Pakya"};
  for (const char* picture : {"MaskEnemy", "Pakya"})
    for (int band = 0; band < 4; ++band) spawner->enemyColorImage.push_back(picture + std::to_string(band));
  spawner->victoryImage = scene.victoryImage;
  spawner->finalgateLight = scene.finalgateLight;
  if (const Template* t = e.resources().findTemplate("Effects/GateBreak")) spawner->gateDestroyEffect = *t;
}

}  // namespace

void buildLevelWaves(Engine& e, const LevelRow& row, const WaveSceneObjects& scene) {
  if (row.followWave) buildFollowWave(e, *row.followWave, scene);
  if (row.randomWave) buildRandomWave(e, *row.randomWave);
}

}  // namespace trevalon
