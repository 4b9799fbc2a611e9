#include "engine/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/AudioMixer.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/services/NoticeQueue.h"

namespace trevalon {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 100;

// Lists kept in creation order; objects are appended in that order, so most inserts are at the end.
void insertInOrder(std::vector<GameObject*>& list, GameObject* object) {
  if (list.empty() || list.back()->creationOrder() < object->creationOrder()) {
    list.push_back(object);
    return;
  }
  auto at = std::lower_bound(list.begin(), list.end(), object, [](const GameObject* a, const GameObject* b) {
    return a->creationOrder() < b->creationOrder();
  });
  if (at == list.end() || *at != object) list.insert(at, object);
}

void eraseFrom(StringMap<std::vector<GameObject*>>& index, const std::string& key, GameObject* object) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  auto at = std::lower_bound(list.begin(), list.end(), object, [](const GameObject* a, const GameObject* b) {
    return a->creationOrder() < b->creationOrder();
  });
  if (at != list.end() && *at == object) list.erase(at);
  if (list.empty()) index.erase(it);
}

bool createdBefore(const Component* a, const Component* b) {
  return a->creationOrder() < b->creationOrder();
}

nlohmann::ordered_json storedValueJson(const StoredValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  return std::get<std::string>(value);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      store_(std::move(config_.store)),
      trace_(clock_),
      scheduler_(clock_),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
  if (config_.wallClockStart) {
    wallClock_ =
        std::make_unique<SimulatedWallClock>(clock_, *config_.wallClockStart, config_.wallClockUtcOffset);
  } else {
    wallClock_ = std::make_unique<SystemWallClock>();
  }
  store_.setWriteListener([this](std::string_view key, const StoredValue& value) {
    if (trace_.wants("store")) trace_.emit("store", {{"key", key}, {"value", storedValueJson(value)}});
  });
}

Engine::~Engine() {
  // Taking the game apart is no event of the run, and what the trace wrote to may be gone already.
  trace_.setOutput(nullptr);
  trace_.setObserver(nullptr);
  unloadScene();
  store_.commit();
  services_.clear();
}

// ------------------------------------------------------------------------------------------------
// One frame. Each step is one call; the order is the contract every component is written against.
// ------------------------------------------------------------------------------------------------
void Engine::frame() {
  using S = FrameStep;
  ++clock_.frameCount;
  stepTimes_ = {};
  runStep(S::Load, &Engine::loadRequestedScene);         // 1. a requested scene replaces the current one
  runStep(S::Input, &Engine::sampleInput);               // 2. finger, keys, axes; then notices from threads
  runStep(S::Input, &Engine::advanceClock);              // 3. unscaled and scaled frame time
  runStep(S::Starts, &Engine::runPendingStarts);         // 4. start() of components not yet started
  runStep(S::Physics, &Engine::runPhysicsSteps);         // 5. fixed steps: fixedUpdate, physics, contacts
  runStep(S::Starts, &Engine::runPendingStarts);         // 6. start() of what step 5 created
  runStep(S::Updates, &Engine::runUpdates);              // 7. update()
  runStep(S::Calls, &Engine::runDueCalls);               // 8. delayed and repeating calls that are due
  runStep(S::Routines, &Engine::resumeRoutines);         // 9. routines whose wait is over
  runStep(S::LateUpdates, &Engine::runLateUpdates);      // 10. lateUpdate()
  runStep(S::Draw, &Engine::drawAndEndOfFrame);          // 11. draw, then end-of-frame routines
  runStep(S::Removal, &Engine::removeDestroyedObjects);  // 12. last: handlers above may still find them
  runStep(S::Store, &Engine::commitStore);               // 13. one transaction for what this frame wrote
  runStep(S::Wait, &Engine::waitForNextFrame);           // 14. window: pace to the target frame rate
}

