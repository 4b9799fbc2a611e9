/*
 * A force of 5 pushes the body by (5, 5), diagonally; without a body nothing happens.
 */
#include "waves/PhysicsMove.h"

#include "engine/GameObject.h"

namespace trevalon {

void PhysicsMove::start() {
  rb = gameObject()->getComponent<RigidBody2D>();
  if (RigidBody2D* body = rb.get()) body->addForce({force, force});
}

}  // namespace trevalon
