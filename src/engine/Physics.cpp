#include "engine/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsContacts.h"

namespace trevalon {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDensity = 1;      // mass comes from the collider areas
constexpr float kFriction = 0.4f;  // the phone engine's default material

b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

Vec2 planeScale(const GameObject& object) {
  const Vec3 s = object.lossyScale();
  return {s.x, s.y};
}

Collider2D& colliderOf(b2Fixture* fixture) {
  return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Box2D's own shape for one outline piece.
struct PieceShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  const b2Shape* shape = nullptr;

  explicit PieceShape(const ColliderPiece& piece) {
    if (piece.circle) {
      circle.m_p = toB2(piece.center);
      circle.m_radius = std::max(piece.radius, 0.0f);
      shape = &circle;
      return;
    }
    std::array<b2Vec2, b2_maxPolygonVertices> points;
    const int count = std::min<int>(static_cast<int>(piece.points.size()), b2_maxPolygonVertices);
    for (int i = 0; i < count; ++i) points[i] = toB2(piece.points[i]);
    polygon.Set(points.data(), count);
    polygon.m_radius = std::max(piece.radius, b2_polygonRadius);
    shape = &polygon;
  }
};
}  // namespace

// ------------------------------------------------------------------------------------------------
// The world: Box2D, one record a body, the contact log. It is its own contact listener and filter.
// ------------------------------------------------------------------------------------------------
struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
  struct MoveRestore {
    b2Body* body;
    b2Vec2 velocity;
    float gravityScale;
    float damping;
  };

  b2World world{toB2(kGravity)};
  std::array<uint32_t, kLayerCount> layerMasks;  // bit j of row i: layers i and j collide
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::unordered_map<const GameObject*, PhysicsBody*> byObject;
  std::vector<RigidBody2D*> moveRequests;
  std::vector<MoveRestore> restores;
  ContactLog contacts;
  std::vector<ColliderPiece> pieces;  // scratch for outlines
  uint32_t nextContactId = 1;

  Impl() {
    layerMasks.fill(~0u);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // A sleeping body misses contacts with static bodies that are moved by their objects (a knife on
    // a turning ring), so nothing sleeps.
    world.SetAllowSleeping(false);
  }

  // --- Box2D callbacks, inside the step: record only -------------------------------------------
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
    const Collider2D& a = colliderOf(fixtureA);
    const Collider2D& b = colliderOf(fixtureB);
    return (layerMasks[a.body_->layer] >> b.body_->layer) & 1u;
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D& a = colliderOf(fa);
    Collider2D& b = colliderOf(fb);
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    SolidTouch touch;
    if (!trigger) {
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      touch.normal = fromB2(manifold.normal);
      touch.pointCount = std::min(contact->GetManifold()->pointCount, 2);
      for (int i = 0; i < touch.pointCount; ++i) touch.points[i] = fromB2(manifold.points[i]);
      const b2Vec2 at = touch.pointCount > 0 ? manifold.points[0] : fa->GetBody()->GetWorldCenter();
      touch.velocityA = fromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
      touch.velocityB = fromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    }
    contacts.fixturesBegan(a, a.contactId_, b, b.contactId_, trigger, touch);
  }

  void EndContact(b2Contact* contact) override {
    contacts.fixturesEnded(colliderOf(contact->GetFixtureA()).contactId_,
                           colliderOf(contact->GetFixtureB()).contactId_);
  }

  // --- records ---------------------------------------------------------------------------------
  PhysicsBody& recordFor(GameObject& object) {
    if (auto it = byObject.find(&object); it != byObject.end()) return *it->second;
    auto owned = std::make_unique<PhysicsBody>();
    PhysicsBody& rec = *owned;
    rec.object = &object;
    rec.index = bodies.size();
    const Vec3 p = object.position();
    rec.position = p.xy();
    rec.rotation = object.rotation();
    rec.z = p.z;
    rec.version = object.transformVersion();
    rec.scale = planeScale(object);
    rec.layer = object.layer();
    rec.dirty = false;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(rec.position);
    def.angle = rec.rotation * kDegToRad;
    rec.body = world.CreateBody(&def);
    rec.bodyPosition = fromB2(rec.body->GetPosition());
    rec.bodyAngle = rec.body->GetAngle();
    bodies.push_back(std::move(owned));
    byObject.emplace(&object, &rec);
    return rec;
  }

  void destroyRecord(PhysicsBody& rec) {
    world.DestroyBody(rec.body);
    byObject.erase(rec.object);
    const size_t index = rec.index;
    if (index + 1 != bodies.size()) {
      bodies[index] = std::move(bodies.back());
      bodies[index]->index = index;
    }
    bodies.pop_back();  // frees rec
  }

  void adopt(PhysicsBody& rec, RigidBody2D& rb, PhysicsWorld& owner) {
    rec.rigidBody = &rb;
    rb.world_ = &owner;
    rb.body_ = &rec;
    rb.b2body_ = rec.body;
    b2Body& body = *rec.body;
    body.SetType(rb.type_ == BodyType::Dynamic     ? b2_dynamicBody
                 : rb.type_ == BodyType::Kinematic ? b2_kinematicBody
                                                   : b2_staticBody);
    body.SetFixedRotation(!rb.turns());
    body.SetGravityScale(rb.gravityScale_);
    body.SetLinearDamping(rb.drag_);
    body.SetAngularDamping(rb.angularDrag_);
    body.SetLinearVelocity(rb.frozen() ? b2Vec2_zero : toB2(rb.velocity_));
    body.SetAngularVelocity(rb.frozen() ? 0 : rb.angularVelocity_ * kDegToRad);
    body.SetEnabled(rb.isActiveAndEnabled());
  }

  // --- fixtures --------------------------------------------------------------------------------
  void createFixtures(PhysicsBody& rec, Collider2D& c) {
    pieces.clear();
    c.outline(rec.scale, pieces);
    for (const ColliderPiece& piece : pieces) {
      PieceShape shape(piece);
      b2FixtureDef def;
      def.shape = shape.shape;
      def.density = kDensity;
      def.friction = kFriction;
      def.isSensor = c.isTrigger_;
      def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
      c.fixtures_.push_back(rec.body->CreateFixture(&def));
    }
  }

  void destroyFixtures(PhysicsBody& rec, Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) rec.body->DestroyFixture(f);
    c.fixtures_.clear();
  }

  // Same pieces of the same kinds: the shapes change where they are and their contacts carry on;
  // otherwise the fixtures are built again.
  void reshape(PhysicsBody& rec, Collider2D& c) {
    pieces.clear();
    c.outline(rec.scale, pieces);
    bool inPlace = pieces.size() == c.fixtures_.size();
    for (size_t i = 0; inPlace && i < pieces.size(); ++i)
      inPlace = (c.fixtures_[i]->GetType() == b2Shape::e_circle) == pieces[i].circle;
    if (!inPlace) {
      destroyFixtures(rec, c);
      createFixtures(rec, c);
      return;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      PieceShape shape(pieces[i]);
      b2Shape* live = c.fixtures_[i]->GetShape();
      if (pieces[i].circle) {
        *static_cast<b2CircleShape*>(live) = shape.circle;
      } else {
        *static_cast<b2PolygonShape*>(live) = shape.polygon;
      }
    }
    rec.body->ResetMassData();
    // Moving the body onto itself refreshes its fixtures' bounds in the broad phase.
    rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
  }

  void refilter(PhysicsBody& rec) {
    for (Collider2D* c : rec.colliders)
      for (b2Fixture* f : c->fixtures_) f->Refilter();
  }

  // --- the step --------------------------------------------------------------------------------
  // Objects moved by game code (or under a moved parent) take their bodies with them; layer and
  // scale changes reach the fixtures.
  void pushObjectsToBodies() {
    for (const auto& owned : bodies) {
      PhysicsBody& rec = *owned;
      b2Body& body = *rec.body;
      if (!body.IsEnabled()) continue;
      GameObject& object = *rec.object;
      if (rec.rigidBody && rec.rigidBody->frozen()) {
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
      }
      if (object.layer() != rec.layer) {
        rec.layer = object.layer();
        refilter(rec);
      }
      if (!rec.dirty && object.transformVersion() == rec.version && !object.parent()) continue;
      rec.dirty = false;
      rec.version = object.transformVersion();
      const Vec3 p = object.position();
      const float rotation = object.rotation();
      rec.z = p.z;
      if (p.x != rec.position.x || p.y != rec.position.y || rotation != rec.rotation) {
        body.SetTransform({p.x, p.y}, rotation * kDegToRad);
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
        rec.position = p.xy();
        rec.rotation = rotation;
        rec.bodyPosition = fromB2(body.GetPosition());
        rec.bodyAngle = body.GetAngle();
      }
      const Vec2 scale = planeScale(object);
      if (scale != rec.scale) {
        rec.scale = scale;
        for (Collider2D* c : rec.colliders) reshape(rec, *c);
      }
    }
  }

  // A move target becomes the velocity that reaches it in this step; the body's own velocity,
  // gravity and drag come back after the step.
  void applyMoves(float dt) {
    restores.clear();
    for (RigidBody2D* rb : moveRequests) {
      rb->moveRequested_ = false;
      PhysicsBody* rec = rb->body_;
      if (!rec || !rec->body->IsEnabled() || rb->frozen()) continue;
      b2Body& body = *rec->body;
      const b2Vec2 target = toB2(rb->moveTarget_);
      const b2Vec2 delta = target - body.GetPosition();
      restores.push_back({&body, body.GetLinearVelocity(), body.GetGravityScale(), body.GetLinearDamping()});
      body.SetGravityScale(0);
      body.SetLinearDamping(0);
      // Box2D caps a step's travel: a longer move (or a static body) is placed at once.
      const float maxTravel = 0.9f * b2_maxTranslation;
      if (body.GetType() == b2_staticBody || delta.LengthSquared() > maxTravel * maxTravel) {
        body.SetTransform(target, body.GetAngle());
        body.SetLinearVelocity(b2Vec2_zero);
      } else {
        body.SetLinearVelocity((1.0f / dt) * delta);
      }
      body.SetAwake(true);
    }
    moveRequests.clear();
  }

  void restoreAfterMoves() {
    for (const MoveRestore& r : restores) {
      r.body->SetLinearVelocity(r.velocity);
      r.body->SetGravityScale(r.gravityScale);
      r.body->SetLinearDamping(r.damping);
    }
    restores.clear();
  }

  // Bodies that moved carry their objects; a frozen body goes back where it was held.
  void writeBodiesToObjects() {
    for (const auto& owned : bodies) {
      PhysicsBody& rec = *owned;
      if (!rec.rigidBody) continue;
      b2Body& body = *rec.body;
      if (!body.IsEnabled()) continue;
      const Vec2 p = fromB2(body.GetPosition());
      const float angle = body.GetAngle();
      if (rec.rigidBody->frozen()) {
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
        if (p != rec.bodyPosition || angle != rec.bodyAngle)
          body.SetTransform(toB2(rec.bodyPosition), rec.bodyAngle);
        continue;
      }
      if (p == rec.bodyPosition && angle == rec.bodyAngle) continue;
      // An unturned body keeps its object's own rotation rather than a radian round trip of it.
      rec.writeToObject(p, angle, angle == rec.bodyAngle ? rec.rotation : angle * kRadToDeg);
    }
  }
};