void Engine::runStep(FrameStep step, void (Engine::*run)()) {
  if (!measuringSteps_) {
    (this->*run)();
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  (this->*run)();
  stepTimes_[step] += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Engine::loadRequestedScene() {
  if (!requestedScene_) return;
  const SceneDefinition* scene = requestedScene_;
  requestedScene_ = nullptr;
  unloadScene();
  // The old scene's sounds are gone; what the new one hears starts afresh, heard or not before.
  if (auto* mixer = services_.get<AudioMixer>()) mixer->startScene();
  store_.idle();  // a scene load is a quiet moment for the store to tidy up
  activeScene_ = scene;
  ++sceneGeneration_;
  trace_.emit("scene", {{"index", scene->buildIndex}, {"name", scene->name}});
  loadingScene_ = true;
  {
    BuildScope build(*this);
    if (scene->build) scene->build(*this);
    loadingScene_ = false;  // objects activated by the scope's end are part of the scene, not creations
  }
}

void Engine::sampleInput() {
  RawInput raw = host_ ? host_->sampleInput(clock_.unscaledTime) : RawInput{};
  advanceInput(input_, raw);
  // Adverts and the remote record answer from other threads; their notices are handled here, in order.
  if (auto* notices = services_.get<NoticeQueue>()) notices->drain();
}

void Engine::advanceClock() {
  float dt = host_ ? host_->unscaledFrameTime() : Clock::kHeadlessFrameTime;
  dt = std::clamp(dt, 0.0f, Clock::kMaxFrameTime);
  clock_.unscaledDeltaTime = dt;
  clock_.frameDeltaTime = dt * clock_.timeScale;
  clock_.time += clock_.frameDeltaTime;
  clock_.unscaledTime += dt;
  clock_.advancedFrame = clock_.frameCount;
}

void Engine::runPendingStarts() {
  // By index: a start() may create components, which join the end of the list and start in this pass.
  // One that cannot start yet (hidden object, disabled) leaves the list until it can: the hidden parts
  // of a scene (the heroes not chosen, closed panels) cost the frame nothing while they wait.
  for (startCursor_ = 0; startCursor_ < pendingStarts_.size(); ++startCursor_) {
    Component* c = pendingStarts_[startCursor_];
    pendingStarts_[startCursor_] = nullptr;
    if (!c || c->removed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      c->startWaits_ = true;
      continue;
    }
    c->started_ = true;
    startingOrder_ = c->creationOrder_;
    c->start();
  }
  startingOrder_ = 0;
  pendingStarts_.clear();
  if (startsNextPass_.empty()) return;
  pendingStarts_.swap(startsNextPass_);
  std::sort(pendingStarts_.begin(), pendingStarts_.end(), createdBefore);
}

void Engine::requeueStart(Component* c) {
  c->startWaits_ = false;
  // Had it stayed in the list, a pass would reach it in its creation order: one older than the
  // component starting now has been passed over this time and starts in the next pass.
  auto unvisited = pendingStarts_.begin();
  if (startingOrder_ != 0) {
    if (c->creationOrder_ < startingOrder_) {
      startsNextPass_.push_back(c);
      return;
    }
    unvisited += static_cast<std::ptrdiff_t>(startCursor_ + 1);
  }
  pendingStarts_.insert(std::upper_bound(unvisited, pendingStarts_.end(), c, createdBefore), c);
}

template <class F>
void Engine::forEachComponent(std::vector<Component*>& list, F&& call) {
  // Components added by a handler join the end and are not visited this time (they have not started).
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c->removed_ || !c->started_ || !c->isActiveAndEnabled()) continue;
    call(*c);
  }
}

void Engine::runPhysicsSteps() {
  int steps = 0;
  while (clock_.fixedTime + Clock::kFixedStep <= clock_.time + 1e-9) {
    clock_.fixedTime += Clock::kFixedStep;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      clock_.fixedTime = clock_.time;  // a runaway time scale drops steps instead of stalling the frame
      break;
    }
    clock_.inFixedStep = true;
    forEachComponent(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
    physics_->step(Clock::kFixedStep);
    clock_.inFixedStep = false;
  }
}

