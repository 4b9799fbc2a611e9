/*
 * Destroys an object tagged "BonusEnemy" when its collider enters this trigger; objects with other
 * tags pass through.
 */
#include "waves/DestroyBonusEnemy.h"

#include "engine/Collider2D.h"
#include "engine/Engine.h"

namespace trevalon {

void DestroyBonusEnemy::onTriggerEnter2D(Collider2D& other) {
  GameObject* object = other.gameObject();
  if (object && object->compareTag("BonusEnemy")) engine().destroy(object);
}

}  // namespace trevalon
