#pragma once
// Small fixtures for runtime tests: a scene built from a lambda, and probe components that write
// their handler calls to a shared log.

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace trevalon::testing {

using Log = std::vector<std::string>;

// Loads a scene built by `build` and runs its first frame.
inline void loadTestScene(Engine& engine, std::function<void(Engine&)> build, int index = 1,
                          std::string name = "Test") {
  engine.scenes().add({index, std::move(name), std::move(build)});
  engine.loadScene(index);
  engine.frame();
}

inline void runFrames(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame();
}

// Records every lifecycle and per-frame handler as "<label>.<handler>".
class Probe : public Component {
 public:
  Probe(Log* log, std::string label) : log_(log), label_(std::move(label)) {}
  void awake() override { add("awake"); }
  void onEnable() override { add("onEnable"); }
  void onDisable() override { add("onDisable"); }
  void start() override { add("start"); }
  void fixedUpdate() override { add("fixedUpdate"); }
  void update() override { add("update"); }
  void lateUpdate() override { add("lateUpdate"); }
  void onDestroy() override { add("onDestroy"); }
  void onApplicationPause(bool paused) override { add(paused ? "pause" : "resume"); }
  void onApplicationQuit() override { add("quit"); }

  void add(const std::string& what) { log_->push_back(label_ + "." + what); }

 private:
  Log* log_;
  std::string label_;
};

// A component with no handlers of its own: never visited per frame.
class Plain : public Component {
 public:
  int value = 0;
};

}  // namespace trevalon::testing
