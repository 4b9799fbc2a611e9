#pragma once
// Darcsho, the shade: comes 5 s into its level and then repeats a cycle of about 15.5 s, counted on
// one timer in whole seconds: it stops animating, drops a group of its army, vanishes in dark smoke
// (fading out and losing its collider, so knives pass through it) and reappears at a random spot near
// the top of the field. The boss object carries the hero-chasing mover; this component sits on the
// scene object named "Boss" and holds the boss and its groups as children.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class DarcshoBoss : public Component {
 public:
  static Handle<DarcshoBoss> instance;  // set when it starts

  // --- scene settings -------------------------------------------------------------------------
  Template darcshoBossPrefab;           // tagged "DarcshoBoss"; its first child holds the health text
  Template darkSmokeEffect;             // where the boss vanishes and reappears
  Template darcshoArmyPrefab;           // a group: each child is one enemy with its health text first
  int bossHardness = 6000;              // the boss's starting health
  std::array<int, 2> randomHardness{};  // the group's health: lowest, and the bound never reached
  float smokeSeconds = 2;               // how long a puff of smoke stays before it is taken away
  float clearOfHero = 2.2f;             // the boss never comes back closer to the hero than this

  // --- state --------------------------------------------------------------------------------------
  Handle<GameObject> boss;
  float timer = 0;  // seconds since the start or since the boss last reappeared
  Handle<GameObject> playerObj;
  bool isBossCreated = false;
  bool isArmycreated = false;        // this cycle's group was dropped
  bool isdarkEffectCreated = false;  // the boss vanished in this cycle
  Handle<GameObject> darkSmoke;      // the smoke made last

  DarcshoBoss();

  void start() override;
  void update() override;

  Routine BossIsComing();
  // Fades the boss and its health text towards alpha `aValue` over `aTime` seconds.
  Routine FadeTo(float aValue, float aTime);
  void spawnBoss();
  void spawnArmy();

 private:
  Vec3 reappearanceSpot();
  void makeSmoke(Vec3 at);
  void switchAnimator(bool on);
  void switchCollider(bool on);
};

}  // namespace trevalon