void Engine::runUpdates() {
  forEachComponent(updaters_, [](Component& c) { c.update(); });
}

void Engine::runDueCalls() {
  scheduler_.runDueCalls();
}

void Engine::resumeRoutines() {
  scheduler_.resumeDue();
}

void Engine::runLateUpdates() {
  forEachComponent(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
}

void Engine::drawAndEndOfFrame() {
  if (host_) host_->draw(*this);
  scheduler_.resumeEndOfFrame();
}

void Engine::removeDestroyedObjects() {
  flushActiveChanges();
  for (auto& d : delayedDestroys_) {
    GameObject* o = d.object.get();
    if (!o) continue;
    if (clock_.time + 1e-7 >= d.due) {
      destroyQueue_.push_back(o);
      d.object.reset();
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object.present(); });
  if (destroyQueue_.empty()) return;

  // onDestroy handlers may destroy more: those go in the same pass.
  while (!destroyQueue_.empty()) {
    std::vector<GameObject*> batch;
    batch.swap(destroyQueue_);
    for (GameObject* o : batch) {
      if (o->removed_) continue;
      if (!loadingScene_) traceObject("destroy", *o);
      removeObjectNow(o, false);
    }
  }
  // Lists first, then memory: nothing may point at a freed component.
  auto gone = [](Component* c) { return c == nullptr || c->removed_; };
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(appListeners_, gone);
  std::erase_if(allComponents_, gone);
  std::erase_if(pendingStarts_, gone);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
}

void Engine::commitStore() {
  if (!store_.hasPendingWrites()) return;
  // The trace is out before the save holds what it says, so that a game killed at any moment never
  // leaves a save ahead of its trace.
  trace_.flush();
  // A commit that fails keeps its entries, and the next frame tries again; the backend says so once.
  store_.commit();
}

void Engine::waitForNextFrame() {
  if (host_) host_->waitForNextFrame(clock_.targetFrameRate);
}

// ------------------------------------------------------------------------------------------------
// Objects and components
// ------------------------------------------------------------------------------------------------
GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), nextObjectOrder_++);
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  if (parent) raw->setParent(parent, false);
  if (buildDepth_ > 0) {
    buildCreated_.push_back(raw);
  } else {
    BuildScope single(*this);
    buildCreated_.push_back(raw);
  }
  return raw;
}

GameObject* Engine::instantiate(const Template& recipe, Vec3 position, float rotation, GameObject* parent) {
  GameObject* root = nullptr;
  {
    BuildScope build(*this);
    root = recipe ? recipe(*this) : nullptr;
    if (root) {
      if (parent) root->setParent(parent, false);
      root->setPosition(position);
      root->setRotation(rotation);
    }
  }
  if (root && !loadingScene_) traceObject("create", *root);
  return root;
}

GameObject* Engine::instantiate(std::string_view path, Vec3 position, float rotation, GameObject* parent) {
  const Template* recipe = resources_.findTemplate(path);
  return recipe ? instantiate(*recipe, position, rotation, parent) : nullptr;
}

void Engine::destroy(GameObject* object, float delay) {
  if (!object || object->removed_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({object, clock_.time + delay});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyQueue_.push_back(object);
}

void Engine::endBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> created;
  created.swap(buildCreated_);
  // The roots of this batch hang from nothing or from an object that was already live.
  std::vector<GameObject*> batchRoots;
  for (GameObject* o : created)
    if (!o->removed_ && (!o->parent_ || o->parent_->live_)) batchRoots.push_back(o);
  for (GameObject* o : created) o->live_ = true;
  // Depth first from each root, roots in creation order: awake/onEnable see their parents settled.
  for (GameObject* o : batchRoots)
    if (!o->removed_) o->refreshHierarchyActive(o->parent_ ? o->parent_->activeInHierarchy_ : true);
}

