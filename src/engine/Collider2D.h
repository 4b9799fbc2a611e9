#pragma once
// Colliders: the shapes an object shows the physics world (circle, box, capsule, polygon), trigger or
// solid, and what a solid contact reports. A collider lives in the world only while it is enabled and
// its object is active; switching it off ends its contacts.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Fixture;

namespace trevalon {

class GameObject;
class PhysicsWorld;
class RigidBody2D;
struct PhysicsBody;

// One convex piece of a collider's outline, in its body's frame: a circle, or a convex polygon
// (counter-clockwise, at most kMaxPoints points) grown round by `radius` (a capsule is a thin box
// grown round to its half width).
struct ColliderPiece {
  static constexpr int kMaxPoints = 8;
  // Smaller extents are grown to this: the physics engine merges points closer than a quarter of it.
  static constexpr float kMinExtent = 0.01f;
  bool circle = false;
  Vec2 center;               // circle only
  float radius = 0;          // circle radius, or the rounding around a polygon
  std::vector<Vec2> points;  // polygon only
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps (enter, stay, exit) and pushes nothing; a solid collider collides.
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  // Centre of the shape in the object's own frame.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  // The rigid body on the same object, which carries this collider; nullptr when it has none.
  RigidBody2D* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The outline in the body's frame for an object of this world scale; no pieces when it is
  // degenerate (it then touches nothing).
  virtual void outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const = 0;

 protected:
  // Live fixtures take the new outline; a subclass calls it after changing a shape value.
  void shapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsWorld* world_ = nullptr;  // while in the world
  PhysicsBody* body_ = nullptr;    // the body its fixtures hang on, while in the world
  std::vector<b2Fixture*> fixtures_;
  uint32_t contactId_ = 0;  // names this collider in contact pairs; 0 until it first enters the world
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  // Scaled by the larger of the object's x and y scale.
  void outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  void outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const override;

 private:
  Vec2 size_{1, 1};
};

enum class CapsuleDirection { Vertical, Horizontal };

// A box of `size` with round ends along `direction`; when it is shorter than it is wide it is a
// circle as wide as the box.
class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection direction);
  void outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const override;

 private:
  Vec2 size_{0.5f, 1};
  CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

// Covers the convex hull of its points (a concave outline is filled in); a hull of more than
// ColliderPiece::kMaxPoints corners is split into several convex pieces.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  void outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const override;

 private:
  std::vector<Vec2> points_;
};

// What a component hears when a solid contact begins; names follow the phone engine the game was
// written for: `collider` is the incoming (other) collider, `otherCollider` the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other object's collider
  Collider2D* otherCollider = nullptr;  // the receiving object's collider
  GameObject* gameObject = nullptr;     // the other object
  Vec2 relativeVelocity;                // the other body's velocity minus the receiver's, at first touch
  Vec2 normal;                          // unit, pointing from the other collider towards the receiver
  std::vector<Vec2> points;             // world contact points, one or two
};

}  // namespace trevalon