// ------------------------------------------------------------------------------------------------

void PhysicsBody::writeToObject(Vec2 p, float angle, float rotationDegrees) {
  PhysicsWorld::writePose(*object, {p.x, p.y, z}, rotationDegrees);
  bodyPosition = p;
  bodyAngle = angle;
  // What the object now reports, so that the next push sees no change unless game code moves it.
  const Vec3 now = object->position();
  position = now.xy();
  rotation = object->rotation();
  version = object->transformVersion();
}

PhysicsWorld::PhysicsWorld(Engine& /*engine*/) : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (retained past their scene) must not reach back into it.
  for (const auto& rec : impl_->bodies) {
    for (Collider2D* c : rec->colliders) {
      c->world_ = nullptr;
      c->body_ = nullptr;
      c->fixtures_.clear();
    }
    if (RigidBody2D* rb = rec->rigidBody) {
      rb->world_ = nullptr;
      rb->body_ = nullptr;
      rb->b2body_ = nullptr;
    }
  }
}

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  w.pushObjectsToBodies();  // positions set on objects move their bodies
  w.applyMoves(dt);         // movePosition targets become this step's velocities
  w.contacts.setInStep(true);
  w.world.Step(dt, kVelocityIterations, kPositionIterations);  // contacts are only recorded here
  w.contacts.setInStep(false);
  w.restoreAfterMoves();     // moved bodies keep their own velocity
  w.writeBodiesToObjects();  // before delivery: handlers see objects where their bodies touched
  w.contacts.deliver();      // ends from outside the step, begins, stays, ends
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
  if (layersCollide(layerA, layerB) == collide) return;
  auto& masks = impl_->layerMasks;
  if (collide) {
    masks[layerA] |= 1u << layerB;
    masks[layerB] |= 1u << layerA;
  } else {
    masks[layerA] &= ~(1u << layerB);
    masks[layerB] &= ~(1u << layerA);
  }
  for (const auto& rec : impl_->bodies)
    if (rec->layer == layerA || rec->layer == layerB) impl_->refilter(*rec);
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return true;
  return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

