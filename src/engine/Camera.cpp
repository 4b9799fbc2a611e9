/*
 * Turns the camera object's position and a fading shake into the frame's WorldView, and picks the
 * camera to draw through. update() moves the shake's elapsed time on, and shakeOffset() derives
 * the offset from that alone, so repeated calls within a frame agree.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace trevalon {

void Camera::shake(float amplitude, float seconds) {
  shakeAmplitude_ = amplitude;
  // Zero seconds means shaking() is false at once, so shakeOffset() never divides by zero.
  shakeSeconds_ = std::max(seconds, 0.0f);
  shakeElapsed_ = 0;
}

Vec2 Camera::shakeOffset() const {
  if (!shaking()) return {};
  const float fade = 1 - shakeElapsed_ / shakeSeconds_;
  // Two unrelated frequencies give a restless wobble without drawing from the game's random numbers.
  constexpr float kTwoPi = 6.2831853f;
  const float t = shakeElapsed_;
  // Squaring the fade eases the end: halfway through, a quarter of the amplitude is left.
  return Vec2{std::sin(t * kTwoPi * 23), std::sin(t * kTwoPi * 17 + 1.3f)} * (shakeAmplitude_ * fade * fade);
}

WorldView Camera::view() const {
  WorldView v;
  const GameObject* o = gameObject();
  v.center = (o ? o->position().xy() : Vec2{}) + shakeOffset();
  v.pixelsPerUnit = InputState::kCanvasHeight / (2 * orthographicSize);
  return v;
}

void Camera::update() {
  if (shaking()) shakeElapsed_ = std::min(shakeElapsed_ + deltaTime(), shakeSeconds_);
}

Camera* Camera::main(const Engine& engine) {
  for (GameObject* o : engine.findAllWithTag("MainCamera")) {
    if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
  }
  Camera* any = engine.findObjectOfType<Camera>();
  return any && any->enabled() ? any : nullptr;
}

}  // namespace trevalon