void Engine::registerComponent(Component* component, GameObject* object, unsigned mask) {
  component->object_ = object;
  component->engine_ = this;
  component->handlerMask_ = mask;
  component->creationOrder_ = nextComponentOrder_++;
  if (mask & kHandlesFixedUpdate) fixedUpdaters_.push_back(component);
  if (mask & kHandlesUpdate) updaters_.push_back(component);
  if (mask & kHandlesLateUpdate) lateUpdaters_.push_back(component);
  if (mask & kHandlesApplication) appListeners_.push_back(component);
  allComponents_.push_back(component);
  pendingStarts_.push_back(component);
  // On a live, active object the new component wakes at once; otherwise when its object activates.
  if (object->live_ && object->activeInHierarchy_) {
    component->awoken_ = true;
    component->awake();
    if (component->enabled_ && !component->removed_ && object->activeInHierarchy_) {
      component->enabledNotified_ = true;
      component->onEnable();
    }
  }
}

void Engine::onHierarchyActiveChanged(GameObject* object, bool active) {
  if (active) {
    indexObject(object);
    for (const auto& c : object->components_)
      if (c->startWaits_ && c->enabled_ && !c->removed_) requeueStart(c.get());
    // By index: a handler may add components to this object.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->removed_) continue;
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
      if (!object->activeInHierarchy_) return;  // awake hid its own object
      if (c->enabled_ && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        c->onEnable();
      }
    }
  } else {
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Component* c = object->components_[i].get();
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->onDisable();
      }
    }
    stopOwnedWork(object);
    unindexObject(object);
  }
}

void Engine::onComponentEnableChanged(Component* c) {
  GameObject* o = c->object_;
  if (!o || !o->live_ || !o->activeInHierarchy_) return;
  if (c->enabled_ && c->startWaits_) requeueStart(c);
  if (c->enabled_ && !c->enabledNotified_) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    c->enabledNotified_ = true;
    c->onEnable();
  } else if (!c->enabled_ && c->enabledNotified_) {
    c->enabledNotified_ = false;
    c->onDisable();
  }
}

void Engine::stopOwnedWork(GameObject* object) {
  for (const auto& c : object->components_) {
    if (c->scheduledCount_ == 0) continue;
    scheduler_.stopOwner(c.get());
    scheduler_.cancelOwner(c.get());
  }
}

void Engine::removeObjectNow(GameObject* object, bool sceneUnload) {
  // Children first, so a parent's onDestroy still sees a consistent (empty) subtree removed.
  std::vector<GameObject*> kids = object->children_;
  for (GameObject* c : kids) removeObjectNow(c, sceneUnload);
  if (object->activeInHierarchy_) {
    for (const auto& c : object->components_) {
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->onDisable();
      }
    }
  }
  for (const auto& c : object->components_)
    if (c->awoken_) c->onDestroy();
  stopOwnedWork(object);
  if (object->activeInHierarchy_) unindexObject(object);
  object->activeInHierarchy_ = false;
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    object->parent_ = nullptr;
    object->forgetWorldPose();
  }
  for (const auto& c : object->components_) {
    c->removed_ = true;
    c->object_ = nullptr;
    c->untrack();
  }
  object->removed_ = true;
  object->untrack();
}

void Engine::unloadScene() {
  // Every object of the scene goes; retained components keep their plain values.
  std::vector<GameObject*> rootsNow = roots();
  loadingScene_ = true;
  for (GameObject* r : rootsNow)
    if (!r->removed_) removeObjectNow(r, true);
  loadingScene_ = false;
  scheduler_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  appListeners_.clear();
  allComponents_.clear();
  pendingStarts_.clear();
  delayedDestroys_.clear();
  destroyQueue_.clear();
  objects_.clear();
  byTag_.clear();
  byName_.clear();
}

