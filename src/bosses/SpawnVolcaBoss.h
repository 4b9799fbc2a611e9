#pragma once
// Brings in the Volca boss: made at the spawner 1.5 s after the level starts, set up a second later
// (its entry over, its shadow cast, its health written), introduced 1.5 s after that, and set
// patrolling 2.5 s after its set-up.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class SpawnVolcaBoss : public Component {
 public:
  static Handle<SpawnVolcaBoss> instance;  // taken at start when none is live

  Template volcaBossPrefab;           // scene: the boss
  Handle<GameObject> volcaWayPoints;  // scene: the patrol, its children the waypoints in order
  int bossHardness = 15000;           // the boss's health

  SpawnVolcaBoss();

  void start() override;
  Routine CreateBoss();

  static constexpr float kArrival = 1.5f;
  static constexpr float kSetUp = 1;
  static constexpr float kInfoPanel = 1.5f;  // after the set-up
  static constexpr float kPatrol = 2.5f;     // after the set-up
};

}  // namespace trevalon
