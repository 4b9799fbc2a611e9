/*
 * A flag flipped by key or by call steers the beam, which slides and draws each frame.
 */
#include "bosses/lightsaberVolca.h"

#include "engine/Engine.h"

namespace trevalon {

Handle<lightsaberVolca> lightsaberVolca::instance;

void lightsaberVolca::start() {
  // While one live beam holds the slot, later ones leave it alone.
  if (!instance.present()) instance = this;
  SlidingBeam::start();
}

void lightsaberVolca::update() {
  if (engine().input().keyDown(Key::Space)) on = !on;
  slideAndDraw();
}

void lightsaberVolca::startLaser(float /*value*/) {
  on = !on;
}

}  // namespace trevalon
