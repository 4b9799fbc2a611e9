/*
 * Runs the fight as a chain of routines, one starting the next by its registered name: left hand,
 * right hand, head, then the slanted and the straight phase handing over to each other without
 * end. The phases show and hide scene objects and set jawPos, which update() reads to place the
 * jaw. makeHandAnim carries over between cycles: it is false until the first straight phase has
 * ended.
 */
#include "bosses/MeltorBoss.h"

#include "bosses/BossInfoPanel.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "level/ShowFinalGate.h"

namespace trevalon {

Handle<MeltorBoss> MeltorBoss::instance;

namespace {

constexpr float kHandX = 1.84f, kHandY = 13.34f;
constexpr Vec3 kPuffBelowHand{0, -1.6f, 0};
constexpr float kPuffLife = 3;
constexpr Vec3 kGlowAt{0, 11, 0};
constexpr float kInfoPanelDelay = 2;
// Where the jaw hangs below the head: higher with the mouth closed. It is drawn behind the head.
constexpr Vec3 kJawClosed{0, 1.65f, 10}, kJawOpen{0, 2, 10};
constexpr float kFullBar = 100;

void animate(const Handle<GameObject>& object, bool on) {
  GameObject* o = object.get();
  if (auto* animator = o ? o->getComponent<Animator>() : nullptr) animator->setEnabled(on);
}

}  // namespace

// The names here must match those passed to startRoutine, because the whole chain is driven by
// these strings.
MeltorBoss::MeltorBoss() {
  registerRoutine("getLeftHand", [this] { return getLeftHand(); });
  registerRoutine("getRightHand", [this] { return getRightHand(); });
  registerRoutine("getHead", [this] { return getHead(); });
  registerRoutine("startAlternateLaser1", [this] { return startAlternateLaser1(); });
  registerRoutine("startAlternateLaser2", [this] { return startAlternateLaser2(); });
  registerRoutine("handAnimation", [this] { return handAnimation(); });
}

GameObject* MeltorBoss::meltorScale() const {
  return engine().find("meltorScale");
}

void MeltorBoss::start() {
  if (!instance.present()) instance = this;
  makeHandAnim = false;
  animate(leftHand, false);
  animate(rightHand, false);

  GameObject* scale = meltorScale();
  // Warning lines and beams are hung under the scale object and hidden at the start, so that the
  // phases have only to show and hide them.
  for (const Handle<GameObject>* part : {&laserRendererLeft, &laserRendererRight, &laserRendererStraight,
                                         &fireGunLeft, &fireGunRight, &fireGunStraight}) {
    if (GameObject* o = part->get()) {
      o->setParent(scale);
      o->setActive(false);
    }
  }
  startRoutine("getLeftHand");

  if (ShowFinalGate* gate = ShowFinalGate::instance.get()) slider = gate->slider;
  jaw = childAt(head.get(), {0, 1});
  jawPos = true;
}

void MeltorBoss::update() {
  if (const ui::Slider* bar = slider.get(); bar && bar->value() == kFullBar) setShown(monsterSlider, false);
  if (!engine().findWithTag("MeltorBoss")) return;
  GameObject* j = jaw.get();
  const GameObject* h = head.get();
  // The offset is subtracted, so a larger y hangs lower: with the head at y 12 the jaw sits at
  // 10.35 closed and at 10 open.
  if (j && h) j->setPosition(h->position() - (jawPos ? kJawClosed : kJawOpen));
}

void MeltorBoss::landHand(GameObject* hand, float x) {
  if (!hand) return;
  hand->setPosition({x, kHandY, 0});
  if (GameObject* puff = engine().instantiate(cloudParticle, hand->position() + kPuffBelowHand)) {
    engine().destroy(puff, kPuffLife);
  }
}

Routine MeltorBoss::getLeftHand() {
  co_await WaitForSeconds{2};
  landHand(leftHand.get(), -kHandX);
  startRoutine("getRightHand");
}

Routine MeltorBoss::getRightHand() {
  co_await WaitForSeconds{1};
  landHand(rightHand.get(), kHandX);
  startRoutine("getHead");
}

Routine MeltorBoss::getHead() {
  co_await WaitForSeconds{1};
  animate(head, true);
  // The panel's delay runs beside the phase started next: it shows 2 s in, while that phase is
  // still in its 3 s opening wait and no warning line is up yet.
  runAfter(kInfoPanelDelay, [this] { showBossInfoPanel(*this, "isMeltorDead"); });
  startRoutine("startAlternateLaser1");
}

void MeltorBoss::openMouthWithGlow() {
  jawPos = false;
  setShown(glowingFire, true);
}

Routine MeltorBoss::startAlternateLaser1() {
  // The beat is started, not awaited. Its 3 s run during the wait below, so the hands come to rest
  // about when the warning lines appear.
  if (makeHandAnim) startRoutine("handAnimation");
  co_await WaitForSeconds{3};

  // The head's animation starts over: the roar that comes with every slanted phase.
  animate(head, false);
  animate(head, true);
  // The glow is made on the first pass and kept; later phases find it present and show the same
  // object again.
  if (!glowingFire.present()) glowingFire = engine().instantiate(glowFire, kGlowAt, 0, meltorScale());
  openMouthWithGlow();
  setShown(laserRendererLeft, true);
  setShown(laserRendererRight, true);
  co_await WaitForSeconds{2};

  setShown(fireGunLeft, true);
  setShown(fireGunRight, true);
  setShown(laserRendererLeft, false);
  setShown(laserRendererRight, false);
  co_await WaitForSeconds{4};

  setShown(fireGunLeft, false);
  setShown(fireGunRight, false);
  co_await WaitForSeconds{1};

  setShown(glowingFire, false);
  jawPos = true;
  startRoutine("handAnimation");
  // One second longer than the hand beat, so that the beat is over before the straight phase
  // begins.
  co_await WaitForSeconds{4};

  startRoutine("startAlternateLaser2");
}

Routine MeltorBoss::startAlternateLaser2() {
  co_await WaitForSeconds{2};

  openMouthWithGlow();
  if (GameObject* warning = laserRendererStraight.get()) {
    warning->setParent(meltorScale());
    warning->setActive(true);
  }
  co_await WaitForSeconds{2};

  setShown(fireGunStraight, true);
  setShown(laserRendererStraight, false);
  co_await WaitForSeconds{4};

  // The hands beat while the straight beam still burns. It goes out 5 s later, after 9 s in all
  // and about 2 s after the hands have stopped.
  startRoutine("handAnimation");
  co_await WaitForSeconds{5};

  setShown(fireGunStraight, false);
  setShown(glowingFire, false);
  jawPos = true;
  co_await WaitForSeconds{3};

  makeHandAnim = true;
  startRoutine("startAlternateLaser1");
}

Routine MeltorBoss::handAnimation() {
  const Handle<GameObject>* beats[] = {&leftHand, &rightHand, &leftHand};
  for (const Handle<GameObject>* hand : beats) {
    animate(*hand, true);
    co_await WaitForSeconds{1};
    animate(*hand, false);
  }
}

}  // namespace trevalon
