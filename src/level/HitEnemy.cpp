/*
 * Applies a knife's damage to what it touches. onTriggerEnter2D rereads the knife power and sorts
 * the enemy by tag: banded enemies go to hitBanded, the rest to hitOther, which handles child
 * knives and armies and passes what is left to hitBoss. An enemy's health lives in its text, so a
 * hit reads the text, subtracts knifePower and, while the enemy lives, writes the rest back. Below
 * 1 the enemy is dead: usually a stored flag goes to 0, then coins are paid, the destroy is
 * requested and effects show. A boss also takes its army with it.
 */
#include "level/HitEnemy.h"

#include <string>

#include "bosses/GoledBossScript.h"
#include "bosses/MeltorBoss.h"
#include "core/NumberFormat.h"
#include "core/SavedProgress.h"
#include "effects/SoundManagerOnLevel.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/RigidBody2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/services/Device.h"
#include "home/CoinFlyEffect.h"
#include "home/HomeUIManager.h"
#include "level/Knifes.h"
#include "waves/CretaeRandomMoveEnemy.h"
#include "waves/NewEnamy.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/SpawnSandArmy.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/VolcaArmySpawn.h"
#include "waves/WaveSpawner.h"

namespace trevalon {

Handle<HitEnemy> HitEnemy::instance;

// Banded enemies: the spawner whose thresholds band them, the hit effect by band, and for
// knife-throwing "KataEnemy" the animation of bands 1-3.
struct BandedHitKind {
  std::string_view tag;
  // A function rather than a pointer, because the spawner exists only at run time and is looked up
  // again at each hit; it gives nullptr when there is none.
  const std::array<int, 4>* (*colorRange)();
  std::array<Template HitEnemy::*, 4> effect;
  bool plainTextInBandZero = false;
  std::array<std::string_view, 4> animation = {};  // "KataEnemy" changes animation instead of sprite
};

namespace {

struct LoadedEffect {
  Template HitEnemy::*field;
  std::string_view path;
};

// start fills these fields from the resources and overwrites what they held. Templates that are
// not listed, such as blueEnamyEffect and enamyDeadEffect, are left as they are.
constexpr LoadedEffect kLoadedEffects[] = {
    {&HitEnemy::sandArmyDeadEffect, "BossParticles/SandArmyDeadParticle"},
    {&HitEnemy::sandBossDeadEffect, "BossParticles/SandBossDeadParticle"},
    {&HitEnemy::sooterArmyDeadEffect, "BossParticles/SooterArmyDeadParticle"},
    {&HitEnemy::sooterDeadEffect, "BossParticles/SooterBossDeadParticle"},
    {&HitEnemy::darchoArmyDeadEffect, "BossParticles/DarkArmyDeadParticle"},
    {&HitEnemy::darchoDeadEffect, "BossParticles/DarkBossDeadParticle"},
    {&HitEnemy::ElectrocArmyDeadEffect, "BossParticles/ElectrocArmyDeadParticle"},
    {&HitEnemy::ElectrocBossDeadEffect, "BossParticles/ElectrocBossDeadParticle"},
    {&HitEnemy::goledArmyDeadEffect, "BossParticles/GoledArmyDeadParticle"},
    {&HitEnemy::goledDeadEffect, "BossParticles/GoledBossDeadParticle"},
    {&HitEnemy::volcaArmyDeadEffect, "BossParticles/VolkaArmyDeadParticle"},
    {&HitEnemy::volcaDeadEffect, "BossParticles/VolkaBossDeadParticle"},
    {&HitEnemy::nightMastorArmyDeadEffect, "BossParticles/NightArmyDeadParticle"},
    {&HitEnemy::nightMastorDeadEffect, "BossParticles/NightBossDeadParticle"},
    {&HitEnemy::meltorArmyDeadEffect, "BossParticles/MeltorArmyDeadParticle"},
    {&HitEnemy::meltorDeadEffect, "BossParticles/MeltorBossDeadParticle"},
    {&HitEnemy::sandMonsterHiting, "BossParticles/SandBossHitting"},
    {&HitEnemy::sooterBossHitting, "BossParticles/SooterBossHitting"},
    {&HitEnemy::sooterArmyHitting, "BossParticles/SooterArmyHitting"},
    {&HitEnemy::darcshoBossHitting, "BossParticles/DarcshoBossHitting"},
    {&HitEnemy::darcshoArmyHitting, "BossParticles/DarcshoArmyHitting"},
    {&HitEnemy::electrocBossHitting, "BossParticles/ElectrocBossHitting"},
    {&HitEnemy::redEnemyEffect, "BossParticles/RedEnemyEffect"},
    {&HitEnemy::NightBossHitting, "BossParticles/NightBossHitting"},
    {&HitEnemy::NightArmyHitting, "BossParticles/NightArmyHitting"},
    {&HitEnemy::GoledBossHitting, "BossParticles/GoledBossHitting"},
    {&HitEnemy::VolcaBossHitting, "BossParticles/VolcaBossHitting"},
    {&HitEnemy::MeltorBossHitting, "BossParticles/MeltorBossHitting"},
};

template <class Spawner>
const std::array<int, 4>* colorRangeOf() {
  const Spawner* spawner = Spawner::instance.get();
  return spawner ? &spawner->colorRange : nullptr;
}

constexpr Template HitEnemy::*kBlue = &HitEnemy::blueEnamyEffect;
constexpr Template HitEnemy::*kYellow = &HitEnemy::yellowEnamyEffect;
constexpr Template HitEnemy::*kGreen = &HitEnemy::greenEnamyEffect;
constexpr Template HitEnemy::*kRed = &HitEnemy::redEnemyEffect;

// The effect column is the band after the hit: a "SpeedoEnemy" falling into band 2 shows kRed, a
// "SpeedoEnemy2" kYellow. "KataEnemy" has no animation for band 0, since hitBanded loads one only
// above it.
constexpr BandedHitKind kBandedHitKinds[] = {
    {"Enamy", colorRangeOf<NewEnamy>, {kBlue, kYellow, kYellow, kGreen}},
    {"SpeedoEnemy", colorRangeOf<SpwanSpeedoEnemy>, {kBlue, kYellow, kRed, kGreen}, true},
    {"SpeedoEnemy2", colorRangeOf<SpwanSpeedoEnemy>, {kBlue, kYellow, kYellow, kGreen}},
    {"RandomMoveEnemy", colorRangeOf<CretaeRandomMoveEnemy>, {kBlue, kYellow, kYellow, kGreen}},
    {"KataEnemy",
     colorRangeOf<SpawnKataEnemy>,
     {kBlue, kGreen, kRed, kYellow},
     false,
     {{"", "Animation/KatoEnemyAnimGreen", "Animation/KatoEnemyAnimRed", "Animation/KatoEnemyAnimYellow"}}},
};

// Armies and the two small kinds: hit, subtract, and at death a flag, the burst and one effect.
struct ArmyKind {
  std::string_view tag;
  std::string_view deathFlag;  // empty: none
  Template HitEnemy::*hitEffect;
  // Passed to effectAt as `unscaled`: true keeps the template's own scale, false replaces it with
  // 0.5.
  bool hitUnscaled;
  Template HitEnemy::*deathEffect;  // nullptr: none
  bool deathUnscaled;
  bool flagAtEveryHit = false;
};

constexpr ArmyKind kArmyKinds[] = {
    {"BonusEnemy", {}, kYellow, false, nullptr, false},
    {"PowerEnemy", "isEnemyDead", kYellow, false, &HitEnemy::enamyDeadEffect, false},
    {"SooterArmy", "isSooterArmyDead", &HitEnemy::sooterArmyHitting, false, &HitEnemy::sooterArmyDeadEffect,
     true},
    {"DarcshoArmy", "isDarcshowArmyDead", &HitEnemy::darcshoArmyHitting, false,
     &HitEnemy::darchoArmyDeadEffect, true},
    {"MeltorArmy", "isMeltorArmyDead", kRed, false, &HitEnemy::meltorArmyDeadEffect, false},
    {"GoledArmy", "isGoledArmyDead", kBlue, false, &HitEnemy::goledArmyDeadEffect, true, true},
    {"NightMastorArmy", "isNightArmyDead", &HitEnemy::NightArmyHitting, false,
     &HitEnemy::nightMastorArmyDeadEffect, true},
    {"VolcaArmy", "isVolkaArmyDead", kRed, false, &HitEnemy::volcaArmyDeadEffect, true},
    {"SandArmy", "isSandArmyDead", kYellow, true, &HitEnemy::sandArmyDeadEffect, true},
};

// Bosses: where their hit effect shows.
enum class HitAt { Boss, BossChild0, BelowMeltor };
struct BossKind {
  std::string_view tag;
  Template HitEnemy::*hitEffect;
  // Read only for HitAt::Boss; the other two places choose the scale in hitBoss.
  bool hitUnscaled = false;
  HitAt at = HitAt::Boss;
};

constexpr BossKind kBossKinds[] = {
    {"SooterBoss", &HitEnemy::sooterBossHitting, true, HitAt::BossChild0},
    {"DarcshoBoss", &HitEnemy::darcshoBossHitting},
    {"MeltorBoss", &HitEnemy::MeltorBossHitting, false, HitAt::BelowMeltor},
    {"GoledBoss", &HitEnemy::GoledBossHitting},
    {"NightMastor", &HitEnemy::NightBossHitting},
    {"VolcaBoss", &HitEnemy::VolcaBossHitting},
    {"SandMonster", &HitEnemy::sandMonsterHiting, true},
    {"ElectrocBoss", &HitEnemy::electrocBossHitting, true},
};

// The Sand monster pays a larger burst than the others.
constexpr int kSandMonsterCoins = 10;

TextMesh* healthTextOf(GameObject& enemy, bool meltor) {
  GameObject* holder = enemy.child(0);
  if (!holder) return nullptr;
  // The Meltor boss's number sits one level deeper, on child 0 of child 0 itself; for the others a
  // TextMesh is searched for from child 0 down.
  if (!meltor) return holder->getComponentInChildren<TextMesh>();
  holder = holder->child(0);
  return holder ? holder->getComponent<TextMesh>() : nullptr;
}

std::optional<int> readHealth(const TextMesh* text) {
  return text ? tryReverseFormatNumber(text->text()) : std::nullopt;
}

// The health text of a living enemy. One that does not hold a number (a designer's typo) leaves the
// contact without effect rather than killing the enemy at once; one that already reads below 1
// belongs to an enemy a knife has killed and that is not gone yet (the Meltor boss's death takes
// 2 s), which no further contact may kill again.
TextMesh* livingHealthText(GameObject& enemy, bool meltor = false) {
  TextMesh* text = healthTextOf(enemy, meltor);
  const std::optional<int> health = readHealth(text);
  return health && *health >= 1 ? text : nullptr;
}

// The colour band of a health that is still alive, or -1 once it has fallen below 1. A health above
// the top threshold (a spawner drew more than its bands) counts as the first band, and so does any
// health when the spawner that bands it is missing: no recolour, but the hit still counts.
int liveBand(const std::array<int, 4>* range, int health) {
  // Tested before the range, so an enemy still dies when the spawner that bands it is missing.
  if (health < 1) return -1;
  if (!range || health > (*range)[0]) return 0;
  return colorBand(*range, health);
}

}  // namespace

HitEnemy::HitEnemy() {
  // Registered by name because dropChildKnife and bossDies start them by these strings; a renamed
  // entry has to change there too.
  registerRoutine("MoveChildKnifeAway", [this] { return MoveChildKnifeAway(); });
  registerRoutine("Meltor_dieAnim", [this] { return Meltor_dieAnim(); });
}

void HitEnemy::start() {
  coinQuantity = 3;
  // The handle keeps the first knife until it is gone; bossDies and Meltor_dieAnim use it to reach
  // a knife other than their own.
  if (!instance.present()) instance = this;
  for (const LoadedEffect& effect : kLoadedEffects) {
    const Template* found = engine().resources().findTemplate(effect.path);
    // A path that is not found leaves an empty template, which effectAt skips: the effect is lost,
    // the hit still counts.
    this->*effect.field = found ? *found : Template{};
  }
}

void HitEnemy::readKnifePower() {
  int i = prefs().getInt("IndexOfPlayer");
  // A stored index outside the roster reads as the first hero, so a bad save still leaves the knives
  // their damage.
  if (i < 0 || i >= static_cast<int>(kHeroes.size())) i = 0;
  const Hero& hero = kHeroes[static_cast<std::size_t>(i)];
  // Outer-knife attack plus attack: stored values of 3 and 5 give 8 damage per contact. Read on
  // every contact, so an upgrade or a change of hero needs no notice to the knives.
  knifePower = prefs().getInt(hero.keys[kOuterKnifesAttack]) + prefs().getInt(hero.keys[kAttack]);
}

void HitEnemy::onTriggerEnter2D(Collider2D& other) {
  readKnifePower();
  GameObject* enemy = other.gameObject();
  // Killed (or collected) by an earlier contact of this frame: another knife meeting it in the same
  // physics step, or in a later step before it is gone, finds nothing left to hit.
  if (!enemy || enemy->destroyRequested()) return;
  for (const BandedHitKind& kind : kBandedHitKinds) {
    if (enemy->compareTag(kind.tag)) {
      hitBanded(*enemy, kind);
      return;
    }
  }
  hitOther(*enemy);
}

void HitEnemy::onTriggerExit2D(Collider2D& other) {
  GameObject* enemy = other.gameObject();
  if (!enemy || !enemy->compareTag("KataEnemy")) return;
  if (auto* animator = enemy->getComponent<Animator>()) animator->setBool("trigger", true);
}

void HitEnemy::doVibrate() {
  if (!switchIsOn(prefs().getString("Vibrate"))) return;
  if (Device* device = engine().services().get<Device>()) device->vibrate();
}

void HitEnemy::ChangeEnemyColor(GameObject& enemy, int band) {
  const std::vector<std::string>* sprites = nullptr;
  // The name picks the sprite list, not the tag that chose the band table. Other names keep their
  // sprite, and so does a band beyond the end of the list.
  if (enemy.name() == "MaskEnemy") sprites = &maskEnemy;
  if (enemy.name() == "Pakya") sprites = &pakyaEnemy;
  if (enemy.name() == "SpeedoEnemy") sprites = &speedoEnemy;
  if (!sprites || band < 0 || band >= static_cast<int>(sprites->size())) return;
  if (auto* renderer = enemy.getComponent<SpriteRenderer>()) renderer->setSprite((*sprites)[band]);
}

void HitEnemy::hitBanded(GameObject& enemy, const BandedHitKind& kind) {
  TextMesh* text = healthTextOf(enemy, false);
  const std::optional<int> read = readHealth(text);
  // Without a readable health nothing can be decided: the contact is left alone.
  if (!read) return;

  const bool kata = kind.tag == "KataEnemy";
  auto* animator = enemy.getComponent<Animator>();
  SoundManagerOnLevel::PlaySound("enemyHit");
  if (kata && animator) animator->setBool("trigger", true);
  healthText = text;
  // The text is the only place the health is kept. With 20 shown and a power of 8, 12 is written
  // and the next hit starts from 12. With a power of 25, h is -5 and the enemy dies without its
  // text being rewritten, so the destroy request made in pay, not the text, is what keeps a later
  // contact out.
  const int h = *read - knifePower;
  const Vec3 at = enemy.position();

  // Band 0 shows an effect but keeps sprite and animation; only higher bands change the look, a
  // "KataEnemy" through its animation and the others through ChangeEnemyColor.
  if (const int band = liveBand(kind.colorRange(), h); band >= 0) {
    const bool plain = kind.plainTextInBandZero && band == 0;
    text->setText(plain ? std::to_string(h) : HomeUIManager::FormatNumber(h));
    if (band > 0 && !kata) {
      index = band;
      ChangeEnemyColor(enemy, band);
    }
    effectAt(this->*kind.effect[band], at);
    if (band > 0 && kata && animator) animator->loadController(kind.animation[band]);
    return;
  }

  // A flag at 0 stands for a kill, the value ItemDisplayer::coinValue looks for, so it is stored
  // before pay sends the coins off.
  if (kata) {
    prefs().setInt("isKataDead", 0);
  } else {
    index = 0;
    prefs().setInt("isEnemyDead", 0);
  }
  pay(enemy, coinQuantity);
  const bool dropsKnife = kind.tag == "Enamy" || kind.tag == "RandomMoveEnemy";
  if (dropsKnife && enemy.name() == "KnifeEnemy") dropChildKnife();
  effectAt(enamyDeadEffect, at);
}

void HitEnemy::hitOther(GameObject& enemy) {
  if (enemy.compareTag("ChildKnife")) {
    collectChildKnife(enemy);
    return;
  }
  for (const ArmyKind& kind : kArmyKinds) {
    if (!enemy.compareTag(kind.tag)) continue;
    TextMesh* text = livingHealthText(enemy);
    if (!text) return;
    SoundManagerOnLevel::PlaySound("enemyHit");
    if (kind.flagAtEveryHit) prefs().setInt(kind.deathFlag, 0);
    // Read before pay requests the enemy's destruction, as the death effect, the power ball and
    // the hit effect are placed with it afterwards.
    const Vec3 at = enemy.position();
    if (lowerHealth(*text)) {
      if (!kind.flagAtEveryHit && !kind.deathFlag.empty()) prefs().setInt(kind.deathFlag, 0);
      pay(enemy, coinQuantity);
      if (kind.deathEffect) effectAt(this->*kind.deathEffect, at, kind.deathUnscaled);
      if (kind.tag == "PowerEnemy" && powerPrefab) {
        if (GameObject* ball = engine().instantiate(powerPrefab, at)) {
          ball->setName("PowerBall");
          engine().destroy(ball, 10);
        }
      }
    }
    // Also reached after a killing hit, which therefore shows its hit effect on top of what the
    // death brought.
    effectAt(this->*kind.hitEffect, at, kind.hitUnscaled);
    return;
  }
  hitBoss(enemy);
}

void HitEnemy::hitBoss(GameObject& boss) {
  const BossKind* found = nullptr;
  for (const BossKind& each : kBossKinds)
    if (boss.compareTag(each.tag)) found = &each;
  if (!found) return;
  const BossKind& kind = *found;
  TextMesh* text = livingHealthText(boss, kind.tag == "MeltorBoss");
  if (!text) return;
  SoundManagerOnLevel::PlaySound("enemyHit2");
  const Vec3 at = boss.position();
  // The death comes before the hit effect, so the cases below may run on a boss already marked for
  // destruction; they depend on it and its children staying readable until this call ends.
  if (lowerHealth(*text)) bossDies(boss, at);
  switch (kind.at) {
    case HitAt::Boss:
      effectAt(this->*kind.hitEffect, at, kind.hitUnscaled);
      break;
    case HitAt::BossChild0:
      if (const GameObject* spot = boss.child(0))
        effectAt(this->*kind.hitEffect, spot->position(), true, 0.5f);
      break;
    case HitAt::BelowMeltor:
      if (const GameObject* meltor = engine().findWithTag("MeltorBoss"))
        effectAt(this->*kind.hitEffect, meltor->position() + Vec3{0, -2.5f, 0});
      break;
  }
}

// Each branch stores its flag as 0 before anything else, so the coins sent off later land with it
// in place. The army goes through destroyAllWithEffect, which pays nothing, so only the boss
// brings coins. Six branches end with startVictoryOf; the Darcsho and Meltor branches do not, as
// their spawners end those levels.
void HitEnemy::bossDies(GameObject& boss, Vec3 at) {
  Engine& e = engine();
  const std::string& tag = boss.tag();
  if (tag == "SooterBoss") {
    prefs().setInt("isSooterBossDead", 0);
    SpawnBossArmy* spawner = SpawnBossArmy::instance.get();
    if (spawner) spawner->numOfenemy = 0;
    destroyAllWithEffect("SooterArmy", sooterArmyDeadEffect);
    for (GameObject* laser : e.findAllWithTag("SooterLaser")) e.destroy(laser);
    pay(boss, coinQuantity);
    if (const GameObject* spot = boss.child(4)) effectAt(sooterDeadEffect, spot->position(), true);
    startVictoryOf(spawner);
  } else if (tag == "DarcshoBoss") {
    // The Darcsho level's own spawner notices the boss is gone and ends the level.
    prefs().setInt("isDarcshowDead", 0);
    pay(boss, coinQuantity);
    destroyAllWithEffect("DarcshoArmy", darchoArmyDeadEffect);
    effectAt(darchoDeadEffect, at, true);
  } else if (tag == "MeltorBoss") {
    // The boss goes at the end of its death animation, and the level's spawner then ends the level.
    // The animation plays on the boss itself: this knife goes out with its hero, and a hero felled
    // in the same step as the killing blow would otherwise leave the boss half dead for good.
    prefs().setInt("isMeltorDead", 0);
    if (auto* body = boss.getComponent<Animator>())
      body->startRoutine(Meltor_dieAnim());
    else
      startRoutine("Meltor_dieAnim");
  } else if (tag == "GoledBoss") {
    prefs().setInt("isGoledeBossDead", 0);
    // The controller's won check reads the flag on the knives' singleton, whichever knife killed.
    isGoledDied = true;
    if (HitEnemy* first = instance.get()) first->isGoledDied = true;
    pay(boss, coinQuantity);
    effectAt(goledDeadEffect, at, true);
    GoledBossScript* controller = GoledBossScript::instance.get();
    // Ends the routines the controller runs on itself. The victory routines are not affected by
    // this, as startVictoryOf runs them on the knife.
    if (controller) controller->stopAllRoutines();
    destroyAllWithEffect("GoledArmy", goledArmyDeadEffect);
    if (controller) {
      for (const Handle<GameObject>& pattern :
           {controller->warningDiamondObj, controller->warningSquareObj, controller->warningRandomObj}) {
        if (GameObject* markers = pattern.get())
          for (GameObject* marker : markers->children())
            if (auto* sprite = marker->getComponent<SpriteRenderer>()) sprite->setEnabled(false);
      }
    }
    startVictoryOf(controller);
  } else if (tag == "NightMastor") {
    prefs().setInt("isNightBossDead", 0);
    destroyAllWithEffect("NightMastorArmy", nightMastorArmyDeadEffect);
    pay(boss, coinQuantity);
    effectAt(nightMastorDeadEffect, at, true);
    SpawnNightMastorArmy* spawner = SpawnNightMastorArmy::instance.get();
    if (spawner) spawner->stopAllRoutines();
    startVictoryOf(spawner);
  } else if (tag == "VolcaBoss") {
    prefs().setInt("isVolkaBossDead", 0);
    destroyAllWithEffect("VolcaArmy", volcaArmyDeadEffect);
    if (GameObject* point = e.findWithTag("EnemyCreatePoint"))
      if (auto* creation = point->getComponent<VolcaArmySpawn>()) creation->setEnabled(false);
    VolcaArmySpawn* spawner = VolcaArmySpawn::instance.get();
    if (spawner) spawner->stopAllRoutines();
    pay(boss, coinQuantity);
    effectAt(volcaDeadEffect, at);
    startVictoryOf(spawner);
  } else if (tag == "SandMonster") {
    prefs().setInt("isSandMonsterDead", 0);
    destroyAllWithEffect("SandArmy", sandArmyDeadEffect);
    SpawnSandArmy* spawner = SpawnSandArmy::instance.get();
    if (spawner) spawner->stopAllRoutines();
    pay(boss, kSandMonsterCoins);
    effectAt(sandBossDeadEffect, at, true);
    startVictoryOf(spawner);
  } else if (tag == "ElectrocBoss") {
    prefs().setInt("isElectrocBossDead", 0);
    // This boss's army carries the "KataEnemy" tag, so every enemy with that tag goes, with the
    // Electroc effect in place of its own.
    destroyAllWithEffect("KataEnemy", ElectrocArmyDeadEffect);
    SpawnKataEnemy* spawner = SpawnKataEnemy::instance.get();
    if (spawner) spawner->stopAllRoutines();
    pay(boss, coinQuantity);
    effectAt(ElectrocBossDeadEffect, at, true);
    startVictoryOf(spawner);
  }
}

// The three routines belong to the controller but run side by side on this knife, so they hang on
// the knife and not on the controller's stopAllRoutines. Without a controller no victory starts
// here.
void HitEnemy::startVictoryOf(VictorySequence* controller) {
  if (!controller) return;
  startRoutine(controller->openVictoryImage());
  startRoutine(controller->brokeFinalGate());
  startRoutine(controller->playerMoveToGate());
}

// Both callers pass a text from livingHealthText, so it holds a number of at least 1. The result
// is read back from the written text, so death is judged by the number on show: 20 less 8 leaves
// 12 and gives false, 5 less 8 leaves -3 and gives true.
bool HitEnemy::lowerHealth(TextMesh& text) {
  healthText = &text;
  const int h = reverseFormatNumber(text.text()) - knifePower;
  text.setText(HomeUIManager::FormatNumber(h));
  return reverseFormatNumber(text.text()) < 1;
}

void HitEnemy::collectChildKnife(GameObject& childKnife) {
  // Requested first: a second knife touching the same child knife finds destroyRequested set and
  // returns, so the ring gains one knife, not two.
  engine().destroy(&childKnife);
  if (Knifes* ring = Knifes::instance.get()) {
    ring->startRoutine("addNewChildKnife");
    ring->refreshKnifeAngles();
  }
}

void HitEnemy::dropChildKnife() {
  const std::pair<std::string_view, Template HitEnemy::*> heroKnives[] = {
      {"Player", &HitEnemy::ninjaknifePrefab},    {"Flame", &HitEnemy::flameknifePrefab},
      {"Mariner", &HitEnemy::marinerknifePrefab}, {"Electrod", &HitEnemy::electrodeKnifePrefab},
      {"Icer", &HitEnemy::icerKnifePrefab},
  };
  // The hero is recognised by an object of that name in the scene, and the first found wins. If
  // none is found, ChildknifePrefab keeps the value it had; when that is empty, MoveChildKnifeAway
  // ends at once.
  for (const auto& [heroName, prefab] : heroKnives) {
    if (engine().find(heroName)) {
      ChildknifePrefab = this->*prefab;
      break;
    }
  }
  startRoutine("MoveChildKnifeAway");
}

Routine HitEnemy::MoveChildKnifeAway() {
  if (!ChildknifePrefab) co_return;
  const Vec3 b = gameObject()->position();
  const Vec3 v{b.x + 1.2f, b.y + 1.2f, 0};
  const float turn = static_cast<float>(random().range(45, 350));
  const Handle<GameObject> child = engine().instantiate(ChildknifePrefab, b + Vec3{1, 0, 0}, turn);
  if (!child.present()) co_return;
  // With the knife at (0, 0), v is (1.2, 1.2); in a 0.02 s frame the velocity becomes (2.2, 1.2) *
  // 10 * 0.02 = (0.44, 0.24).
  if (auto* body = child.get()->getComponent<RigidBody2D>())
    body->setVelocity(((v + Vec3{1, 0, 0}) * 10 * deltaTime()).xy());
  co_await WaitForSeconds{0.5};
  if (GameObject* knife = child.get())
    if (auto* body = knife->getComponent<RigidBody2D>()) body->setBodyType(BodyType::Static);
}

// Runs in two parts around a 2 s wait: first the fight is shut down and the death animation
// starts, then the boss is paid for and destroyed. Since bossDies starts it on the boss's animator
// where there is one, it can outlast the knife that began it, so after the wait nothing may go
// through `this`.
Routine HitEnemy::Meltor_dieAnim() {
  Engine& e = engine();
  const Handle<HitEnemy> knife = this;
  // Copied before the wait: afterwards the knife's own fields may be gone with it.
  const int quantity = coinQuantity;
  const Handle<GameObject> boss = e.findWithTag("MeltorBoss");
  if (GameObject* b = boss.get()) {
    if (auto* capsule = b->getComponent<CapsuleCollider2D>()) capsule->setEnabled(false);
    if (GameObject* holder = b->child(0)) setShown(holder->child(0), false);
    if (auto* animator = b->getComponent<Animator>()) {
      animator->setEnabled(true);
      animator->loadController("Animation/Meltor_DieAnim");
    }
  }
  doVibrate();
  Handle<Animator> shake;
  if (MeltorBoss* fight = MeltorBoss::instance.get())
    if (GameObject* camera = fight->mainCamera.get()) shake = camera->getComponent<Animator>();
  if (Animator* a = shake.get()) a->setEnabled(true);
  setShown(e.findWithTag("MeltorScriptObject"), false);
  setShown(e.findWithTag("MeltorGlow"), false);
  for (GameObject* fire : e.findAllWithTag("MeltorFire")) setShown(fire, false);
  for (GameObject* line : e.findAllWithTag("MeltorLineRenderer")) e.destroy(line);
  for (std::string_view hand : {"MeltorLeftHand", "MeltorRightHand"}) {
    if (GameObject* h = e.find(hand)) {
      if (auto* animator = h->getComponent<Animator>()) animator->setEnabled(false);
      setShown(h->child(0), false);
    }
  }
  destroyAllWithEffect("MeltorArmy", meltorArmyDeadEffect);

  co_await WaitForSeconds{2};

  if (Animator* a = shake.get()) a->setEnabled(false);
  // The knives go with a hero removed at a defeat; then another knife, if any, finishes the death.
  HitEnemy* hits = knife.present() ? knife.get() : instance.get();
  // Set on the singleton if the killing knife is gone. With no knife left the flag, the vibration
  // and the burst are skipped, but the boss is still paid for and destroyed.
  if (hits) hits->isMeltorDie = true;
  for (std::string_view hand : {"MeltorLeftHand", "MeltorRightHand"})
    if (GameObject* h = e.find(hand)) e.destroy(h);
  GameObject* b = boss.get();
  if (!b) co_return;
  const Vec3 p = b->position();
  if (hits) hits->doVibrate();
  SoundManagerOnLevel::PlaySound("coins");
  // pay is not called, as it needs a living knife; its steps are repeated here with the copied
  // quantity, and the coins start from the boss instead of the knife.
  if (CoinFlyEffect* coins = CoinFlyEffect::instance.get()) coins->CollectItemAtPosition(quantity, p);
  SoundManagerOnLevel::PlaySound("enemydeath");
  e.destroy(b);
  if (hits) hits->effectAt(hits->meltorDeadEffect, p + Vec3{0, -1, 0}, true);
}

// Common end of a kill. The coins start from the knife's position, not the enemy's. The enemy's
// destruction is requested here, so callers take its position beforehand. Without a CoinFlyEffect
// the kill goes through with no coins.
void HitEnemy::pay(GameObject& enemy, int quantity) {
  SoundManagerOnLevel::PlaySound("coins");
  if (CoinFlyEffect* coins = CoinFlyEffect::instance.get())
    coins->CollectItemAtPosition(quantity, gameObject()->position());
  SoundManagerOnLevel::PlaySound("enemydeath");
  doVibrate();
  engine().destroy(&enemy);
}

// Neither pays nor stores a flag: an army that falls with its boss brings no coins.
void HitEnemy::destroyAllWithEffect(std::string_view tag, const Template& effect) {
  for (GameObject* each : engine().findAllWithTag(tag)) {
    effectAt(effect, each->position(), true);
    engine().destroy(each);
  }
}

// Unless `unscaled` is set, the copy gets a local scale of 0.5, 0.5, 0 whatever the template had.
// Either way its destruction is booked at once for `life` seconds later, so callers keep no handle
// to it.
void HitEnemy::effectAt(const Template& effect, Vec3 at, bool unscaled, float life) {
  if (!effect) return;
  GameObject* created = engine().instantiate(effect, at);
  if (!created) return;
  if (!unscaled) created->setLocalScale({0.5f, 0.5f, 0});
  engine().destroy(created, life);
}

}  // namespace trevalon
