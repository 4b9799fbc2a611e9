#pragma once
// A rigid body: the physics engine moves its object. The colliders on the same object hang on it.
// Values set before the body enters the world (its object first active) are kept and applied then.

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace trevalon {

class PhysicsWorld;
struct PhysicsBody;

// Only pairs with a dynamic body meet: moving things are dynamic with gravity scale 0.
enum class BodyType { Dynamic, Kinematic, Static };
// FreezeAll holds position and rotation against velocity, forces, gravity, pushes and moves; setting
// the object's position still places it. FreezeRotation only keeps the body from turning: solid
// contacts push it but never spin it.
enum class BodyConstraints { None, FreezeAll, FreezeRotation };

class RigidBody2D : public Component {
 public:
  ~RigidBody2D() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  BodyConstraints constraints() const { return constraints_; }
  void setConstraints(BodyConstraints constraints);

  // --- motion -------------------------------------------------------------------------------
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Multiplies the world's gravity (0, -9.81); 1 as on the phone engine.
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // Applied during the next physics step only.
  void addForce(Vec2 force);
  // The body arrives at p during the next physics step and keeps its own velocity afterwards; the
  // last call before a step wins.
  void movePosition(Vec2 p);

  // --- pose ---------------------------------------------------------------------------------
  Vec2 position() const;
  float rotation() const;  // degrees
  // Turns body and object at once.
  void setRotation(float degrees);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;

  bool frozen() const { return constraints_ == BodyConstraints::FreezeAll; }
  bool turns() const { return constraints_ == BodyConstraints::None; }

  BodyType type_ = BodyType::Dynamic;
  BodyConstraints constraints_ = BodyConstraints::None;
  Vec2 velocity_;  // kept while there is no body, and when the body leaves
  float angularVelocity_ = 0;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool moveRequested_ = false;
  Vec2 moveTarget_;
  PhysicsWorld* world_ = nullptr;  // while it owns a body
  PhysicsBody* body_ = nullptr;
  b2Body* b2body_ = nullptr;
};

}  // namespace trevalon
