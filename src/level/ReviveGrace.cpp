/*
 * Moves the hero to another physics layer while its glow shows and for afterGlow seconds after.
 */
#include "level/ReviveGrace.h"

#include "engine/GameObject.h"

namespace trevalon {

void ReviveGrace::update() {
  GameObject* hero = gameObject();
  const GameObject* glow = hero->child(4);
  const bool glowing = glow && glow->activeSelf();
  const double now = time().time;
  if (glowing) {
    if (!graced_) {
      // Saved once, before the switch; a later read would save kLayer itself.
      heroLayer_ = hero->layer();
      hero->setLayer(kLayer);
      graced_ = true;
    }
    releaseAt_ = -1;
    return;
  }
  if (!graced_) return;
  if (releaseAt_ < 0) releaseAt_ = now + afterGlow;
  if (now >= releaseAt_) {
    hero->setLayer(heroLayer_);
    graced_ = false;
  }
}

}  // namespace trevalon
