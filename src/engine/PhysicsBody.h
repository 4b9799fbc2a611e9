#pragma once
// The physics world's record of one object's body: the components that share it and the pose both
// sides last agreed on, so that only objects that really moved are pushed to their bodies.
// Internal to the physics glue.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

class b2Body;

namespace trevalon {

class Collider2D;
class GameObject;
class RigidBody2D;

struct PhysicsBody {
  GameObject* object = nullptr;
  b2Body* body = nullptr;
  RigidBody2D* rigidBody = nullptr;  // nullptr: a static body that follows its object
  std::vector<Collider2D*> colliders;
  size_t index = 0;  // in the world's list of bodies

  // The object's world pose and the body's pose at the last push or write-back.
  uint32_t version = 0;  // the object's transformVersion then
  Vec2 position;
  float rotation = 0;  // degrees
  float z = 0;         // the body is flat; write-backs keep the object's depth
  Vec2 bodyPosition;
  float bodyAngle = 0;  // radians
  Vec2 scale{1, 1};     // the object's world scale the fixtures were built for
  int layer = 0;
  bool dirty = true;  // push the object's pose at the next step, whatever its version says

  // The body was moved to (p, angle): the object follows without bumping its transformVersion.
  void writeToObject(Vec2 p, float angle, float rotationDegrees);
};

}  // namespace trevalon
