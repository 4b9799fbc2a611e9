/*
 * Runs the hero through a level: movement, the speed of the clock, death, the power ball, and the
 * holding and letting go of the enemies. A deadly touch hides the hero, sets isPlayerDead and
 * perhaps one boss's freeze flag, then starts the wait for the revive panel. From then on update()
 * does the rest frame by frame: it plays the death effect and, while the rings are hidden, calls
 * freezePass() or releasePass() depending on isPlayerDead. Both passes treat the common enemies
 * first and then the bosses whose flags are set. A freeze method and its release method belong
 * together, so a change to one calls for a look at the other.
 */
#include "level/player.h"

#include <string_view>

#include "bosses/BossLaser.h"
#include "bosses/DarcshoBoss.h"
#include "bosses/Electric.h"
#include "bosses/ElectrocBoss.h"
#include "bosses/ElectrocMove.h"
#include "bosses/GoledBossScript.h"
#include "bosses/MeltorBoss.h"
#include "bosses/NewNightMastorMove.h"
#include "bosses/VolcaMovement.h"
#include "effects/SoundManagerOnLevel.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "home/HomeUIManager.h"
#include "level/HitEnemy.h"
#include "level/InnerKnifeGroup.h"
#include "level/Knifes.h"
#include "level/UIScript.h"
#include "waves/Enamy.h"
#include "waves/GoledArmyMovement.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/SpawnSandMonster.h"
#include "waves/SpeedoMove.h"
#include "waves/SpeedoMove2.h"
#include "waves/VolcaArmyMovement.h"
#include "waves/enemyMovement.h"
#include "waves/kataEnemyMovement.h"
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {

Handle<player> player::instance;

namespace {

// Switches the mover of type T on every object with the tag.
template <class T>
void enableAll(Engine& e, std::string_view tag, bool on) {
  // Objects that lack the component are passed over, which lets several bosses share a tag such as
  // "EnemyCreatePoint" with different scripts on it.
  e.forEachWithTag(tag, [on](GameObject& o) {
    if (T* c = o.getComponent<T>()) c->setEnabled(on);
  });
}

// Takes null as well, so the result of a find call can be handed over unchecked.
template <class T>
void enableOn(GameObject* o, bool on) {
  if (T* c = o ? o->getComponent<T>() : nullptr) c->setEnabled(on);
}

// A fiftieth of normal speed: the level creeps on instead of stopping.
constexpr float kSlowMotion = 0.02f;
constexpr float kAxisSpeed = 5;
constexpr float kRecallSpeed = 7;
constexpr float kPowerBallSpin = 500;
constexpr int kElectrode = 3;  // hero index whose inner ring a power ball leaves alone

// Deadly tags and the freeze flag each sets (none for the plain enemies every level has).
struct Killer {
  std::string_view tag;
  // A pointer to a member, so one table can name different flags and the trigger handler can set
  // whichever it finds.
  bool player::*flag;
};
// All tags of one boss's level lead to the same flag, so a touch by its army, weapon or body holds
// that whole level. "KataEnemy" belongs to the Electroc flag.
constexpr Killer kKillers[] = {
    {"Enamy", nullptr},
    {"RandomMoveEnemy", nullptr},
    {"SpeedoEnemy", nullptr},
    {"SpeedoEnemy2", nullptr},
    {"SandMonster", &player::makeSandLevelFreeze},
    {"SandArmy", &player::makeSandLevelFreeze},
    {"SooterArmy", &player::makeSooterLevelFreeze},
    {"SooterLaser", &player::makeSooterLevelFreeze},
    {"SooterBoss", &player::makeSooterLevelFreeze},
    {"DarcshoBoss", &player::makeDarcshoLevelFreeze},
    {"DarcshoArmy", &player::makeDarcshoLevelFreeze},
    {"NightMastorKnife", &player::makeNightMastorLevelFreeze},
    {"NightMastorArmy", &player::makeNightMastorLevelFreeze},
    {"NightMastor", &player::makeNightMastorLevelFreeze},
    {"VolcaBoss", &player::makeVolcaLevelFreeze},
    {"VolcaArmy", &player::makeVolcaLevelFreeze},
    {"VolcaLaser", &player::makeVolcaLevelFreeze},
    {"MeltorHands", &player::makeMeltorLevelFreeze},
    {"MeltorArmy", &player::makeMeltorLevelFreeze},
    {"MeltorBoss", &player::makeMeltorLevelFreeze},
    {"MeltorFire", &player::makeMeltorLevelFreeze},
    {"GoledBoss", &player::makeGoledLevelFreeze},
    {"GoledHands", &player::makeGoledLevelFreeze},
    {"GoledArmy", &player::makeGoledLevelFreeze},
    {"ElectrocBoss", &player::makeElectrocLevelFreeze},
    {"ElectrocLaser", &player::makeElectrocLevelFreeze},
    {"KataEnemy", &player::makeElectrocLevelFreeze},
};

// Matches the whole tag, so "SpeedoEnemy" does not cover "SpeedoEnemy2". Null means that the touch
// is not deadly.
const Killer* findKiller(std::string_view tag) {
  for (const Killer& k : kKillers)
    if (k.tag == tag) return &k;
  return nullptr;
}

void showChildren(GameObject* o, bool on) {
  if (!o) return;
  for (GameObject* c : o->children()) c->setActive(on);
}
void constrain(GameObject* o, BodyConstraints c) {
  if (!o) return;
  if (auto* body = o->getComponent<RigidBody2D>()) body->setConstraints(c);
}
// For an object whose body is looked up through its parents, as with the Meltor boss.
void constrainInParent(GameObject* o, BodyConstraints c) {
  if (!o) return;
  if (auto* body = o->getComponentInParent<RigidBody2D>()) body->setConstraints(c);
}
void animate(GameObject* o, bool on) {
  if (!o) return;
  if (auto* a = o->getComponent<Animator>()) a->setEnabled(on);
}
void constrainAll(Engine& e, std::string_view tag, BodyConstraints c) {
  e.forEachWithTag(tag, [c](GameObject& o) { constrain(&o, c); });
}
void constrainAndAnimateAll(Engine& e, std::string_view tag, BodyConstraints c, bool animatorOn) {
  e.forEachWithTag(tag, [c, animatorOn](GameObject& o) {
    constrain(&o, c);
    animate(&o, animatorOn);
  });
}

constexpr BodyConstraints kFrozen = BodyConstraints::FreezeAll;
constexpr BodyConstraints kFree = BodyConstraints::None;

}  // namespace

// --- start ----------------------------------------------------------------------------------------

void player::start() {
  engine().setTargetFrameRate(35);
  // The first hero to start keeps the shared handle; a later one does not replace it while it is
  // present.
  if (!instance.present()) instance = this;

  // Dragging stays off until startGame() turns it on, and the home screen's hero, which never
  // starts that routine, keeps it off.
  isTouch = false;
  // True here means that the death effect has yet to play, not that a hero is dead:
  // playDeathEffect() waits for these flags and the effect routines clear them.
  isNinjaDead = isMarinerDead = isFlameDead = isElectrodDead = isIcerDead = true;

  // The home screen's hero has no carried level: no run starts there.
  const int level = HomeUIManager::instance ? HomeUIManager::instance->level : 0;
  // Holds for levels 4, 10, 16 and so on, every sixth level counted from 4.
  if (level > 0 && level % 6 == 4) setShown(childAt(gameObject(), {3}), true);
  if (level > 0) startRoutine(startGame());

  rb = gameObject()->getComponent<RigidBody2D>();
  const Resources& res = engine().resources();
  // Without the template the member keeps what it had, and deathEffect() tests for an empty one
  // before using it.
  if (const Template* t = res.findTemplate("NinjaDead")) ninjaDeadParticles = *t;
  if (const Template* t = res.findTemplate("MarinerDead")) marninerDeadParticles = *t;

  // With no flag set the passes handle the common enemies only; a boss joins in once something of
  // its level has killed the hero.
  makeSandLevelFreeze = makeNightMastorLevelFreeze = makeDarcshoLevelFreeze = makeVolcaLevelFreeze = false;
  makeSooterLevelFreeze = makeElectrocLevelFreeze = makeGoledLevelFreeze = makeMeltorLevelFreeze = false;
  playerSpeed = 0.008f;
}

// Child 1 is the rings object that update() looks at, so showing it also ends the release passes
// that run while the hero arrives.
Routine player::startGame() {
  co_await WaitForSeconds{0.3};
  isTouch = true;
  GameObject* hero = engine().findWithTag("Player");
  setShown(childAt(hero, {1}), true);
  setShown(childAt(hero, {2}), true);
  setShown(childAt(hero, {5}), false);
}

// --- movement -------------------------------------------------------------------------------------

void player::fixedUpdate() {
  RigidBody2D* body = rb.get();
  if (!body) return;
  const InputState& in = engine().input();
  // Set anew in each physics step, so the hero stops as soon as the axes return to zero.
  body->setVelocity({in.axisHorizontal() * kAxisSpeed, in.axisVertical() * kAxisSpeed});

  if (!isTouch || in.touchCount < 1 || in.touchPhase != TouchPhase::Moved) return;
  // The finger's movement is measured per frame, and a frame may hold two physics steps: apply it
  // once, so that the hero keeps to the finger whatever the steps' phase.
  const uint64_t frame = time().frameCount;
  if (frame == dragFrame_) return;
  dragFrame_ = frame;
  const Vec3 p = gameObject()->position();
  // The drag is scaled by playerSpeed: with 0.008, a finger movement of 50 shifts the hero by 0.4
  // units.
  body->movePosition({p.x + in.touchDelta.x * playerSpeed, p.y + in.touchDelta.y * playerSpeed});
}

// --- each frame -----------------------------------------------------------------------------------

void player::update() {
  applyClockRule();

  // The phone's back key leaves the level; nothing is stored.
  if (engine().input().keyHeld(Key::Escape)) {
    engine().loadScene("HomeScene");
    // The clock may be at slow motion when the key is pressed, so it is put back to normal for the
    // home scene.
    engine().setTimeScale(1);
  }

  recallChildKnives();

  // While the rings are hidden (arriving, down, reviving, walking to the gate) the level's enemies
  // are held or let go by whether the hero is down.
  GameObject* hero = engine().findWithTag("Player");
  GameObject* rings = hero ? hero->child(1) : nullptr;
  // The chosen pass runs again in each frame while the rings are hidden, so enemies that appear in
  // the meantime are treated too.
  if (rings && !rings->activeInHierarchy()) {
    if (isPlayerDead) {
      freezePass();
    } else {
      releasePass();
    }
  }

  // Called outside the rings test and in each frame; its own flags keep the effect from repeating.
  playDeathEffect();
}

// Sets the clock from the finger: once the level has been touched, holding runs it at full speed
// and lifting slows it and shows the continue panel. When dragging is off or the home background
// is present, idleRule() decides instead. Before the first touch of a playable level nothing is
// changed.
void player::applyClockRule() {
  Engine& e = engine();
  const bool held = e.input().pointerHeld;
  const auto& home = HomeUIManager::instance;
  const bool atHome = home && home->mainBackgroundpanel.present();

  // Remembers that there was a touch after the finger lifts; without it, a lifted finger could not
  // be told from a level not yet touched.
  if (held) Touchcount = 1;
  if (Touchcount >= 1) {
    if (isTouch) {
      e.setTimeScale(held ? 1.0f : kSlowMotion);
      setShown(continuePanel.get(), !held);
      // Must follow the two calls above, since it overrides them: at home a lifted finger neither
      // slows the clock nor leaves the continue panel up.
      if (atHome) idleRule();
    } else {
      idleRule();
    }
  } else if (!isTouch || atHome) {
    idleRule();
  }
}

void player::idleRule() {
  GameObject* panel = bossInfoPanel.get();
  if (panel && panel->activeInHierarchy()) {
    engine().setTimeScale(kSlowMotion);
    // Forgets the earlier touch, so a lifted finger does not count as a pause again until the next
    // press.
    Touchcount = 0;
  } else {
    engine().setTimeScale(1);
    setShown(continuePanel.get(), false);
  }
}

void player::recallChildKnives() {
  Engine& e = engine();
  const auto& home = HomeUIManager::instance;
  // The counters of enemies still to come are kept by the home manager, so without it there is no
  // recall.
  if (!home || e.countWithTag("ChildKnife") == 0) return;
  // Only once nothing is left to fight: no power enemy, follow enemy or random mover on the field or
  // still to come (speed enemies may stay when no follow enemy is still to come).
  if (e.find("PowerEnemy") || e.countWithTag("Enamy") > 0 || e.countWithTag("RandomMoveEnemy") > 0) return;
  if (home->numOFRandomMoveEnemy != 0) return;
  const bool speedOnField = e.countWithTag("SpeedoEnemy") > 0 || e.countWithTag("SpeedoEnemy2") > 0;
  // A follow count holds the knives back only together with speed enemies on the field: a count of
  // 2 with one of them there waits, a count of 2 with none goes on.
  if (home->numOfPlayerFollowEnemy != 0 && speedOnField) return;

  // Both ends use x and y only, so a difference in depth does not use up part of the step.
  const Vec3 target = gameObject()->position().xy();
  // Tied to frame time, so the speed does not depend on the frame rate: at 35 frames a second a
  // knife covers 7 / 35 = 0.2 units per frame.
  const float step = kRecallSpeed * deltaTime();
  e.forEachWithTag("ChildKnife", [target, step](GameObject& knife) {
    knife.setPosition(moveTowards(knife.position().xy(), target, step));
  });
}

// --- death ----------------------------------------------------------------------------------------

void player::onTriggerEnter2D(Collider2D& other) {
  indexOfPlayer = prefs().getInt("IndexOfPlayer");
  GameObject* o = other.gameObject();
  const Killer* killer = o ? findKiller(o->tag()) : nullptr;
  // Touches are ignored while a revive advert is showing, so the hero cannot die again behind it.
  if (!killer || reviveAdvertShowing) return;

  if (auto* img = gameObject()->getComponent<SpriteRenderer>()) img->setEnabled(false);
  // This hides the rings along with the rest, which is the condition under which update() starts
  // to call freezePass().
  showChildren(gameObject(), false);
  isPlayerDead = true;
  // A touch by "VolcaLaser" sets makeVolcaLevelFreeze; one by "Enamy" has no flag and leaves the
  // bosses out of the freeze.
  if (killer->flag) this->*(killer->flag) = true;
  startRoutine(showRevivePanel());
}

Routine player::showRevivePanel() {
  // Besides ending the drag, this hands the clock to idleRule(), so lifting the finger after death
  // does not bring slow motion or the continue panel.
  isTouch = false;
  co_await WaitForSeconds{0.3};
  // The level's one revive is spent: the defeat panel follows instead.
  if (const UIScript* ui = UIScript::instance.get(); ui && ui->alreadyRevivedOnce) co_return;
  // Tested again because an advert may have opened during the wait.
  if (reviveAdvertShowing) co_return;
  GameObject* panel = revivePanel.get();
  if (!panel) co_return;
  panel->setActive(true);
  // The panel's image has a switch of its own, so activating the object alone might not show it.
  if (auto* img = panel->getComponent<ui::Image>()) img->setEnabled(true);
  setShown(childAt(panel, {0}), true);
}

// Picks the effect by the stored hero index: 0 and 4 use the ninja effect, 1 to 3 the mariner one,
// and other values none. Heroes that share an effect also have their flags cleared together, so it
// does not matter which flag of the group a case tests.
void player::playDeathEffect() {
  if (!isPlayerDead) return;
  switch (prefs().getInt("IndexOfPlayer")) {
    case 0:
      if (isNinjaDead) startRoutine(ninjaDeadEffect());
      break;
    case 1:
      if (isFlameDead) startRoutine(marinerDeadEffect());
      break;
    case 2:
      if (isMarinerDead) startRoutine(marinerDeadEffect());
      break;
    case 3:
      if (isElectrodDead) startRoutine(marinerDeadEffect());
      break;
    case 4:
      if (isIcerDead) startRoutine(ninjaDeadEffect());
      break;
    default:
      break;
  }
}

Routine player::ninjaDeadEffect() {
  // Cleared before the effect plays; otherwise update() would start another one in the next frame,
  // since isPlayerDead is still true.
  isNinjaDead = isIcerDead = false;
  deathEffect(ninjaDeadParticles);
  co_await NextFrame{};
}

Routine player::marinerDeadEffect() {
  isMarinerDead = isFlameDead = isElectrodDead = false;
  deathEffect(marninerDeadParticles);
  co_await NextFrame{};
}

void player::deathEffect(const Template& particles) {
  Engine& e = engine();
  // Sound and vibration come before the check below, so they happen even when there is no particle
  // template.
  SoundManagerOnLevel::PlaySound("playerdead");
  if (HitEnemy* hits = HitEnemy::instance.get()) hits->doVibrate();
  GameObject* hero = e.findWithTag("Player");
  if (!particles || !hero) return;
  // The particles are removed after 1 second, so they do not pile up in the scene.
  if (GameObject* fx = e.instantiate(particles, hero->position(), 0)) e.destroy(fx, 1);
}

// --- freeze and release passes --------------------------------------------------------------------

void player::freezePass() {
  Engine& e = engine();
  setShown(continuePanel.get(), false);
  constrainAll(e, "Enamy", kFrozen);
  enableAll<enemyMovement>(e, "RandomMoveEnemy", false);
  enableAll<enemyMovement>(e, "PowerEnemy", false);
  enableAll<SpeedoMove>(e, "SpeedoEnemy", false);
  enableAll<SpeedoMove2>(e, "SpeedoEnemy2", false);
  // Power balls are removed rather than held, and releasePass() does not bring them back.
  e.forEachWithTag("PowerBall", [&e](GameObject& ball) { e.destroy(&ball); });
  constrainAll(e, "ChildKnife", kFrozen);
  // More than one flag can be set, so these tests are independent and not a chain of alternatives.
  if (makeSandLevelFreeze) freezeSand();
  if (makeSooterLevelFreeze) freezeSooter();
  if (makeDarcshoLevelFreeze) freezeDarcsho();
  if (makeNightMastorLevelFreeze) freezeNightMastor();
  if (makeGoledLevelFreeze) freezeGoled();
  if (makeElectrocLevelFreeze) freezeElectroc();
  if (makeVolcaLevelFreeze) freezeVolca();
  if (makeMeltorLevelFreeze) freezeMeltor();
}

void player::releasePass() {
  Engine& e = engine();
  constrainAll(e, "Enamy", kFree);
  enableAll<enemyMovement>(e, "RandomMoveEnemy", true);
  enableAll<enemyMovement>(e, "PowerEnemy", true);
  enableAll<SpeedoMove>(e, "SpeedoEnemy", true);
  enableAll<SpeedoMove2>(e, "SpeedoEnemy2", true);
  constrainAll(e, "ChildKnife", kFree);
  showChildren(e.find("MonsterCaution"), true);
  showChildren(e.find("BossAttack"), false);
  // The flags are read but not cleared here, so a boss that was released is held again at the next
  // death, even one caused by a common enemy.
  if (makeSandLevelFreeze) releaseSand();
  if (makeSooterLevelFreeze) releaseSooter();
  if (makeDarcshoLevelFreeze) releaseDarcsho();
  if (makeNightMastorLevelFreeze) releaseNightMastor();
  if (makeGoledLevelFreeze) releaseGoled();
  if (makeElectrocLevelFreeze) releaseElectroc();
  if (makeVolcaLevelFreeze) releaseVolca();
  if (makeMeltorLevelFreeze) releaseMeltor();
}

void player::freezeSand() {
  Engine& e = engine();
  constrainAndAnimateAll(e, "SandArmy", kFrozen, false);
  if (GameObject* monster = e.findWithTag("SandMonster")) {
    constrain(monster, kFrozen);
    animate(monster, false);
    // Child 6 has a body and an animator of its own, which locking the monster does not reach.
    constrain(monster->child(6), kFrozen);
    animate(monster->child(6), false);
  } else {
    // The monster is not on the field yet, so its spawner is stopped instead; otherwise it could
    // appear while the hero is down.
    enableOn<SpawnSandMonster>(e.find("Monster"), false);
  }
}

void player::releaseSand() {
  Engine& e = engine();
  constrainAndAnimateAll(e, "SandArmy", kFree, true);
  enableAll<Enamy>(e, "SandArmy", true);
  if (GameObject* monster = e.findWithTag("SandMonster")) {
    constrain(monster, kFree);
    animate(monster, true);
    constrain(monster->child(6), kFree);
    animate(monster->child(6), true);
  } else {
    // Matches the other branch of freezeSand(): if the spawner was stopped before the monster
    // came, this lets it run again.
    enableOn<SpawnSandMonster>(e.find("Monster"), true);
  }
}

void player::freezeSooter() {
  Engine& e = engine();
  constrainAndAnimateAll(e, "SooterArmy", kFrozen, false);
  if (GameObject* boss = e.findWithTag("SooterBoss")) {
    animate(boss, false);
    // Children 1 and 2 are hidden as well, since stopping the boss's animator would leave them
    // showing.
    setShown(childAt(boss, {1}), false);
    setShown(childAt(boss, {2}), false);
  }
  enableAll<SpawnBossArmy>(e, "EnemyCreatePoint", false);
  // Bullets already in the scene are held through their own script, apart from the spawners that
  // are stopped above.
  enableAll<BossLaser>(e, "Bullet", false);
}

void player::releaseSooter() {
  Engine& e = engine();
  constrainAndAnimateAll(e, "SooterArmy", kFree, true);
  if (GameObject* boss = e.findWithTag("SooterBoss")) {
    animate(boss, true);
    setShown(childAt(boss, {1}), true);
    setShown(childAt(boss, {2}), true);
  }
  enableAll<SpawnBossArmy>(e, "EnemyCreatePoint", true);
  enableAll<BossLaser>(e, "Bullet", true);
}

void player::freezeDarcsho() {
  Engine& e = engine();
  enableAll<spawnDarcshoArmy>(e, "EnemyCreatePoint", false);
  constrainAll(e, "DarcshoArmy", kFrozen);
  if (GameObject* boss = e.findWithTag("DarcshoBoss")) {
    // With the boss on the field its mover is stopped; before that, the script on "Boss" is
    // stopped in its place.
    enableOn<Enamy>(boss, false);
  } else {
    enableOn<DarcshoBoss>(e.find("Boss"), false);
  }
}

void player::releaseDarcsho() {
  Engine& e = engine();
  enableAll<spawnDarcshoArmy>(e, "EnemyCreatePoint", true);
  constrainAll(e, "DarcshoArmy", kFree);
  if (GameObject* boss = e.findWithTag("DarcshoBoss")) {
    constrain(boss, kFree);
    enableOn<Enamy>(boss, true);
  }
  // Stopped when the hero fell before the boss came, which it may have done since: left off, the
  // boss would never drop, vanish or come back again.
  enableOn<DarcshoBoss>(e.find("Boss"), true);
}

void player::freezeNightMastor() {
  Engine& e = engine();
  if (GameObject* boss = e.findWithTag("NightMastor")) {
    enableOn<NewNightMastorMove>(boss, false);
    animate(boss, false);
  }
  constrainAndAnimateAll(e, "NightMastorArmy", kFrozen, false);
  // Stops the spawning too, or new army members would keep arriving during the freeze.
  enableAll<SpawnNightMastorArmy>(e, "NightMastorArmyScriptObject", false);
}

void player::releaseNightMastor() {
  Engine& e = engine();
  if (GameObject* boss = e.findWithTag("NightMastor")) {
    enableOn<NewNightMastorMove>(boss, true);
    animate(boss, true);
  }
  constrainAndAnimateAll(e, "NightMastorArmy", kFree, true);
  enableAll<SpawnNightMastorArmy>(e, "NightMastorArmyScriptObject", true);
}

void player::freezeGoled() {
  enableAll<GoledArmyMovement>(engine(), "GoledArmy", false);
  if (GameObject* boss = engine().findWithTag("GoledBoss")) {
    constrain(boss, kFrozen);
    // Child 5 has its own body and has to be locked separately from the boss.
    constrain(boss->child(5), kFrozen);
  }
}

void player::releaseGoled() {
  enableAll<GoledArmyMovement>(engine(), "GoledArmy", true);
  if (GameObject* boss = engine().findWithTag("GoledBoss")) {
    constrain(boss, kFree);
    constrain(boss->child(5), kFree);
  }
  // This is a lookup of a single object by a tag other bosses use too; if it has no
  // GoledBossScript, nothing happens.
  enableOn<GoledBossScript>(engine().findWithTag("EnemyCreatePoint"), true);
}

void player::freezeElectroc() {
  switchElectroc(false);
}

void player::releaseElectroc() {
  switchElectroc(true);
}

// Both directions share this body because each step is a plain on or off, which keeps freeze and
// release from drifting apart.
void player::switchElectroc(bool on) {
  Engine& e = engine();
  if (GameObject* boss = e.findWithTag("ElectrocBoss")) {
    enableOn<ElectrocMove>(boss, on);
    enableOn<ElectrocBoss>(boss->child(1), on);
  }
  e.forEachWithTag("ElectrocLaser", [on](GameObject& beam) {
    // The script that drives a beam is looked up through the parents of the tagged object, not on
    // the beam alone.
    if (auto* lightning = beam.getComponentInParent<Electric>()) lightning->setEnabled(on);
  });
  enableAll<kataEnemyMovement>(e, "KataEnemy", on);
  e.forEachWithTag("KataEnemy", [on](GameObject& o) { animate(&o, on); });
}

void player::freezeVolca() {
  enableAll<VolcaArmyMovement>(engine(), "VolcaArmy", false);
  if (GameObject* boss = engine().findWithTag("VolcaBoss")) {
    animate(boss, false);
    // Child 1 is the beam; it is hidden at once here but returns only after a delay in
    // releaseVolca().
    setShown(childAt(boss, {1}), false);
    enableOn<VolcaMovement>(boss, false);
  }
}

void player::releaseVolca() {
  enableAll<VolcaArmyMovement>(engine(), "VolcaArmy", true);
  if (GameObject* boss = engine().findWithTag("VolcaBoss")) {
    animate(boss, true);
    enableOn<VolcaMovement>(boss, true);
    // The boss's beam comes back a while after the hero does.
    Handle<GameObject> bossHandle = boss;
    // A handle is captured instead of the raw pointer, because the boss may be destroyed within
    // the 5 seconds.
    runAfter(5, [bossHandle] { setShown(childAt(bossHandle.get(), {1}), true); });
  }
}

void player::freezeMeltor() {
  Engine& e = engine();
  // The fight is driven by a separate script object, so stopping the boss's animator and body
  // would not be enough.
  enableOn<MeltorBoss>(e.findWithTag("MeltorScriptObject"), false);
  if (GameObject* boss = e.findWithTag("MeltorBoss")) {
    animate(boss, false);
    constrainInParent(boss, kFrozen);
  }
  setShown(e.findWithTag("MeltorGlow"), false);
  e.forEachWithTag("MeltorHands", [](GameObject& hands) {
    // The animator is looked up through the parents of the hands.
    if (auto* a = hands.getComponentInParent<Animator>()) a->setEnabled(false);
  });
  e.forEachWithTag("MeltorFire", [](GameObject& fire) { fire.setActive(false); });
  constrainAll(e, "MeltorArmy", kFrozen);
}

void player::releaseMeltor() {
  Engine& e = engine();
  constrainAll(e, "MeltorArmy", kFree);
  // Goes through the parents just as freezeMeltor() does, so that the same body is freed that was
  // locked.
  constrainInParent(e.findWithTag("MeltorBoss"), kFree);
  enableOn<MeltorBoss>(e.findWithTag("MeltorScriptObject"), true);
}

// --- power ball -----------------------------------------------------------------------------------

void player::onCollisionEnter2D(const Collision2D& collision) {
  GameObject* ball = collision.gameObject;
  // Recognised by the object's name and not by its tag, so a ball under another name has no effect
  // here.
  if (!ball || ball->name() != "PowerBall") return;
  indexOfPlayer = prefs().getInt("IndexOfPlayer");
  engine().destroy(ball);
  setShown(childAt(gameObject(), {0}), true);
  SoundManagerOnLevel::PlaySound("afterRevive");
  // Added to the current speed rather than set, so balls can overlap: two within 5 seconds add
  // 1000, and each routine later takes back its own 500.
  if (Knifes* outer = Knifes::instance.get()) outer->rotateSpeed += kPowerBallSpin;
  if (indexOfPlayer != kElectrode) {
    if (InnerKnifeGroup* inner = InnerKnifeGroup::instance.get()) inner->rotateSpeed += kPowerBallSpin;
  }
  // The index goes along as a copy, because indexOfPlayer may be read again before the 5 seconds
  // are over.
  startRoutine(hidePowerRing(indexOfPlayer));
}

Routine player::hidePowerRing(int index) {
  co_await WaitForSeconds{5};
  setShown(childAt(gameObject(), {0}), false);
  if (Knifes* outer = Knifes::instance.get()) outer->rotateSpeed -= kPowerBallSpin;
  // Tests the index from the time of the pickup, so the inner ring is slowed only if that pickup
  // was one that sped it up.
  if (index != kElectrode) {
    if (InnerKnifeGroup* inner = InnerKnifeGroup::instance.get()) inner->rotateSpeed -= kPowerBallSpin;
  }
}

}  // namespace trevalon
