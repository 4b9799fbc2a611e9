#pragma once
// The shape every wave spawner shares: when it starts it waits its script timer, then creates its
// enemies one at a time at a fixed interval, each with a random health written on it; once the level
// is won it plays the victory steps. Also the army tags and the colour bands of enemy health, which
// the hit resolution, the hero's death and the won checks read as well.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "waves/VictorySequence.h"

namespace trevalon {

// The tag all enemies of one army carry, its boss's tag and the stored key that turns 0 at the
// boss's death ("" where the army has no boss).
struct ArmyTags {
  std::string_view armyTag;
  std::string_view bossTag;
  std::string_view bossDeadKey;
};

namespace army {
inline constexpr std::string_view kSpeedo = "SpeedoEnemy";    // path 1
inline constexpr std::string_view kSpeedo2 = "SpeedoEnemy2";  // path 2
inline constexpr std::string_view kFollow = "Enamy";
inline constexpr std::string_view kBonus = "BonusEnemy";
inline constexpr ArmyTags kSooter{"SooterArmy", "SooterBoss", "isSooterBossDead"};
inline constexpr ArmyTags kKata{"KataEnemy", "ElectrocBoss", "isElectrocBossDead"};
inline constexpr ArmyTags kNightMastor{"NightMastorArmy", "NightMastor", "isNightBossDead"};
inline constexpr ArmyTags kSand{"SandArmy", "SandMonster", "isSandMonsterDead"};
inline constexpr ArmyTags kMeltor{"MeltorArmy", "MeltorBoss", "isMeltorDead"};
inline constexpr ArmyTags kVolca{"VolcaArmy", "VolcaBoss", "isVolkaBossDead"};
inline constexpr ArmyTags kDarcsho{"DarcshoArmy", "DarcshoBoss", "isDarcshowDead"};
}  // namespace army

// --- enemy health ------------------------------------------------------------------------------------

// A health from randomHardness[0] up to, not including, randomHardness[1].
int drawHealth(Random& random, const std::array<int, 2>& randomHardness);
// The health text lives on the enemy's first child.
void writeHealth(GameObject& enemy, std::string text);
// The colour-band thresholds from the upper health bound: M, then (M / 10) x 7.5, x 5 and x 2.5,
// rounded half to even.
std::array<int, 4> colorThresholds(int upperHardness);
// The band 0-3 of a health by the thresholds; -1 for a health in no band (0 or less, or above [0]).
int colorBand(const std::array<int, 4>& colorRange, int health);

// --- the shared shape ----------------------------------------------------------------------------------

class WaveSpawner : public Component, public VictorySequence {
 public:
  void start() override;

  // The script timer: waits, then starts the member's creation.
  Routine waitScriptTimer(float waittime);

 protected:
  explicit WaveSpawner(VictoryVariant variant) : VictorySequence(*this, variant) {}

  virtual void startCreation() = 0;
  // While the army's boss is dead, every enemy of the army goes, those created later included.
  void clearArmyAfterBossDeath(const ArmyTags& kind);
  // Whether an active object carries any of these tags.
  bool anyTagged(std::initializer_list<std::string_view> tags) const;
};

// The members that create single enemies from one template, counting down.
class ArmySpawner : public WaveSpawner {
 public:
  // The creation loop: one enemy, then `waitTime`, while the count lasts.
  Routine WaitAndCreateEnemy(float waitTime);
  virtual void makeNewEnamy() = 0;

  std::array<int, 2> randomHardness{};  // scene: lowest health, and the bound never reached

 protected:
  using WaveSpawner::WaveSpawner;

  // The count still to create; nullptr when there is none to count with.
  virtual int* enemyCount() = 0;
  virtual float creationInterval() const = 0;
  // The members that pass over their turn while no hero is on the field.
  virtual bool waitsForHero() const { return false; }
  virtual void countCreated() { --*enemyCount(); }

  void startCreation() override;
  struct CreatedEnemy {
    GameObject* object = nullptr;  // nullptr without a template
    int health = 0;
  };
  // The core of every creation: a health drawn from randomHardness, the enemy at the spawner with no
  // rotation, and its health written on it in the number format (or in plain digits).
  CreatedEnemy createWithHealth(const Template& recipe, bool plainDigits = false);
  // Draws the enemy's sprite and health text above every enemy created before it.
  void drawAboveEarlierEnemies(GameObject& enemy);
  // The last core step: under the spawner, keeping its world position.
  void adopt(GameObject& enemy);

  RoutineId creation_ = 0;  // the running creation loop
};

}  // namespace trevalon