// ------------------------------------------------------------------------------------------------
// Component lifecycle
// ------------------------------------------------------------------------------------------------

void PhysicsWorld::attach(RigidBody2D& rb) {
  GameObject* object = rb.gameObject();
  if (!object) return;
  PhysicsBody& rec = impl_->recordFor(*object);
  if (rec.rigidBody != &rb) impl_->adopt(rec, rb, *this);
  rec.body->SetEnabled(true);
  rec.dirty = true;  // the object may have moved while its body was out of the world
}

void PhysicsWorld::setEnabled(RigidBody2D& rb, bool enabled) {
  if (!rb.body_) return;
  rb.body_->body->SetEnabled(enabled);
  if (enabled) rb.body_->dirty = true;
}

void PhysicsWorld::detach(RigidBody2D& rb) {
  PhysicsBody* rec = rb.body_;
  if (!rec) return;
  std::erase(impl_->moveRequests, &rb);
  rb.moveRequested_ = false;
  b2Body& body = *rec->body;
  rb.velocity_ = fromB2(body.GetLinearVelocity());
  rb.angularVelocity_ = body.GetAngularVelocity() * kRadToDeg;
  rb.world_ = nullptr;
  rb.body_ = nullptr;
  rb.b2body_ = nullptr;
  rec->rigidBody = nullptr;
  if (rec->colliders.empty()) {
    impl_->destroyRecord(*rec);
    return;
  }
  // The colliders stay, on a static body that follows the object.
  body.SetType(b2_staticBody);
  body.SetEnabled(true);
  rec->dirty = true;
}

