#pragma once
// Gives its object one push, as an ordinary force, when it starts.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class PhysicsMove : public Component {
 public:
  Handle<RigidBody2D> rb;
  float force = 0;  // applied on both axes

  void start() override;
};

}  // namespace trevalon
