/*
 * Takes the singleton slot if it is free, then runs the inherited start.
 */
#include "level/PlayerMoveToGate.h"

namespace trevalon {

Handle<PlayerMoveToGate> PlayerMoveToGate::instance;

void PlayerMoveToGate::start() {
  if (!instance.present()) instance = this;
  pathFollower::start();
}

}  // namespace trevalon
