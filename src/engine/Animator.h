#pragma once
// Animation as the game uses it: an Animator component runs a controller, a small state machine whose
// states are procedural motions (content registers them at "Animation/…" paths) and whose transitions
// follow the animator's bool parameters. Game code only switches animators on and off, sets their bools
// and swaps their controllers; what a motion does to its object is content.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace trevalon {

// Applies a state to the object at `stateTime` seconds of game time since the state was entered.
using Motion = std::function<void(GameObject& object, float stateTime)>;

class AnimationController {
 public:
  struct State {
    std::string name;
    Motion motion;
  };
  struct Transition {
    std::string from;  // empty: from any other state
    std::string to;
    std::string parameter;
    bool value;
  };

  // The first state added is where the controller starts.
  AnimationController& state(std::string name, Motion motion);
  // Taken when `parameter` equals `value`; transitions are tried in the order they were added.
  AnimationController& transition(std::string from, std::string to, std::string parameter, bool value = true);

  const State* initialState() const { return states_.empty() ? nullptr : &states_.front(); }
  const State* findState(std::string_view name) const;
  const std::vector<Transition>& transitions() const { return transitions_; }

 private:
  std::vector<State> states_;
  std::vector<Transition> transitions_;
};

class Animator : public Component {
 public:
  // Starts the controller over from its first state; nullptr leaves the animator without motion.
  void setController(std::shared_ptr<const AnimationController> controller);
  // By resource path; an unknown path leaves the animator without motion (and says so once in the debug log).
  void loadController(std::string_view path);
  const AnimationController* controller() const { return controller_.get(); }

  // Parameters keep their values while the animator is off; an unset one reads false.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  // Empty without a controller.
  std::string_view currentState() const {
    return state_ ? std::string_view(state_->name) : std::string_view();
  }
  float stateTime() const { return stateTime_; }

  // Switching an animator back on plays its controller from the start.
  void onEnable() override;
  // One transition at most, then the state's motion, each frame while enabled.
  void update() override;

 private:
  void enter(const AnimationController::State* state);

  std::shared_ptr<const AnimationController> controller_;
  const AnimationController::State* state_ = nullptr;  // inside controller_
  float stateTime_ = 0;
  std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace trevalon
