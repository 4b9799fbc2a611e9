#pragma once
// 2D physics behind the engine's own types: rigid bodies, colliders, the layer collision matrix and
// contact delivery. Box2D stays inside the physics .cpp files. How it works: docs/physics.md.

#include <cstddef>
#include <memory>

#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

class Engine;
class GameObject;

class PhysicsWorld {
 public:
  static constexpr Vec2 kGravity{0, -9.81f};
  static constexpr int kLayerCount = 32;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step, after every fixedUpdate of the step: positions set on objects are pushed to
  // their bodies, the world steps, bodies are written back to objects, contacts are delivered.
  void step(float dt);

  // The layer collision matrix (32 x 32, symmetric); every pair collides unless switched off.
  // Layers outside 0-31 are ignored.
  void setLayerCollision(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const;

  // Bodies in the world: one for each object with a rigid body or an enabled collider.
  size_t bodyCount() const;

 private:
  friend class Collider2D;
  friend class RigidBody2D;
  friend struct PhysicsBody;

  // Lifecycle of the components, from their handlers.
  void attach(RigidBody2D& body);
  void setEnabled(RigidBody2D& body, bool enabled);
  void detach(RigidBody2D& body);
  void bind(Collider2D& collider);
  void unbind(Collider2D& collider);
  void reshape(Collider2D& collider);  // same kind of shape, new size: contacts carry on
  void rebuild(Collider2D& collider);  // trigger flag changed: contacts end and begin again
  void requestMove(RigidBody2D& body);

  static void writePose(GameObject& object, Vec3 position, float rotation);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace trevalon
