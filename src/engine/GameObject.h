#pragma once
// An object of a scene: name, tag, layer, own active flag, parent, ordered children, components and
// a transform. Objects are created and owned by the Engine; game code holds them by Handle.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace trevalon {

class Component;
class Engine;

class GameObject : public Trackable {
 public:
  GameObject(Engine& engine, std::string name, uint64_t creationOrder);
  ~GameObject() override;

  Engine& engine() const { return *engine_; }
  uint64_t creationOrder() const { return creationOrder_; }

  // --- identity -----------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0-31; other values are ignored

  // --- activity -----------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  // Active when it and all its ancestors are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Destroy requested this frame (or a delayed destroy); the object stays findable until the end of frame.
  bool destroyRequested() const { return destroyRequested_; }

  // --- hierarchy ----------------------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  // Child indexes count every child, active or not, in order.
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;  // nullptr when out of range
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* findChild(std::string_view name) const;  // direct child by name, active or not
  // Re-parents; keeps the world position, rotation and scale when worldStays is true.
  void setParent(GameObject* parent, bool worldStays = true);
  bool isDescendantOf(const GameObject* ancestor) const;

  // --- transform ----------------------------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Vec3 position() const;  // world
  void setPosition(Vec3 p);
  void translate(Vec3 d) { setPosition(position() + d); }
  // Rotation about the depth axis in degrees; full Euler angles where a scene needs them.
  float localRotation() const { return localEuler_.z; }
  void setLocalRotation(float degrees);
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e);
  float rotation() const;  // world, about z
  void setRotation(float degrees);
  Vec3 eulerAngles() const;  // world: x and y are the local ones, z composes with the parents
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 lossyScale() const;
  // Bumped whenever this object's own transform is written (the physics glue pushes such moves).
  uint32_t transformVersion() const { return transformVersion_; }
  // World values derived from the parents.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // --- components ---------------------------------------------------------------------------
  template <class T, class... Args>
  T* addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class PhysicsWorld;  // writes body poses back without bumping transformVersion
  void attachComponent(std::shared_ptr<Component> component, unsigned handlerMask);
  void refreshHierarchyActive(bool parentActive);
  bool awaitingActivation() const;
  void setWorldWithoutVersion(Vec3 position, float rotation);  // physics write-back

  // The world values worked out from the parents, kept until this object's transform or an ancestor's
  // changes: a body under a ring, read every physics step, costs no walk up its parents while
  // nothing above it moves. A pose is known only while its parent's is, so a change walks down only
  // as far as poses were worked out.
  struct WorldPose {
    Vec3 position;
    Vec3 scale;
    float rotation = 0;
    float cos = 1, sin = 0;  // of the rotation
  };
  const WorldPose& worldPose() const;
  void localTransformChanged();  // a local value of this object or its parent changed
  void forgetWorldPose() const;

  Engine* engine_;
  uint64_t creationOrder_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once the engine activates it
  bool destroyRequested_ = false;
  bool live_ = false;  // activated by the engine (a tree being built is not yet)
  bool removed_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  uint32_t transformVersion_ = 0;
  mutable WorldPose worldPose_;
  mutable bool worldPoseKnown_ = false;
};

// Shows or hides `object` when there is one: scene parts the game reaches may be absent.
void setShown(GameObject* object, bool shown);
inline void setShown(const Handle<GameObject>& object, bool shown) {
  setShown(object.get(), shown);
}

// The object at a path of child indices below `root` (the scenes' "child 1 -> child 2"); nullptr when
// `root` or a step is missing.
GameObject* childAt(GameObject* root, std::initializer_list<int> path);

}  // namespace trevalon

#include "engine/GameObject.inl"
