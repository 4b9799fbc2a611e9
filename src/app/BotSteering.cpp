#include "app/BotSteering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace trevalon {

namespace {

constexpr int kDirections = 24;
constexpr float kStepFractions[] = {1.0f, 0.5f, 0.2f};

constexpr float kTouchCost = 1000;   // a touch is a death: nothing else weighs as much
constexpr float kCloseCost = 60;     // a near miss, growing as the gap closes
constexpr float kPreyWeight = 2;     // per unit off the best cutting distance
constexpr float kScreenWeight = 40;  // per unit past the kept margin, squared
constexpr float kSteadyWeight = 0.1f;
constexpr float kEntranceCost = 20;    // standing on a spot where enemies come in
constexpr float kEntranceRoom = 1.4f;  // how far from it the hero wants to be
// A squared distance from which the root is past the room whatever its rounding.
constexpr float kEntranceFarSquared = 2.0f;
static_assert(kEntranceRoom * kEntranceRoom < kEntranceFarSquared);
constexpr float kRestWeight = 1.0f;    // per unit from the resting spot, with nothing to hunt
constexpr float kRestHeight = -0.35f;  // the resting spot, as a share of the half view below its centre

// How close the hero wants its prey: the outer knives reach it while the body stays clear.
float cuttingDistance(const BotSight& sight) {
  return std::max(sight.knifeReach + 0.05f, sight.heroRadius + 0.6f);
}

// The threats that can come within the safe margin of a step no longer than `reach`, each with its
// outline and where it will be in each frame ahead. The others cost nothing whatever the step, and
// the 73 steps of a frame need not look at them.
class ThreatsAhead {
 public:
  ThreatsAhead(const BotSight& sight, float reach, const SteeringRules& rules) : rules_(rules) {
    const int frames = rules.lookAheadFrames;
    for (const SeenObject& threat : sight.threats) {
      const float outlineReach = Outline::reachOf(threat);
      const size_t first = centres_.size();
      bool near = false;
      for (int k = 1; k <= frames; ++k) {
        const Vec2 centre = threat.position + threat.velocity * (rules.frameSeconds * float(k));
        centres_.push_back(centre);
        // The closest any step can take the hero to this outline, with room for rounding.
        const float closest =
            distance(centre, sight.hero) - reach * float(k) - outlineReach - sight.heroRadius;
        near = near || closest < rules.safeMargin + kRoundingRoom;
      }
      if (near) {
        outlines_.emplace_back(threat);  // its turn is worked out only for a threat that counts
      } else {
        centres_.resize(first);
      }
    }
  }

  // Their cost for `step`; or, as soon as `settled(partial)` answers true for the sum so far (asked
  // before each threat), that partial sum.
  template <class Settled>
  float cost(const BotSight& sight, Vec2 step, Settled&& settled) const {
    float cost = 0;
    const size_t frames = static_cast<size_t>(std::max(rules_.lookAheadFrames, 0));
    if (outlines_.empty()) return cost;
    // Where the hero will be in each frame ahead, the same for every threat.
    heroes_.resize(frames);
    for (size_t i = 0; i < frames; ++i) heroes_[i] = sight.hero + step * float(i + 1);
    for (size_t t = 0; t < outlines_.size(); ++t) {
      if (settled(cost)) return cost;
      const Vec2* centres = &centres_[t * frames];
      for (size_t i = 0; i < frames; ++i) {
        const float gap = outlines_[t].clearance(centres[i], heroes_[i]) - sight.heroRadius;
        // The near frames count more: later ones are guesses, and the hero can still turn.
        const float weight = 1.0f / float(i + 1);
        if (gap < 0) {
          cost += weight * (kTouchCost + kTouchCost * -gap);
        } else if (gap < rules_.safeMargin) {
          const float closing = (rules_.safeMargin - gap) / rules_.safeMargin;
          cost += weight * kCloseCost * closing * closing;
        }
      }
    }
    return cost;
  }

