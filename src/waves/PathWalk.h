#pragma once
// The walk shared by the army movers: head for a waypoint of a path the level's spawner publishes,
// face it, and pick the next one on arrival. Each mover names its path and its order.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RigidBody2D.h"

namespace trevalon {

// The facing rule: a mover heading along `toTarget` turns its body this many degrees.
float facingDegrees(Vec3 toTarget);
// `v` at length 1 in all three coordinates, as x and y; zero when `v` is no longer than 0.00001.
Vec2 unitXY(Vec3 v);
// One physics step of a mover: the body goes to the object's x and y plus `direction` x `speed` x step.
void stepBody(RigidBody2D* rb, const GameObject& self, Vec2 direction, float speed, float step);

// Physics layer of the army enemies: they pass through each other.
constexpr int kArmyLayer = 9;

class PathWalk : public Component {
 public:
  Handle<GameObject> wayPoints;                    // taken from the spawner's singleton at start
  int current = 0;                                 // the waypoint the enemy is heading for
  float speed = 0;                                 // distance per second
  float WPradius = 0.1f;                           // arrival radius
  std::vector<Handle<GameObject>> pointsToFollow;  // the children of `wayPoints`, taken at start
  Vec3 relPos;                                     // from the enemy to its waypoint
  Handle<RigidBody2D> rb;
  Vec2 movement;  // where the physics step carries the enemy, at most 1 long

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void moveCharacter(Vec2 direction);

 protected:
  enum class Order { Sequential, Random };
  PathWalk(Order order, bool needsHero) : order_(order), needsHero_(needsHero) {}
  // The path published by this mover's spawner; absent when the level has none.
  virtual Handle<GameObject> publishedPath() const = 0;

 private:
  int nextIndex();

  Order order_;
  bool needsHero_;  // walks only while an object tagged "Player" exists
};

}  // namespace trevalon
