#include "bosses/ElectrocBoss.h"

#include <cmath>

#include "bosses/BossInfoPanel.h"
#include "bosses/Electric.h"
#include "bosses/ElectrocMove.h"
#include "engine/Engine.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

namespace {

LineRenderer* drawerOf(GameObject* beam) {
  GameObject* drawn = beam ? beam->child(0) : nullptr;
  return drawn ? drawn->getComponent<LineRenderer>() : nullptr;
}

// A beam's line and what it kills with go on and off together. A beam that comes on has its lightning
// on too: the hero's death stops the lightning of the strikes in sight, and the revive starts again
// only those still in sight, so a pair that went out in between would otherwise be drawn stuck where
// it stopped while it strikes where the boss now stands.
void switchBeam(LineRenderer* beam, bool on) {
  if (!beam) return;
  beam->setEnabled(on);
  setShown(beam->gameObject()->child(0), on);
  if (on)
    if (auto* lightning = beam->gameObject()->getComponent<Electric>()) lightning->setEnabled(true);
}

}  // namespace

ElectrocBoss::ElectrocBoss() {
  registerCall("StartRotate", [this] { StartRotate(); });
  registerRoutine("WaitingTime", [this] { return WaitingTime(); });
}

void ElectrocBoss::start() {
  rb = gameObject()->getComponent<RigidBody2D>();
  runAfter(kInfoPanelDelay, [this] { showBossInfoPanel(*this, army::kKata.bossDeadKey); });
  runAfter(kEntryLength, [this] { endEntry(); });
}

void ElectrocBoss::endEntry() {
  if (ElectrocMove* move = ElectrocMove::instance.get()) {
    if (Animator* entry = move->entryAnim.get()) entry->setEnabled(false);
    engine().destroy(move->leftObj.get());
    engine().destroy(move->rightObj.get());
  }
  for (const Handle<GameObject>& beam : {leftBeamObj, rightBeamObj, crossLeftBeamObj, crossRightBeamObj})
    setShown(beam, true);
  leftBeam = drawerOf(leftBeamObj.get());
  rightBeam = drawerOf(rightBeamObj.get());
  crossBeamLeft = drawerOf(crossLeftBeamObj.get());
  crossBeamRight = drawerOf(crossRightBeamObj.get());
  rotateFalse();
  setRotation = {};
  invokeRepeating("StartRotate", kFirstVolley, kVolleyPeriod);
}

void ElectrocBoss::StartRotate() {
  startRoutine("WaitingTime");
  ++counter;
  // The pair about to fire: odd volleys are the straight pair.
  setShown(counter % 2 == 1 ? straightWarning : crossWarning, true);
}

Routine ElectrocBoss::WaitingTime() {
  co_await WaitForSeconds{kWindUp};
  isRotate = true;
  setShown(straightWarning, false);
  setShown(crossWarning, false);
  co_await WaitForSeconds{kFiring};
  isRotate = false;
  rotateFalse();
}

void ElectrocBoss::update() {
  ElectrocMove* move = ElectrocMove::instance.get();
  GameObject& body = *gameObject();
  if (isRotate) {
    if (move) move->speed = 0;
    if (counter % 2 == 1) {
      Straight();
    } else {
      CrissCross();
    }
    body.setLocalEulerAngles(setRotation);
  } else {
    if (move) move->speed = kDriftSpeed;
    // Kept within a turn, so that hours of spinning lose no precision.
    body.setLocalRotation(std::fmod(body.localRotation() + kSpin * deltaTime(), 360.0f));
  }
}

void ElectrocBoss::Straight() {
  switchBeam(leftBeam.get(), true);
  switchBeam(rightBeam.get(), true);
}

void ElectrocBoss::CrissCross() {
  switchBeam(crossBeamLeft.get(), true);
  switchBeam(crossBeamRight.get(), true);
}

void ElectrocBoss::rotateFalse() {
  for (const Handle<LineRenderer>& beam : {leftBeam, rightBeam, crossBeamLeft, crossBeamRight})
    switchBeam(beam.get(), false);
}

}  // namespace trevalon
