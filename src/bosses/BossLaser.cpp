/*
 * Steers a boss's gun from one timer: update() loads a shot by starting the setLaser routine,
 * which waits, fires through createLaser() and clears isLaserCreated so that update() can load
 * again.
 */
#include "bosses/BossLaser.h"

#include "engine/Animator.h"
#include "engine/Engine.h"

namespace trevalon {

namespace {

constexpr float kCycle = 5;
constexpr float kLoadFrom = 3, kLoadUntil = 4;  // a shot is loaded while the timer is between these
constexpr float kLoadTime = 0.5f;
constexpr float kShotLife = 3;

}  // namespace

BossLaser::BossLaser() {
  registerRoutine("setLaser", [this] { return setLaser(); });
  registerRoutine("laserAnimation", [this] { return laserAnimation(); });
}

void BossLaser::start() {
  isLaserCreated = false;
}

void BossLaser::update() {
  timer += deltaTime();
  // The timer has already advanced by this point, so time spent loading counts towards the cycle;
  // the flag keeps another routine from starting on every frame of the loading window.
  if (isLaserCreated) return;
  if (timer > kCycle) {
    timer = 0;
  } else if (timer > kLoadFrom && timer < kLoadUntil) {
    startRoutine("setLaser");
    isLaserCreated = true;
  }
}

void BossLaser::onDisable() {
  if (!gameObject()->activeInHierarchy()) isLaserCreated = false;
}

Routine BossLaser::setLaser() {
  co_await WaitForSeconds{kLoadTime};
  createLaser();
  isLaserCreated = false;
}

Routine BossLaser::laserAnimation() {
  co_await WaitForSeconds{15};
  if (auto* animator = gameObject()->getComponent<Animator>()) animator->setBool("isMove", true);
}

void BossLaser::createLaser() {
  if (GameObject* shot = engine().instantiate(laserPrefab, gameObject()->position())) {
    engine().destroy(shot, kShotLife);
  }
}

}  // namespace trevalon
