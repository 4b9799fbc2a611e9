#pragma once
// A component: a small object with one job, attached to a GameObject, called by the frame loop.
//
// Handlers are public virtuals; the engine visits a component in a per-frame list only when its class
// overrides that handler, so components with no per-frame work cost nothing per frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Clock.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace trevalon {

class Engine;
class GameObject;
class Collider2D;
struct Collision2D;
class KeyValueStore;
class Random;

enum HandlerBit : unsigned {
  kHandlesFixedUpdate = 1u << 0,
  kHandlesUpdate = 1u << 1,
  kHandlesLateUpdate = 1u << 2,
  kHandlesContacts = 1u << 3,
  kHandlesApplication = 1u << 4,
};

class Component : public Trackable, public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  ~Component() override;

  // --- lifecycle handlers -------------------------------------------------------------------
  virtual void awake() {}      // when its object is first active
  virtual void onEnable() {}   // enabled and active in hierarchy
  virtual void onDisable() {}  // no longer both
  virtual void start() {}      // once, before its first physics step or frame update
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDestroy() {}

  // --- contacts (to the enabled components of the collider's object) --------------------------
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}

  // --- application notices ------------------------------------------------------------------
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

  // --- state --------------------------------------------------------------------------------
  // The object it is attached to; nullptr once that object is gone (a retained component lives on).
  GameObject* gameObject() const { return object_; }
  Engine& engine() const { return *engine_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  uint64_t creationOrder() const { return creationOrder_; }
  unsigned handlerMask() const { return handlerMask_; }
  // A strong reference that keeps this component's plain values alive past its scene (class-wide
  // owners such as a carried home manager); its handles to scene objects still go absent.
  template <class T>
  std::shared_ptr<T> retainAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  // Shortcuts to the engine's services.
  const Clock& time() const;
  float deltaTime() const { return time().deltaTime(); }
  KeyValueStore& prefs() const;
  Random& random() const;

  // --- timed routines -----------------------------------------------------------------------
  RoutineId startRoutine(Routine routine);
  // Starts a routine registered under this name; nothing when none is.
  RoutineId startRoutine(std::string_view name);
  void registerRoutine(std::string name, std::function<Routine()> factory);
  void stopRoutine(RoutineId id);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // --- delayed and repeating calls (by name) --------------------------------------------------
  void registerCall(std::string name, std::function<void()> action);
  void invoke(std::string_view name, float delay);
  void invokeRepeating(std::string_view name, float delay, float period);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();  // every call of this component
  bool isInvoking(std::string_view name) const;
  // An unnamed delayed call; it behaves as a timed routine of this component.
  void runAfter(float delay, std::function<void()> action);

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;

  const std::function<void()>* findCall(std::string_view name) const;

  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable was called without a matching onDisable
  bool removed_ = false;
  bool startWaits_ = false;  // not started, out of the pending list until it is active and enabled
  unsigned handlerMask_ = 0;
  uint64_t creationOrder_ = 0;
  int scheduledCount_ = 0;  // routines and calls it owns, so deactivation can skip components with none
  std::vector<std::pair<std::string, std::function<Routine()>>> routineFactories_;
  std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

// Which handlers a component class overrides, found at compile time.
template <class T>
constexpr unsigned handlerMaskOf() {
  static_assert(std::is_base_of_v<Component, T>);
  unsigned mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
    mask |= kHandlesFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) mask |= kHandlesUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) mask |= kHandlesLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter2D), void (Component::*)(Collider2D&)>) {
    mask |= kHandlesContacts;
  }
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay2D), void (Component::*)(Collider2D&)>) {
    mask |= kHandlesContacts;
  }
  if constexpr (!std::is_same_v<decltype(&T::onTriggerExit2D), void (Component::*)(Collider2D&)>) {
    mask |= kHandlesContacts;
  }
  if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter2D), void (Component::*)(const Collision2D&)>) {
    mask |= kHandlesContacts;
  }
  if constexpr (!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>) {
    mask |= kHandlesApplication;
  }
  if constexpr (!std::is_same_v<decltype(&T::onApplicationQuit), void (Component::*)()>) {
    mask |= kHandlesApplication;
  }
  return mask;
}

}  // namespace trevalon
