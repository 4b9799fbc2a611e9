#pragma once
// The walker that takes the hero through the broken gate: a path walker that is also the scene's
// singleton of its kind.

#include "engine/Handle.h"
#include "level/pathFollower.h"

namespace trevalon {

class PlayerMoveToGate : public pathFollower {
 public:
  static Handle<PlayerMoveToGate> instance;  // taken at start when free

  void start() override;
};

}  // namespace trevalon
