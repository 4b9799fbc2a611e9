#pragma once
// A boss level of the shipped game, played in the test: the boss info panel pressed away, the hero
// killed by a chosen kind of killer, made untouchable for long fights, and the scene's objects
// counted.

#include <string>
#include <string_view>

#include "content/RealLevelFixture.h"
#include "engine/Collider2D.h"
#include "level/HitEnemy.h"

namespace trevalon::testing {

class BossFight : public RealLevel {
 protected:
  // The Ninja's knives do `knifePower` a hit.
  void startFight(int level, int knifePower) {
    start(level);
    engine.prefs().setInt("NinjaAttackText", knifePower - 3);
    engine.prefs().setInt("NinjaOuterKnifesAttackText", 3);
  }

  // Presses the boss info panel's continue button once it is up (the game runs at full speed again,
  // the finger lifted).
  bool continuePastBossPanel(double within) {
    const bool up = runUntil([&] { return shown("BossContinueButton"); }, within);
    if (up) click("BossContinueButton");
    return up;
  }

  // Nothing kills the hero any more; its knives still cut.
  void untouchable() {
    if (auto* body = hero->gameObject()->getComponent<CircleCollider2D>()) body->setEnabled(false);
  }

  // A killer of that tag touches the hero, and is gone once it has killed.
  void killHeroWith(std::string_view tag) {
    GameObject* killer = enemyAtHero();
    killer->setTag(std::string(tag));
    runFrames(2);
    engine.destroy(killer);
    runFrames(1);
  }

  // Two of the hero's knives meet `boss` in the same physics step, as when both rings reach it at once.
  void twoKnivesAtOnce(GameObject& boss) {
    auto* body = boss.getComponent<CircleCollider2D>();
    const auto knives = engine.findAllWithTag("Knife");
    ASSERT_NE(body, nullptr);
    ASSERT_GE(knives.size(), 2u);
    knives[0]->getComponent<HitEnemy>()->onTriggerEnter2D(*body);
    knives[1]->getComponent<HitEnemy>()->onTriggerEnter2D(*body);
  }

  // Trace events of `ev` whose `key` field reads `value`.
  size_t countOf(std::string_view ev, std::string_view key, std::string_view value) const {
    size_t n = 0;
    for (const auto& e : events(ev))
      if (e.value(std::string(key), "") == value) ++n;
    return n;
  }

  // The next frame runs with no game time passing, so a timer set before it reads exactly.
  void frameWithoutTime() {
    engine.setTimeScale(0);
    engine.frame();
    engine.setTimeScale(1);
  }
};

}  // namespace trevalon::testing
