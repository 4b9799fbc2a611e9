#pragma once
// The runtime: owns the objects of the current scene, the clock, the routines, the lookups, physics,
// input, resources, the store and the trace, and runs one frame in a fixed order (frame()).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/FrameSteps.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Store.h"
#include "engine/StringMap.h"
#include "engine/Trace.h"
#include "engine/WallClock.h"

namespace trevalon {

class PhysicsWorld;

// Where the outside world plugs in: the frame's input, drawing, and the wait for the next frame.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual RawInput sampleInput(double unscaledTime) = 0;
  // Measured unscaled frame time in a window; the sim answers exactly 1/35 s.
  virtual float unscaledFrameTime() = 0;
  virtual void draw(Engine& /*engine*/) {}
  virtual void waitForNextFrame(int /*targetFrameRate*/) {}
};

struct EngineConfig {
  uint64_t seed = 1;
  std::unique_ptr<StoreBackend> store;       // none: values in memory only
  std::optional<LocalTicks> wallClockStart;  // simulated wall clock from this moment; none: the system clock
  int64_t wallClockUtcOffset = 0;            // the simulated clock's zone, seconds east of UTC
  Settings settings;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services ------------------------------------------------------------------------------
  const Clock& clock() const { return clock_; }
  const InputState& input() const { return input_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  const Resources& resources() const { return resources_; }
  SceneRegistry& scenes() { return scenes_; }
  KeyValueStore& prefs() { return store_; }
  Trace& trace() { return trace_; }
  PhysicsWorld& physics() { return *physics_; }
  RoutineScheduler& scheduler() { return scheduler_; }
  const WallClock& wallClock() const { return *wallClock_; }
  Services& services() { return services_; }
  const Services& services() const { return services_; }
  Settings& settings() { return config_.settings; }
  const Settings& settings() const { return config_.settings; }
  void setHost(FrameHost* host) { host_ = host; }

  void setTimeScale(float scale);
  void setTargetFrameRate(int fps) { clock_.targetFrameRate = fps; }

  // --- the frame ----------------------------------------------------------------------------
  void frame();
  // While on, each frame measures the wall time of its steps; stepTimes() holds the last frame's.
  void setMeasuringSteps(bool on) { measuringSteps_ = on; }
  const FrameStepTimes& stepTimes() const { return stepTimes_; }

  // --- objects ------------------------------------------------------------------------------
  // A new active object at the origin. While a scene or template is being built, awake/onEnable
  // wait until the whole tree exists; otherwise they run at once.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Builds a template's tree at a world position and rotation; awake/onEnable run at once.
  GameObject* instantiate(const Template& recipe, Vec3 position, float rotation = 0,
                          GameObject* parent = nullptr);
  // By resource path; nullptr (and the caller skips) when there is no such template.
  GameObject* instantiate(std::string_view path, Vec3 position, float rotation = 0,
                          GameObject* parent = nullptr);
  // Removed at the end of this frame, or at the end of the first frame whose game time reaches the delay.
  void destroy(GameObject* object, float delay = 0);
  // Groups creations so that awake/onEnable run once the whole tree exists (scene and template builders).
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
    ~BuildScope() { engine_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- lookups (only active objects; destroyed ones until the end of the frame) ----------------
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  size_t countWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  std::vector<GameObject*> findAllNamed(std::string_view name) const;
  template <class T>
  T* findObjectOfType() const;
  template <class F>
  void forEachWithTag(std::string_view tag, F&& visit) const;
  // Every root object of the scene, in creation order, active or not.
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return objects_.size(); }

  // --- scenes -------------------------------------------------------------------------------
  // Takes effect at the start of the next frame; the rest of the calling handler still runs.
  // False when no scene has that index or name.
  bool loadScene(int buildIndex);
  bool loadScene(std::string_view name);
  const SceneDefinition* activeScene() const { return activeScene_; }
  // Sequence number of the scene now loaded; bumps on every load.
  uint64_t sceneGeneration() const { return sceneGeneration_; }

  // --- application --------------------------------------------------------------------------
  void notifyPause(bool paused);
  void notifyQuit();
  void requestQuit();
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;

  // The fourteen steps of frame(), in order.
  void loadRequestedScene();      // 1
  void sampleInput();             // 2
  void advanceClock();            // 3
  void runPendingStarts();        // 4, 6
  void runPhysicsSteps();         // 5
  void runUpdates();              // 7
  void runDueCalls();             // 8
  void resumeRoutines();          // 9
  void runLateUpdates();          // 10
  void drawAndEndOfFrame();       // 11
  void removeDestroyedObjects();  // 12
  void commitStore();             // 13
  void waitForNextFrame();        // 14

  // Runs one step of the frame, timing it while measuring is on.
  void runStep(FrameStep step, void (Engine::*run)());
  void endBuild();
  void registerComponent(Component* component, GameObject* object, unsigned mask);
  void activateTree(GameObject* root);
  void onHierarchyActiveChanged(GameObject* object, bool active);
  void onComponentEnableChanged(Component* component);
  void requeueStart(Component* component);
  void stopOwnedWork(GameObject* object);
  void indexObject(GameObject* object);
  void unindexObject(GameObject* object);
  void reindexTag(GameObject* object, const std::string& oldTag);
  void reindexName(GameObject* object, const std::string& oldName);
  void removeObjectNow(GameObject* object, bool sceneUnload);
  void unloadScene();
  void traceObject(std::string_view ev, const GameObject& object);
  // Notes an active change; the trace hears it at the end of the frame, if it still stands then.
  void traceActive(const GameObject& object, bool wasActive);
  void flushActiveChanges();
  template <class F>
  void forEachComponent(std::vector<Component*>& list, F&& call);

  EngineConfig config_;
  Clock clock_;
  InputState input_;
  Random random_;
  Resources resources_;
  SceneRegistry scenes_;
  KeyValueStore store_;
  Trace trace_;
  RoutineScheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<WallClock> wallClock_;
  Services services_;  // after everything they may point into; cleared first in the destructor
  FrameHost* host_ = nullptr;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; removed ones compacted at step 12
  uint64_t nextObjectOrder_ = 1;
  uint64_t nextComponentOrder_ = 1;

  // Objects active in the hierarchy, by tag and by name, each list in creation order.
  StringMap<std::vector<GameObject*>> byTag_;
  StringMap<std::vector<GameObject*>> byName_;

  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_, appListeners_;
  std::vector<Component*> pendingStarts_;   // creation order; components that cannot start wait outside
  std::vector<Component*> startsNextPass_;  // brought back during a pass, behind the one starting
  size_t startCursor_ = 0;                  // the pass's place in pendingStarts_
  uint64_t startingOrder_ = 0;              // creation order of the component starting now; 0: no pass
  std::vector<Component*> allComponents_;   // for unload; compacted at step 12

  struct DelayedDestroy {
    Handle<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  struct ActiveChange {
    Handle<GameObject> object;
    std::string name;
    bool wasActive;
  };
  std::vector<ActiveChange> activeChanges_;  // this frame's, in the order they first happened
  std::vector<GameObject*> destroyQueue_;

  int buildDepth_ = 0;
  std::vector<GameObject*> buildCreated_;  // created during the current build, in order

  const SceneDefinition* requestedScene_ = nullptr;
  const SceneDefinition* activeScene_ = nullptr;
  uint64_t sceneGeneration_ = 0;
  bool quitRequested_ = false;
  bool loadingScene_ = false;
  bool measuringSteps_ = false;
  FrameStepTimes stepTimes_;
};

}  // namespace trevalon

#include "engine/Engine.inl"
