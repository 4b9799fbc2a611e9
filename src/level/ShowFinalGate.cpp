/*
 * Each frame moves the camera toward its path point, then adds to the progress bar and reacts to
 * its level. The two share no state. A full bar plays a sound once and shows MonsterComing for a
 * time; a missing hero hides that sign, whatever the bar says.
 */
#include "level/ShowFinalGate.h"

#include "effects/SoundManagerOnLevel.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Store.h"
#include "level/player.h"

namespace trevalon {

Handle<ShowFinalGate> ShowFinalGate::instance;

namespace {

constexpr float kFullBar = 100;
constexpr float kSlowDragFrom = 95;
constexpr float kSlowDragSpeed = 0.003f;
constexpr float kSignSeconds = 2;

}  // namespace

void ShowFinalGate::start() {
  instance = this;
  index = 0;
  GameObject* path = pathParent.get();
  targetPoint = path ? path->child(0) : nullptr;
  playSound = true;
  mainGameplayMusic = gameObject()->getComponent<AudioSource>();
  if (AudioSource* music = mainGameplayMusic.get(); music && prefs().getString("Music") == "OFF") {
    music->setMute(true);
  }
}

void ShowFinalGate::update() {
  walkCamera();
  fillBar();
  // Runs after fillBar, which shows the sign again each frame, so this has the last word.
  if (!engine().findWithTag("Player")) setShown(MonsterComing, false);
}

void ShowFinalGate::walkCamera() {
  GameObject* target = targetPoint.get();
  if (!target) return;
  GameObject& self = *gameObject();
  self.setPosition(moveTowards(self.position(), target->position(), speed * deltaTime()));
  if (distance(self.position(), target->position()) >= 0.1f) return;
  ++index;
  GameObject* path = pathParent.get();
  // With two points index goes 1, 0, 1, 0 while the target stays child 1.
  if (index <= 1) targetPoint = path ? path->child(index) : nullptr;
  // The counter wraps, but the target is only ever taken for steps 0 and 1: the camera stays at point 1.
  if (path && path->childCount() > 0) index %= path->childCount();
}

void ShowFinalGate::fillBar() {
  ui::Slider* bar = slider.get();
  if (!bar) return;
  bar->setValue(bar->value() + value * deltaTime());
  // The exact test relies on the slider stopping at 100 instead of running past it.
  if (bar->value() == kFullBar) {
    if (playSound) {
      SoundManagerOnLevel::PlaySound("monsterComimg");
      playSound = false;
    }
    setShown(MonsterComing, true);
    timer += deltaTime();
    // Must follow the show above, which repeats each frame.
    if (timer >= kSignSeconds) setShown(MonsterComing, false);
  }
  if (bar->value() > kSlowDragFrom) {
    if (player* hero = player::instance.get()) hero->playerSpeed = kSlowDragSpeed;
  }
}

}  // namespace trevalon
