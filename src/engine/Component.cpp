/*
 * Keeps a component's enabled flag and its named routines and calls, and hands all timed work to
 * the engine's scheduler with the component as owner. Names must be registered before they are
 * started or invoked. Starting work needs an object active in the hierarchy, while stopping needs
 * only an engine, so cleanup still works on a hidden object.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace trevalon {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Before registration there is no engine to tell, and after removal no handler may run. On an
  // inactive object the engine ignores the notice, and onEnable waits until the object activates.
  if (engine_ && !removed_) engine_->onComponentEnableChanged(this);
}

bool Component::isActiveAndEnabled() const {
  // Removal clears object_, so a retained component reads as inactive even with enabled_ still
  // true.
  return enabled_ && object_ && object_->activeInHierarchy();
}

const Clock& Component::time() const {
  return engine_->clock();
}
KeyValueStore& Component::prefs() const {
  return engine_->prefs();
}
Random& Component::random() const {
  return engine_->random();
}

RoutineId Component::startRoutine(Routine routine) {
  // As on the phone engine: a routine cannot start on an inactive or removed object.
  if (!object_ || !object_->activeInHierarchy() || !routine.valid()) return 0;
  return engine_->scheduler().start(this, std::move(routine));
}

RoutineId Component::startRoutine(std::string_view name) {
  for (auto& [n, factory] : routineFactories_) {
    if (n != name) continue;
    if (!object_ || !object_->activeInHierarchy()) return 0;
    // The factory builds a fresh routine for each start, and passing the name along lets
    // stopRoutine(name) find it.
    return engine_->scheduler().start(this, factory(), n);
  }
  logDebug("no routine named \"{}\"", name);
  return 0;
}

void Component::registerRoutine(std::string name, std::function<Routine()> factory) {
  for (auto& [n, f] : routineFactories_) {
    // Registering a name again replaces its factory, so names stay unique and the first match is
    // the only one.
    if (n == name) {
      f = std::move(factory);
      return;
    }
  }
  routineFactories_.emplace_back(std::move(name), std::move(factory));
}

void Component::stopRoutine(RoutineId id) {
  if (engine_) engine_->scheduler().stop(id);
}

void Component::stopRoutine(std::string_view name) {
  // With a count of 0 this component owns nothing scheduled, so the scheduler is not asked to
  // search.
  if (engine_ && scheduledCount_ > 0) engine_->scheduler().stopNamed(this, name);
}

void Component::stopAllRoutines() {
  if (engine_ && scheduledCount_ > 0) engine_->scheduler().stopOwner(this);
}

void Component::registerCall(std::string name, std::function<void()> action) {
  for (auto& [n, a] : calls_) {
    if (n == name) {
      a = std::move(action);
      return;
    }
  }
  calls_.emplace_back(std::move(name), std::move(action));
}

// The pointer leads into calls_, so a later registerCall may leave it dangling; use it at once.
const std::function<void()>* Component::findCall(std::string_view name) const {
  for (const auto& [n, a] : calls_)
    if (n == name) return &a;
  logDebug("no call named \"{}\"", name);
  return nullptr;
}

void Component::invoke(std::string_view name, float delay) {
  if (!object_ || !object_->activeInHierarchy()) return;
  // A period of -1 makes the call run once.
  if (const auto* action = findCall(name))
    engine_->scheduler().schedule(this, std::string(name), *action, delay, -1);
}

void Component::invokeRepeating(std::string_view name, float delay, float period) {
  if (!object_ || !object_->activeInHierarchy()) return;
  if (const auto* action = findCall(name)) {
    engine_->scheduler().schedule(this, std::string(name), *action, delay, period);
  }
}

void Component::cancelInvoke(std::string_view name) {
  if (engine_ && scheduledCount_ > 0) engine_->scheduler().cancelNamed(this, name);
}

void Component::cancelInvoke() {
  if (engine_ && scheduledCount_ > 0) engine_->scheduler().cancelOwner(this);
}

bool Component::isInvoking(std::string_view name) const {
  return engine_ && scheduledCount_ > 0 && engine_->scheduler().isScheduled(this, name);
}

void Component::runAfter(float delay, std::function<void()> action) {
  if (!object_ || !object_->activeInHierarchy()) return;
  engine_->scheduler().schedule(this, {}, std::move(action), delay, -1);
}

}  // namespace trevalon
