/*
 * Runs the Goled boss fight as routines that start one another by name. goledEntry() brings the
 * boss in, then starts two loops that run side by side: the hand slam, which restarts itself, and
 * the warning patterns, which pass from diamond to square to random and back. Both reach their
 * objects through handles and read them again after a wait, because an object may have gone
 * meanwhile. update() stays idle until the boss is dead and its army is off the field, then drives
 * the victory sequence.
 */
#include "bosses/GoledBossScript.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossInfoPanel.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "level/HitEnemy.h"
#include "waves/GoledArmySpawn.h"

namespace trevalon {

Handle<GoledBossScript> GoledBossScript::instance;

namespace {

// The stored key that turns 0 when the boss dies.
constexpr const char* kBossDeadKey = "isGoledeBossDead";

void switchAnimator(GameObject* object, bool on) {
  if (auto* animator = object ? object->getComponent<Animator>() : nullptr) animator->setEnabled(on);
}

Template loadTemplate(const Engine& engine, std::string_view path) {
  const Template* found = engine.resources().findTemplate(path);
  return found ? *found : Template{};
}

SpriteRenderer* spriteOf(GameObject* object) {
  return object ? object->getComponent<SpriteRenderer>() : nullptr;
}

// A pattern whose markers' enemies have all been cut down (or were never made).
bool holdsNoEnemy(const GameObject& pattern) {
  // A pattern without markers also counts as spent, since all_of is true for an empty list.
  return std::all_of(pattern.children().begin(), pattern.children().end(),
                     [](const GameObject* marker) { return marker->children().empty(); });
}

}  // namespace

GoledBossScript::GoledBossScript() : VictorySequence(*this, victory::kGoled) {
  registerRoutine("goledEntry", [this] { return goledEntry(); });
  registerRoutine("goledHandAnim", [this] { return goledHandAnim(); });
  registerRoutine("makeDiamondWarningsObjects", [this] { return makeDiamondWarningsObjects(); });
  registerRoutine("makeSquareWarningsObjects", [this] { return makeSquareWarningsObjects(); });
  registerRoutine("makeRandomWarningsObjects", [this] { return makeRandomWarningsObjects(); });
}

void GoledBossScript::start() {
  instance = this;
  const Engine& e = engine();
  warningSquare = loadTemplate(e, "warningObjectSquare");
  warningDiamond = loadTemplate(e, "warningObjectDiamond");
  warningRandom = loadTemplate(e, "warningObjectRandom");
  crackPrefab = loadTemplate(e, "wallCrack");
  isVictoryPanelOpen = false;

  GameObject* boss = goledBoss.get();
  leftCrackPos = boss ? boss->child(3) : nullptr;
  rightCrackPos = boss ? boss->child(4) : nullptr;
  setShown(boss, false);
  setShown(goledEntryObj.get(), false);

  startRoutine("goledEntry");
  playSound = true;
}

void GoledBossScript::update() {
  const HitEnemy* hits = HitEnemy::instance.get();
  if (!hits || !hits->isGoledDied) return;
  // The death flag alone is not enough: one enemy of the army left standing holds the victory
  // back.
  if (engine().findWithTag("GoledArmy") || engine().findWithTag("GoledBoss")) return;
  onWonFrame(isVictoryPanelOpen);
}

Routine GoledBossScript::goledEntry() {
  co_await WaitForSeconds{3};
  switchAnimator(mainCamera.get(), false);
  setShown(goledEntryObj.get(), true);
  switchAnimator(goledEntryObj.get(), true);

  co_await WaitForSeconds{2.5};
  if (HitEnemy* hits = HitEnemy::instance.get()) hits->doVibrate();
  switchAnimator(goledEntryObj.get(), false);
  setShown(goledBoss.get(), true);
  showBossInfoPanel(*this, kBossDeadKey);
  engine().destroy(goledEntryObj.get());

  // After waits of 3 s and 2.5 s, both loops begin about 5.5 s after start: the first pattern is
  // due at 10.5 s and the first slam at 11.5 s.
  startRoutine("makeDiamondWarningsObjects");
  startRoutine("goledHandAnim");
}

Routine GoledBossScript::goledHandAnim() {
  co_await WaitForSeconds{3};
  GameObject* boss = goledBoss.get();
  switchAnimator(boss, true);
  switchAnimator(childAt(boss, {5}), true);

  co_await WaitForSeconds{3};
  boss = goledBoss.get();
  switchAnimator(boss, false);
  switchAnimator(childAt(boss, {5}), false);
  // A slam's cracks have faded out by the next one, which takes their place: every slam would
  // otherwise leave two more for the rest of the fight.
  engine().destroy(leftCrack.get());
  engine().destroy(rightCrack.get());
  Engine& e = engine();
  if (const GameObject* anchor = leftCrackPos.get())
    leftCrack = e.instantiate(crackPrefab, anchor->position());
  if (const GameObject* anchor = rightCrackPos.get())
    rightCrack = e.instantiate(crackPrefab, anchor->position());
  switchAnimator(mainCamera.get(), true);
  if (HitEnemy* hits = HitEnemy::instance.get()) hits->doVibrate();

  co_await WaitForSeconds{0.2};
  switchAnimator(mainCamera.get(), false);
  // The fade takes 2 s and the next slam is 6 s away, so two fades do not overlap.
  startRoutine(FadeTo(0, 2));
  startRoutine("goledHandAnim");
}

Routine GoledBossScript::FadeTo(float aValue, float aTime) {
  const SpriteRenderer* left = spriteOf(leftCrack.get());
  const float from = left ? static_cast<float>(left->color.a) / 255 : 1;
  // A zero or negative aTime steps t straight to 1, giving a single pass at the starting alpha. t
  // stays below 1 inside the loop, so the fade ends just short of aValue: from 1 to 0 over 2 s, a
  // 0.02 s frame takes off 0.01.
  for (float t = 0; t<1; t += aTime> 0 ? deltaTime() / aTime : 1) {
    const float alpha = from + (aValue - from) * t;
    const Color white{255, 255, 255, static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255))};
    for (GameObject* crack : {leftCrack.get(), rightCrack.get()})
      if (SpriteRenderer* sprite = spriteOf(crack)) sprite->color = white;
    co_await NextFrame{};
  }
}

