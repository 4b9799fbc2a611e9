#pragma once
// Contacts as events: the physics step only records which collider pairs began or stopped touching;
// components hear about it afterwards, from deliver(). Two colliders are one contact however many of
// their fixtures touch. Internal to the physics glue.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace trevalon {

class Collider2D;
class Component;

// What the physics engine knows when two solid fixtures first touch, as seen from the first collider.
struct SolidTouch {
  Vec2 normal;  // unit, from the first collider towards the second
  Vec2 velocityA, velocityB;
  Vec2 points[2];
  int pointCount = 0;
};

class ContactLog {
 public:
  // One fixture pair of colliders a and b (named by their contact ids) started or stopped touching.
  void fixturesBegan(Collider2D& a, uint32_t idA, Collider2D& b, uint32_t idB, bool trigger,
                     const SolidTouch& touch);
  void fixturesEnded(uint32_t idA, uint32_t idB);

  // Ends recorded outside the step (a collider switched off, an object deactivated, a shape rebuilt)
  // come before the step's begins at the next delivery, so that a collider switched off and on again
  // is left before it is entered.
  void setInStep(bool inStep) { inStep_ = inStep; }

  // Ends from outside the step, then the step's begins, then a stay for every trigger pair still
  // touching that began before this delivery, then the step's ends. What handlers cause meanwhile
  // waits for the next delivery.
  void deliver();

  size_t touchingPairs() const { return live_.size(); }

 private:
  static constexpr uint32_t kNone = ~0u;
  enum class Kind { Enter, Stay, Exit };

  // One period of touching of a collider pair, from first fixture touch to last fixture parting.
  struct Episode {
    Handle<Collider2D> a, b;
    int fixturePairs = 0;
    bool trigger = false;
    bool ended = false;
    bool begun = false;          // its begin was delivered; only then do stays and the end follow
    uint64_t begunAt = 0;        // the delivery that carried its begin: no stay in that one
    uint32_t stayIndex = kNone;  // in triggers_ while a live trigger pair
    SolidTouch touch;
  };

  static uint64_t pairKey(uint32_t idA, uint32_t idB);
  uint32_t newEpisode();
  void deliverBegin(uint32_t index);
  void deliverEnd(uint32_t index);
  void notify(Collider2D& self, Collider2D& other, Kind kind);
  void notifyCollision(Collider2D& self, Collider2D& other, const SolidTouch& touch, bool selfIsA);
  void collectReceivers(Collider2D& self);

  std::vector<Episode> episodes_;
  std::vector<uint32_t> freeEpisodes_;
  std::unordered_map<uint64_t, uint32_t> live_;  // pair key -> its touching episode
  std::vector<uint32_t> triggers_;               // live trigger episodes, for stays

  std::vector<uint32_t> outsideEnds_, stepBegins_, stepEnds_;
  std::vector<uint32_t> batchOutsideEnds_, batchBegins_, batchEnds_, batchStays_;
  std::vector<Component*> receivers_;
  uint64_t deliveries_ = 0;
  bool inStep_ = false;
};

}  // namespace trevalon