void PhysicsWorld::bind(Collider2D& c) {
  if (c.body_) return;
  GameObject* object = c.gameObject();
  if (!object) return;
  Impl& w = *impl_;
  const bool fresh = !w.byObject.contains(object);
  PhysicsBody& rec = w.recordFor(*object);
  // A rigid body on the object owns the body even when the collider woke first.
  if (fresh)
    if (RigidBody2D* rb = object->getComponent<RigidBody2D>()) w.adopt(rec, *rb, *this);
  if (c.contactId_ == 0) c.contactId_ = w.nextContactId++;
  c.world_ = this;
  c.body_ = &rec;
  rec.colliders.push_back(&c);
  w.createFixtures(rec, c);
}

void PhysicsWorld::unbind(Collider2D& c) {
  PhysicsBody* rec = c.body_;
  if (!rec) return;
  impl_->destroyFixtures(*rec, c);
  std::erase(rec->colliders, &c);
  c.world_ = nullptr;
  c.body_ = nullptr;
  if (rec->colliders.empty() && !rec->rigidBody) impl_->destroyRecord(*rec);
}

void PhysicsWorld::reshape(Collider2D& c) {
  if (c.body_) impl_->reshape(*c.body_, c);
}

void PhysicsWorld::rebuild(Collider2D& c) {
  if (!c.body_) return;
  impl_->destroyFixtures(*c.body_, c);
  impl_->createFixtures(*c.body_, c);
}

void PhysicsWorld::requestMove(RigidBody2D& rb) {
  if (rb.moveRequested_) return;
  rb.moveRequested_ = true;
  impl_->moveRequests.push_back(&rb);
}

void PhysicsWorld::writePose(GameObject& object, Vec3 position, float rotation) {
  object.setWorldWithoutVersion(position, rotation);
}

}  // namespace trevalon

// ------------------------------------------------------------------------------------------------
// Box2D's profile clock
// ------------------------------------------------------------------------------------------------
// Box2D 2.4 times every step for its b2Profile with b2Timer, which reads gettimeofday a few times for
// each island of each step: with every enemy an island of its own, that was a sixth of a campaign's
// CPU time, for a profile the game never reads. The shared library calls its timer through the
// dynamic linker, and the program exports these definitions (the linker exports a program's symbols
// that a shared library also has), so they stand in for the library's own: a clock that is never
// read costs nothing, and b2World::GetProfile() reads zeros. Defined here, in the glue's one file that
// every program with physics links.
b2Timer::b2Timer() = default;

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
  return 0;
}
