#pragma once
// The coin fly effect: pops a burst of coin images at a point and flies each one to the level's coin
// counter, which counts it when it lands. How many coins a burst holds follows the kill-kind flags.

#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

class ItemDisplayer;
class KeyValueStore;

class CoinFlyEffect : public Component {
 public:
  static Handle<CoinFlyEffect> instance;  // taken when it wakes, if free

  Template coinPrefab;                  // one coin image; none: an invisible coin still flies and counts
  Handle<ItemDisplayer> itemDisplayer;  // the counter that counts landing coins
  Handle<GameObject> counterPoint;   // where the counter sits in the world; none: coins land where they pop
  Handle<AudioSource> collectSound;  // its clip plays once for each landing coin
  Vec3 popPosition;                  // where the next burst pops
  float emissionInterval = 0.04f;    // seconds between two coins of a burst
  float popRadius = 0.5f;            // coins pop this far around the pop position at most
  float flySpeed = 12;               // world units a second

  void awake() override;
  void update() override;

  // Pops the burst for a kill (or a home-screen payment) of `quantity` at `position`.
  void CollectItemAtPosition(int quantity, Vec3 position);

  // Coins in one burst: the first kill-kind flag at 0 decides; with none, 3 in a level and
  // `quantity` on the home screen (carried level 0 or below).
  static int coinsInBurst(const KeyValueStore& prefs, int level, int quantity);

  // Coins popped and not yet landed.
  size_t coinsInFlight() const { return flying_.size(); }

 private:
  Routine popCoins(int count, Vec3 at);
  void land(GameObject& coin);

  std::vector<Handle<GameObject>> flying_;
};

}  // namespace trevalon
