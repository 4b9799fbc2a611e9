#pragma once
// The hero: follows the finger's drags, runs the game clock by whether the finger is down, dies on
// deadly contacts (marking which fight the killer belongs to), stops the level's enemies while it is
// down and starts them again when it is back, plays its death effect, picks up power balls and keeps
// the drawing-order counter for newly spawned enemies.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/RigidBody2D.h"
#include "engine/Routine.h"

namespace trevalon {

class player : public Component {
 public:
  static Handle<player> instance;  // taken at start when free

  // --- state others read and write through `instance` ---------------------------------------------
  Handle<RigidBody2D> rb;          // taken at start
  Handle<GameObject> revivePanel;  // shown 0.3 s after a death while a revive is left
  bool isTouch = false;            // a drag moves the hero
  int indexOfPlayer = 0;           // the stored "IndexOfPlayer", copied at each contact
  int sortinglayer = 0;            // sorting order for the next spawned enemy; spawners add 1
  bool isPlayerDead = false;       // the hero is down
  // The revive advert is on the screen: contacts with the fallen hero count for nothing until it has
  // paid or failed, so the revive panel (and its countdown to defeat) cannot come back under it.
  bool reviveAdvertShowing = false;
  bool isNinjaDead = true;  // the five death-effect flags: set = this death's effect not played
  bool isMarinerDead = true;
  bool isFlameDead = true;
  bool isElectrodDead = true;
  bool isIcerDead = true;
  Template ninjaDeadParticles;       // "NinjaDead"
  Template marninerDeadParticles;    // "MarinerDead"
  bool makeSandLevelFreeze = false;  // freeze flags: killers met in this level, never cleared in it
  bool makeNightMastorLevelFreeze = false;
  bool makeDarcshoLevelFreeze = false;
  bool makeVolcaLevelFreeze = false;
  bool makeSooterLevelFreeze = false;
  bool makeElectrocLevelFreeze = false;
  bool makeGoledLevelFreeze = false;
  bool makeMeltorLevelFreeze = false;
  Handle<GameObject> continuePanel;  // shown while the finger is lifted
  int Touchcount = 0;                // 1 once the pointer has been down since the last reset
  float playerSpeed = 0.008f;        // world units per reference pixel of finger movement
  Handle<GameObject> bossInfoPanel;  // the boss info panel

  // --- handlers -----------------------------------------------------------------------------------
  void start() override;
  void fixedUpdate() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onCollisionEnter2D(const Collision2D& collision) override;

  // --- timed routines -----------------------------------------------------------------------------
  Routine startGame();
  Routine showRevivePanel();
  Routine ninjaDeadEffect();
  Routine marinerDeadEffect();
  // `index` is the hero index read at the pickup that started it.
  Routine hidePowerRing(int index);

 private:
  void applyClockRule();
  void idleRule();
  void recallChildKnives();
  void playDeathEffect();
  void deathEffect(const Template& particles);

  // Freeze pass: what stops while the hero is down; release pass: what starts again.
  void freezePass();
  void releasePass();
  void freezeSand();
  void freezeSooter();
  void freezeDarcsho();
  void freezeNightMastor();
  void freezeGoled();
  void freezeElectroc();
  void freezeVolca();
  void freezeMeltor();
  void releaseSand();
  void releaseSooter();
  void releaseDarcsho();
  void releaseNightMastor();
  void releaseGoled();
  void releaseElectroc();
  void switchElectroc(bool on);  // the Electroc fight stops and starts alike
  void releaseVolca();
  void releaseMeltor();

  uint64_t dragFrame_ = 0;  // the frame whose finger movement was last applied
};

}  // namespace trevalon