// ------------------------------------------------------------------------------------------------
// Lookups: indexes of the objects active in the hierarchy, so a lookup costs what it returns.
// ------------------------------------------------------------------------------------------------
void Engine::indexObject(GameObject* o) {
  insertInOrder(byTag_[o->tag_], o);
  insertInOrder(byName_[o->name_], o);
}

void Engine::unindexObject(GameObject* o) {
  eraseFrom(byTag_, o->tag_, o);
  eraseFrom(byName_, o->name_, o);
}

void Engine::reindexTag(GameObject* o, const std::string& oldTag) {
  eraseFrom(byTag_, oldTag, o);
  insertInOrder(byTag_[o->tag_], o);
}

void Engine::reindexName(GameObject* o, const std::string& oldName) {
  eraseFrom(byName_, oldName, o);
  insertInOrder(byName_[o->name_], o);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? std::vector<GameObject*>{} : it->second;
}

size_t Engine::countWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? 0 : it->second.size();
}

GameObject* Engine::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<GameObject*> Engine::findAllNamed(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? std::vector<GameObject*>{} : it->second;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> result;
  for (const auto& o : objects_)
    if (!o->parent_ && !o->removed_) result.push_back(o.get());
  return result;
}

// ------------------------------------------------------------------------------------------------
// Scenes, clock and application notices
// ------------------------------------------------------------------------------------------------
bool Engine::loadScene(int buildIndex) {
  const SceneDefinition* scene = scenes_.find(buildIndex);
  if (!scene) {
    logDebug("no scene with build index {}", buildIndex);
    return false;
  }
  requestedScene_ = scene;
  trace_.emit("load_request", {{"index", scene->buildIndex}, {"name", scene->name}});
  return true;
}

bool Engine::loadScene(std::string_view name) {
  const SceneDefinition* scene = scenes_.find(name);
  if (!scene) {
    logDebug("no scene named \"{}\"", name);
    return false;
  }
  requestedScene_ = scene;
  trace_.emit("load_request", {{"index", scene->buildIndex}, {"name", scene->name}});
  return true;
}

void Engine::setTimeScale(float scale) {
  if (scale < 0) scale = 0;
  if (scale == clock_.timeScale) return;
  clock_.timeScale = scale;
  if (trace_.wants("timescale")) trace_.emit("timescale", {{"scale", Trace::roundTime(scale)}});
}

void Engine::notifyPause(bool paused) {
  trace_.emit(paused ? "pause" : "resume");
  const size_t count = appListeners_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = appListeners_[i];
    if (!c->removed_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  }
  if (paused) {
    commitStore();
    store_.idle();
  }
}

void Engine::notifyQuit() {
  const size_t count = appListeners_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = appListeners_[i];
    if (!c->removed_ && c->isActiveAndEnabled()) c->onApplicationQuit();
  }
  commitStore();
  store_.idle();
}

void Engine::requestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  trace_.emit("quit");
}

void Engine::traceObject(std::string_view ev, const GameObject& object) {
  if (trace_.wants(ev)) trace_.emit(ev, {{"name", object.name()}, {"tag", object.tag()}});
}

void Engine::traceActive(const GameObject& object, bool wasActive) {
  if (!trace_.wants("active") || loadingScene_) return;
  const Handle<GameObject> handle(const_cast<GameObject*>(&object));
  for (const auto& c : activeChanges_)
    if (c.object == handle) return;  // the first state of the frame is the one compared against
  activeChanges_.push_back({handle, object.name(), wasActive});
}

void Engine::flushActiveChanges() {
  // Shown and hidden again within one frame is nothing anyone saw: only changes that stand are traced.
  for (const auto& c : activeChanges_) {
    const GameObject* o = c.object.get();
    if (o && o->activeSelf() != c.wasActive)
      trace_.emit("active", {{"name", c.name}, {"active", o->activeSelf()}});
  }
  activeChanges_.clear();
}

}  // namespace trevalon
