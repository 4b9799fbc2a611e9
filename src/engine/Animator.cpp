/*
 * Steps a controller's state machine once per frame: update() takes the first matching transition,
 * then advances the state's clock and applies its motion. Every change of state goes through
 * enter(), which restarts that clock. The current state is a raw pointer into the controller's
 * vector, so the shared controller must be held, and gain no states, while in use.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Engine.h"

namespace trevalon {

AnimationController& AnimationController::state(std::string name, Motion motion) {
  states_.push_back({std::move(name), std::move(motion)});
  return *this;
}

AnimationController& AnimationController::transition(std::string from, std::string to, std::string parameter,
                                                     bool value) {
  transitions_.push_back({std::move(from), std::move(to), std::move(parameter), value});
  return *this;
}

const AnimationController::State* AnimationController::findState(std::string_view name) const {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const State& s) { return s.name == name; });
  return it == states_.end() ? nullptr : &*it;
}

void Animator::setController(std::shared_ptr<const AnimationController> controller) {
  controller_ = std::move(controller);
  // Must follow the assignment at once: the old state pointer may dangle if that released the last
  // controller.
  enter(controller_ ? controller_->initialState() : nullptr);
}

void Animator::loadController(std::string_view path) {
  setController(engine().resources().find<AnimationController>(path));
}

void Animator::setBool(std::string_view name, bool value) {
  for (auto& [n, v] : bools_) {
    if (n == name) {
      v = value;
      return;
    }
  }
  bools_.emplace_back(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
  for (const auto& [n, v] : bools_)
    if (n == name) return v;
  return false;
}

void Animator::onEnable() {
  if (controller_) enter(controller_->initialState());
}

void Animator::update() {
  if (!state_) return;
  for (const auto& t : controller_->transitions()) {
    // An empty source excludes the target itself; otherwise a parameter that stays set would
    // re-enter the state every frame and hold its clock back.
    const bool fromHere = t.from.empty() ? t.to != state_->name : t.from == state_->name;
    if (!fromHere || getBool(t.parameter) != t.value) continue;
    // An unknown target is passed over and later transitions are still tried.
    if (const auto* next = controller_->findState(t.to)) {
      enter(next);
      break;
    }
  }
  stateTime_ += deltaTime();
  if (state_->motion) state_->motion(*gameObject(), stateTime_);
}

void Animator::enter(const AnimationController::State* state) {
  state_ = state;
  stateTime_ = 0;
}

}  // namespace trevalon
