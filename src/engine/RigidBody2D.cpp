/*
 * Lets game code set and read a rigid body whether or not its Box2D body exists yet. The setters
 * for type, motion and damping store the value in a field and pass it on when b2body_ is set,
 * while the velocity and pose getters prefer the live body. Enabling attaches the component to the
 * physics world, disabling only switches it off there, and destruction detaches it. Angles are
 * degrees here and radians in Box2D.
 */
#include "engine/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/PhysicsBody.h"

namespace trevalon {

// Catches a component that is freed while the world still holds its body.
RigidBody2D::~RigidBody2D() {
  if (world_) world_->detach(*this);
}

void RigidBody2D::onEnable() {
  engine().physics().attach(*this);
}

void RigidBody2D::onDisable() {
  if (world_) world_->setEnabled(*this, false);
}

void RigidBody2D::onDestroy() {
  if (world_) world_->detach(*this);
}

void RigidBody2D::setBodyType(BodyType type) {
  type_ = type;
  if (!b2body_) return;
  b2body_->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                   : type == BodyType::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
}

void RigidBody2D::setConstraints(BodyConstraints constraints) {
  constraints_ = constraints;
  if (!b2body_) return;
  b2body_->SetFixedRotation(!turns());
  // Velocity calls are ignored while frozen, so the speed the body already has is cleared here or
  // it would drift on.
  if (frozen()) {
    b2body_->SetLinearVelocity(b2Vec2_zero);
    b2body_->SetAngularVelocity(0);
  }
}

Vec2 RigidBody2D::velocity() const {
  if (!b2body_) return velocity_;
  const b2Vec2 v = b2body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vec2 velocity) {
  if (frozen()) return;
  velocity_ = velocity;
  if (b2body_) b2body_->SetLinearVelocity({velocity.x, velocity.y});
}

float RigidBody2D::angularVelocity() const {
  return b2body_ ? b2body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
  if (frozen()) return;
  angularVelocity_ = degreesPerSecond;
  if (b2body_) b2body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void RigidBody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (b2body_) b2body_->SetGravityScale(scale);
}

void RigidBody2D::setDrag(float drag) {
  // A negative value becomes 0, as negative damping would speed the body up.
  drag_ = std::max(drag, 0.0f);
  if (b2body_) b2body_->SetLinearDamping(drag_);
}

void RigidBody2D::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  if (b2body_) b2body_->SetAngularDamping(angularDrag_);
}

void RigidBody2D::addForce(Vec2 force) {
  // The true flag wakes a sleeping body, which would otherwise ignore the force; without a body
  // the force is dropped, not kept.
  if (b2body_ && !frozen()) b2body_->ApplyForceToCenter({force.x, force.y}, true);
}

void RigidBody2D::movePosition(Vec2 p) {
  moveTarget_ = p;
  if (world_) world_->requestMove(*this);
}

Vec2 RigidBody2D::position() const {
  if (b2body_) {
    const b2Vec2 p = b2body_->GetPosition();
    return {p.x, p.y};
  }
  GameObject* object = gameObject();
  return object ? object->position().xy() : Vec2{};
}

float RigidBody2D::rotation() const {
  if (!b2body_) {
    GameObject* object = gameObject();
    return object ? object->rotation() : 0;
  }
  const float angle = b2body_->GetAngle();
  // While the angle is exactly the recorded one, the recorded degrees are answered, so the trip
  // through radians adds no rounding error.
  return angle == body_->bodyAngle ? body_->rotation : angle * kRadToDeg;
}

void RigidBody2D::setRotation(float degrees) {
  GameObject* object = gameObject();
  if (!b2body_) {
    if (object) object->setRotation(degrees);
    return;
  }
  // An object moved since the last step keeps its new place: the body takes it along with the turn
  // instead of pulling the object back to where the body last was.
  b2Vec2 p = b2body_->GetPosition();
  if (object && object->transformVersion() != body_->version) {
    const Vec3 at = object->position();
    p = {at.x, at.y};
    body_->z = at.z;
  }
  b2body_->SetTransform(p, degrees * kDegToRad);
  body_->writeToObject({p.x, p.y}, b2body_->GetAngle(), degrees);
}

}  // namespace trevalon
