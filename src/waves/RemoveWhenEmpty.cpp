/*
 * Checks the child count each frame; destroyRequested keeps a group already going from being
 * destroyed twice.
 */
#include "waves/RemoveWhenEmpty.h"

#include "engine/Engine.h"

namespace trevalon {

void RemoveWhenEmpty::update() {
  GameObject& group = *gameObject();
  if (group.childCount() == 0 && !group.destroyRequested()) engine().destroy(&group);
}

}  // namespace trevalon
