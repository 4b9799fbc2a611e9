#pragma once
// Brings in the sand monster once the level's progress bar is full, and shows the boss info panel
// 5 s later.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace trevalon {

class SpawnSandMonster : public Component {
 public:
  static Handle<SpawnSandMonster> instance;  // taken at start when free

  Template sandBossPrefeb;  // "SandMonsterReal", loaded at start
  int bossHardness = 0;     // the monster's starting health
  bool isBossCreate = false;

  void start() override;
  void update() override;
};

}  // namespace trevalon
