#pragma once
// The knife's hit resolver: every knife of both rings carries one. A knife that meets an enemy takes
// the hero's attack off the enemy's health text, recolours banded enemies, shows a hit effect and, once
// the health is used up, pays a coin burst, marks the kind of kill in the stored settings and destroys
// the enemy with a death effect. Boss deaths also clear the boss's army. Knife enemies drop a child
// knife that a knife collects into the outer ring.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/TextMesh.h"
#include "waves/VictorySequence.h"

namespace trevalon {

struct BandedHitKind;  // the enemies banded by their spawner's thresholds

class HitEnemy : public Component {
 public:
  static Handle<HitEnemy> instance;  // taken at start when free

  // --- scene settings -------------------------------------------------------------------------------
  Handle<TextMesh> healthText;  // the health text of the enemy last hit
  Template yellowEnamyEffect, blueEnamyEffect, greenEnamyEffect;
  Template enamyDeadEffect;
  Template powerPrefab;  // the power ball a dying power enemy leaves
  Template ninjaknifePrefab, marinerknifePrefab, icerKnifePrefab, flameknifePrefab, electrodeKnifePrefab;
  std::vector<std::string> maskEnemy, pakyaEnemy, speedoEnemy;  // sprites by colour band 0-3

  // --- state ----------------------------------------------------------------------------------------
  int index = 0;              // the colour band last applied; 0 after a plain kill
  int coinQuantity = 0;       // passed to the coin burst of a kill; 3 from start
  Template ChildknifePrefab;  // the child knife of the hero in play, chosen at a knife enemy's death
  bool isMeltorDie = false;   // the Meltor boss's death routine has ended
  int knifePower = 0;         // this knife's damage, recomputed at every contact
  bool isGoledDied = false;   // read by the Goled boss controller

  // --- effects loaded at start from "BossParticles/…" ------------------------------------------------
  Template sandArmyDeadEffect, sandBossDeadEffect, sooterArmyDeadEffect, sooterDeadEffect;
  Template darchoArmyDeadEffect, darchoDeadEffect, ElectrocArmyDeadEffect, ElectrocBossDeadEffect;
  Template goledArmyDeadEffect, goledDeadEffect, volcaArmyDeadEffect, volcaDeadEffect;
  Template nightMastorArmyDeadEffect, nightMastorDeadEffect, meltorArmyDeadEffect, meltorDeadEffect;
  Template sandMonsterHiting, sooterBossHitting, sooterArmyHitting, darcshoBossHitting;
  Template darcshoArmyHitting, electrocBossHitting, redEnemyEffect, NightBossHitting;
  Template NightArmyHitting, GoledBossHitting, VolcaBossHitting, MeltorBossHitting;

  HitEnemy();

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void onTriggerExit2D(Collider2D& other) override;

  // Vibrates the device once when the stored "Vibrate" is "ON".
  void doVibrate();
  // Gives a "MaskEnemy", "Pakya" or "SpeedoEnemy" the sprite of `band`; other names keep theirs.
  void ChangeEnemyColor(GameObject& enemy, int band);

  Routine MoveChildKnifeAway();
  Routine Meltor_dieAnim();

 private:
  void readKnifePower();
  void hitBanded(GameObject& enemy, const BandedHitKind& kind);
  void hitOther(GameObject& enemy);
  void hitBoss(GameObject& boss);
  void bossDies(GameObject& boss, Vec3 at);
  // Runs the first three victory steps of a level's controller on this knife.
  void startVictoryOf(VictorySequence* controller);
  void collectChildKnife(GameObject& childKnife);
  void dropChildKnife();
  // Takes the health text into `healthText` and writes it lowered by `knifePower`; true when the
  // written text reads below 1 (the enemy is dead).
  bool lowerHealth(TextMesh& text);
  void pay(GameObject& enemy, int quantity);
  void destroyAllWithEffect(std::string_view tag, const Template& effect);
  // Creates an effect at `at`, unrotated, scaled to half size unless `unscaled`, gone after `life` s.
  void effectAt(const Template& effect, Vec3 at, bool unscaled = false, float life = 1);
};

}  // namespace trevalon
