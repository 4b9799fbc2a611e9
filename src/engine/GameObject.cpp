/*
 * Keeps an object's place in the tree, its active state and its transform. Local values are what
 * is stored; world values are worked out on demand through the parents and cached until a local
 * value or a parent link changes. Activity flows the other way, pushed down from the changed
 * object, with the engine told at each object whose state flips. The engine is also told of name
 * and tag changes, so that its lookups stay in step.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace trevalon {

namespace {
void turning(float degrees, float& c, float& s) {
  const float r = degrees * kDegToRad;
  c = std::cos(r);
  s = std::sin(r);
}
Vec3 turned(Vec3 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float c, s;
  turning(degrees, c, s);
  return turned(v, c, s);
}
float safeDivide(float a, float b) {
  return b == 0 ? 0 : a / b;
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string name, uint64_t creationOrder)
    : engine_(&engine), creationOrder_(creationOrder), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The old name is kept because the engine's index still lists the object under it. An inactive
  // object is not in the index, so it needs no move.
  std::string old = std::move(name_);
  name_ = std::move(name);
  if (activeInHierarchy_) engine_->reindexName(this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (activeInHierarchy_) engine_->reindexTag(this, old);
}

void GameObject::setLayer(int layer) {
  if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_ || removed_) return;
  activeSelf_ = active;
  if (awaitingActivation()) return;  // the engine reads activeSelf when it activates the tree
  engine_->traceActive(*this, !active);
  // A root has no parent to hold it back, so it counts as standing under an active one.
  refreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

bool GameObject::awaitingActivation() const {
  return !live_;
}

void GameObject::refreshHierarchyActive(bool parentActive) {
  const bool now = activeSelf_ && parentActive;
  // Children depend on this flag and their own, so an unchanged flag ends the walk here. Otherwise
  // the flag is set before the engine is told, so handlers already see the new state.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  engine_->onHierarchyActiveChanged(this, now);
  // A handler above may have re-parented or removed children: walk a copy.
  std::vector<GameObject*> kids = children_;
  // The flag is read afresh for each child, since a handler may have switched this object again.
  for (GameObject* c : kids)
    if (c->parent_ == this) c->refreshHierarchyActive(activeInHierarchy_);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<size_t>(index)];
}

void setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

GameObject* childAt(GameObject* root, std::initializer_list<int> path) {
  for (int index : path) root = root ? root->child(index) : nullptr;
  return root;
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (GameObject* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

bool GameObject::isDescendantOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

void GameObject::setParent(GameObject* parent, bool worldStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which the walks up the
  // parents need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this)) || removed_) return;
  if (parent && parent->removed_) return;
  // Read before the links change, because these values derive from the old parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  forgetWorldPose();
  if (worldStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local scale 0.5. A parent scale of 0 on an
    // axis gives 0 there.
    setLocalScale(
        {safeDivide(worldScale.x, ps.x), safeDivide(worldScale.y, ps.y), safeDivide(worldScale.z, ps.z)});
  }
  ++transformVersion_;
  if (live_) refreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::localTransformChanged() {
  ++transformVersion_;
  forgetWorldPose();
}

void GameObject::forgetWorldPose() const {
  // Nothing below an unknown pose is known either.
  if (!worldPoseKnown_) return;
  worldPoseKnown_ = false;
  for (const GameObject* c : children_) c->forgetWorldPose();
}

const GameObject::WorldPose& GameObject::worldPose() const {
  if (worldPoseKnown_) return worldPose_;
  // Rotation and scale summed and multiplied from the object up, and the position through the
  // parent's transform, in the very order a walk up the parents works them out.
  WorldPose w;
  // Asking the parent to transform the point makes its pose known first. That keeps the rule
  // forgetWorldPose() relies on when it stops early: a known pose has known poses all the way up.
  w.position = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
  w.rotation = localEuler_.z;
  w.scale = localScale_;
  for (const GameObject* o = parent_; o; o = o->parent_) {
    w.rotation += o->localEuler_.z;
    w.scale = {w.scale.x * o->localScale_.x, w.scale.y * o->localScale_.y, w.scale.z * o->localScale_.z};
  }
  // At rotation 0 the defaults, cosine 1 and sine 0, already hold.
  if (w.rotation != 0) turning(w.rotation, w.cos, w.sin);
  worldPose_ = w;
  worldPoseKnown_ = true;
  return worldPose_;
}

void GameObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  localTransformChanged();
}

Vec3 GameObject::position() const {
  return parent_ ? worldPose().position : localPosition_;
}

void GameObject::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void GameObject::setLocalRotation(float degrees) {
  localEuler_.z = degrees;
  localTransformChanged();
}

void GameObject::setLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  localTransformChanged();
}

float GameObject::rotation() const {
  return parent_ ? worldPose().rotation : localEuler_.z;
}

void GameObject::setRotation(float degrees) {
  // World rotations add up along the parents, so world 90 under a parent at 60 is stored as local
  // 30.
  setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

Vec3 GameObject::eulerAngles() const {
  return {localEuler_.x, localEuler_.y, rotation()};
}

void GameObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  localTransformChanged();
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? worldPose().scale : localScale_;
}

// Scales, then turns, then moves. With the object at (10, 0), rotation 90 and scale 2, local (1,
// 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 GameObject::transformPoint(Vec3 local) const {
  const WorldPose& w = worldPose();
  const Vec3 scaled{local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z};
  return w.position + (w.rotation == 0 ? scaled : turned(scaled, w.cos, w.sin));
}

// Undoes transformPoint() in reverse order: (10, 2) in the same example goes back through (0, 2)
// and (2, 0) to (1, 0). An axis with scale 0 cannot be undone and yields 0.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  const WorldPose& w = worldPose();
  const Vec3 d = rotateZ(world - w.position, -w.rotation);
  return {safeDivide(d.x, w.scale.x), safeDivide(d.y, w.scale.y), safeDivide(d.z, w.scale.z)};
}

// Writes the fields directly instead of through the setters, which would bump transformVersion_
// and make the physics result look like a move by the game. The cached poses must still be
// dropped, here and below.
void GameObject::setWorldWithoutVersion(Vec3 p, float degrees) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  localEuler_.z = parent_ ? degrees - parent_->rotation() : degrees;
  forgetWorldPose();
}

void GameObject::attachComponent(std::shared_ptr<Component> component, unsigned handlerMask) {
  // Taken before the move empties the pointer. The object already holds the component when the
  // engine registers it.
  Component* raw = component.get();
  components_.push_back(std::move(component));
  engine_->registerComponent(raw, this, handlerMask);
}

}  // namespace trevalon