Routine GoledBossScript::makeDiamondWarningsObjects() {
  return layWarnings(warningDiamond, warningDiamondObj, "makeSquareWarningsObjects");
}

Routine GoledBossScript::makeSquareWarningsObjects() {
  return layWarnings(warningSquare, warningSquareObj, "makeRandomWarningsObjects");
}

Routine GoledBossScript::makeRandomWarningsObjects() {
  return layWarnings(warningRandom, warningRandomObj, "makeDiamondWarningsObjects");
}

// Both references must outlive the waits, as the coroutine keeps no copy of what they refer to;
// the callers pass members of this component. One turn takes 5 + 1 + 1 = 7 s, so each pattern's
// turn comes round about every 21 s.
Routine GoledBossScript::layWarnings(const Template& pattern, Handle<GameObject>& latest, const char* next) {
  co_await WaitForSeconds{5};
  // This has to come before the laying: a fresh pattern holds no enemy yet and would be cleared as
  // spent.
  clearSpentPatterns();
  Handle<GameObject> laid;
  // A full field skips only the laying: `laid` stays empty, the marker step below does nothing and
  // the chain still goes on to `next`.
  if (static_cast<int>(engine().countWithTag("GoledArmy")) < maxArmyOnField) {
    laid = engine().instantiate(pattern, gameObject()->position());
    if (laid.present()) {
      latest = laid;
      laidPatterns_.push_back(laid);
    }
  }

  co_await WaitForSeconds{1};
  if (GameObject* markers = laid.get()) {
    for (GameObject* marker : markers->children()) {
      if (SpriteRenderer* sprite = spriteOf(marker)) sprite->setEnabled(false);
      if (auto* spawn = marker->getComponent<GoledArmySpawn>()) spawn->setEnabled(true);
    }
  }

  co_await WaitForSeconds{1};
  startRoutine(next);
}

void GoledBossScript::clearSpentPatterns() {
  std::erase_if(laidPatterns_, [this](const Handle<GameObject>& each) {
    GameObject* pattern = each.get();
    // A handle whose pattern is already gone falls through and is dropped from the list too.
    if (pattern && !holdsNoEnemy(*pattern)) return false;
    engine().destroy(pattern);
    return true;
  });
}

}  // namespace trevalon