 private:
  static constexpr float kRoundingRoom = 0.01f;
  const SteeringRules& rules_;
  std::vector<Outline> outlines_;
  std::vector<Vec2> centres_;         // lookAheadFrames a threat
  mutable std::vector<Vec2> heroes_;  // the hero's places ahead for the step being weighed
};

float preyCost(const BotSight& sight, Vec2 step) {
  const Vec2 hero = sight.hero + step;
  if (sight.prey.empty()) {
    // Waiting for the next wave low on the screen leaves room to meet what comes in from the top.
    const Vec2 rest = sight.viewCenter + Vec2{0, kRestHeight * sight.viewHalfSize.y};
    return kRestWeight * distance(hero, rest);
  }
  // The nearest is found by the squares of the distances, which keep their order, and one root is
  // taken: the root is rounded exactly, so it is the very distance of the nearest.
  float nearestSquared = std::numeric_limits<float>::max();
  for (const SeenObject& prey : sight.prey) {
    const Vec2 d = prey.position - hero;
    nearestSquared = std::min(nearestSquared, d.x * d.x + d.y * d.y);
  }
  return kPreyWeight * std::abs(std::sqrt(nearestSquared) - cuttingDistance(sight));
}

// Enemies walk in where others came in before: the hero does not wait on those spots.
float entranceCost(const BotSight& sight, Vec2 step) {
  const Vec2 hero = sight.hero + step;
  float cost = 0;
  for (Vec2 entrance : sight.entrances) {
    const Vec2 off = hero - entrance;
    const float squared = off.x * off.x + off.y * off.y;
    if (squared >= kEntranceFarSquared) continue;  // no root needed to know it is out of room
    const float d = std::sqrt(squared);
    if (d < kEntranceRoom) cost += kEntranceCost * (1 - d / kEntranceRoom) * (1 - d / kEntranceRoom);
  }
  return cost;
}

float screenCost(const BotSight& sight, Vec2 step, const SteeringRules& rules) {
  if (sight.viewHalfSize.x <= 0) return 0;
  const Vec2 hero = sight.hero + step;
  const Vec2 room = sight.viewHalfSize - Vec2{rules.screenMargin, rules.screenMargin};
  const float outX = std::max(std::abs(hero.x - sight.viewCenter.x) - room.x, 0.0f);
  const float outY = std::max(std::abs(hero.y - sight.viewCenter.y) - room.y, 0.0f);
  return kScreenWeight * (outX * outX + outY * outY + outX + outY);
}

// The cost of holding `step`; or, once it is sure to come to `bound` or more, a figure no lower than
// `bound`. Every part of the cost is a sum of non-negative terms, and a float sum never shrinks as such
// a term joins it, so the threats' cost so far with the other parts added on, in the order of the
// whole sum, is already a lower bound of the whole: a step left unfinished could not have been the
// cheapest, and the cheapest comes out to the same bit.
float costBelow(const BotSight& sight, const ThreatsAhead& threats, Vec2 step, Vec2 previousStep,
                const SteeringRules& rules, float bound) {
  const float prey = preyCost(sight, step);
  const float entrance = entranceCost(sight, step);
  const float screen = screenCost(sight, step, rules);
  const float steady = kSteadyWeight * (step - previousStep).length();
  const auto whole = [&](float threat) { return threat + prey + entrance + screen + steady; };
  return whole(threats.cost(sight, step, [&](float partial) { return whole(partial) >= bound; }));
}

}  // namespace

float stepCost(const BotSight& sight, Vec2 step, Vec2 previousStep, const SteeringRules& rules) {
  return costBelow(sight, ThreatsAhead(sight, step.length(), rules), step, previousStep, rules,
                   std::numeric_limits<float>::infinity());
}

namespace {

constexpr size_t kCandidateCount = 1 + kDirections * std::size(kStepFractions);

// The candidate steps without a heap allocation: chooseStep weighs them every frame.
std::array<Vec2, kCandidateCount> candidateArray(const SteeringRules& rules) {
  static const std::array<Vec2, kDirections> directions = [] {
    std::array<Vec2, kDirections> turned;
    for (int i = 0; i < kDirections; ++i) {
      const float angle = float(i) * 2 * 3.14159265f / kDirections;
      turned[size_t(i)] = {std::cos(angle), std::sin(angle)};
    }
    return turned;
  }();
  std::array<Vec2, kCandidateCount> steps{};
  size_t next = 1;  // the first one holds still
  for (Vec2 direction : directions)
    for (float fraction : kStepFractions) steps[next++] = direction * (rules.maxStep * fraction);
  return steps;
}

}  // namespace

std::vector<Vec2> candidateSteps(const SteeringRules& rules) {
  const std::array<Vec2, kCandidateCount> steps = candidateArray(rules);
  return {steps.begin(), steps.end()};
}

Vec2 chooseStep(const BotSight& sight, Vec2 previousStep, const SteeringRules& rules) {
  const ThreatsAhead threats(sight, rules.maxStep, rules);
  Vec2 best{};
  float bestCost = std::numeric_limits<float>::infinity();
  for (Vec2 step : candidateArray(rules)) {
    const float cost = costBelow(sight, threats, step, previousStep, rules, bestCost);
    if (cost < bestCost) {
      bestCost = cost;
      best = step;
    }
  }
  return best;
}

}  // namespace trevalon
