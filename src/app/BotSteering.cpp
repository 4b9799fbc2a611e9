#include "app/BotSteering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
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
// A squared distance whose root is past the room whatever its rounding.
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
        const float past = outlineReach + sight.heroRadius + rules.safeMargin + kRoundingRoom;
        pastMarginSquared_.push_back(past * past);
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
        // So far off that the outline is past the safe margin whatever its turn: it costs nothing,
        // and no root is needed to know it.
        const Vec2 off = heroes_[i] - centres[i];
        if (off.x * off.x + off.y * off.y >= pastMarginSquared_[t]) continue;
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
  std::vector<Vec2> centres_;             // lookAheadFrames a threat
  std::vector<float> pastMarginSquared_;  // squared distances at which each is surely past the margin
  mutable std::vector<Vec2> heroes_;      // the hero's places ahead for the step being weighed
};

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

// The parts of the cost that do not hang on the threats, for up to all the candidate steps at once.
// Each part is a loop over the steps of its own, so that the compiler takes the roots of several steps
// in one instruction: the same roots, to the bit, as one at a time.
class CostParts {
 public:
  CostParts(const BotSight& sight, std::span<const Vec2> steps, Vec2 previousStep, const SteeringRules& rules)
      : count_(std::min(steps.size(), kCandidateCount)) {
    for (size_t i = 0; i < count_; ++i) {
      heroX_[i] = sight.hero.x + steps[i].x;
      heroY_[i] = sight.hero.y + steps[i].y;
    }
    weighPrey(sight);
    weighEntrances(sight);
    weighScreen(sight, rules);
    for (size_t i = 0; i < count_; ++i) {
      const Vec2 turn = steps[i] - previousStep;
      steady_[i] = kSteadyWeight * std::sqrt(turn.x * turn.x + turn.y * turn.y);
    }
  }

  // The whole cost of step `i` with `threat` as the threats' part, summed in the one order.
  float whole(size_t i, float threat) const {
    return threat + prey_[i] + entrance_[i] + screen_[i] + steady_[i];
  }

 private:
  void weighPrey(const BotSight& sight) {
    if (sight.prey.empty()) {
      // Waiting for the next wave low on the screen leaves room to meet what comes in from the top.
      const Vec2 rest = sight.viewCenter + Vec2{0, kRestHeight * sight.viewHalfSize.y};
      for (size_t i = 0; i < count_; ++i) {
        const float dx = heroX_[i] - rest.x, dy = heroY_[i] - rest.y;
        prey_[i] = kRestWeight * std::sqrt(dx * dx + dy * dy);
      }
      return;
    }
    // The nearest is found by the squares of the distances, which keep their order, and one root is
    // taken: the root is rounded exactly, so it is the very distance of the nearest.
    std::array<float, kCandidateCount> nearestSquared;
    nearestSquared.fill(std::numeric_limits<float>::max());
    for (const SeenObject& prey : sight.prey) {
      for (size_t i = 0; i < count_; ++i) {
        const float dx = prey.position.x - heroX_[i], dy = prey.position.y - heroY_[i];
        nearestSquared[i] = std::min(nearestSquared[i], dx * dx + dy * dy);
      }
    }
    const float cutting = cuttingDistance(sight);
    for (size_t i = 0; i < count_; ++i)
      prey_[i] = kPreyWeight * std::abs(std::sqrt(nearestSquared[i]) - cutting);
  }

  // Enemies walk in where others came in before: the hero does not wait on those spots.
  void weighEntrances(const BotSight& sight) {
    entrance_.fill(0);
    for (Vec2 entrance : sight.entrances) {
      for (size_t i = 0; i < count_; ++i) {
        const float dx = heroX_[i] - entrance.x, dy = heroY_[i] - entrance.y;
        const float squared = dx * dx + dy * dy;
        if (squared >= kEntranceFarSquared) continue;  // no root needed to know it is out of room
        const float d = std::sqrt(squared);
        if (d < kEntranceRoom)
          entrance_[i] += kEntranceCost * (1 - d / kEntranceRoom) * (1 - d / kEntranceRoom);
      }
    }
  }

  void weighScreen(const BotSight& sight, const SteeringRules& rules) {
    if (sight.viewHalfSize.x <= 0) {
      screen_.fill(0);
      return;
    }
    const Vec2 room = sight.viewHalfSize - Vec2{rules.screenMargin, rules.screenMargin};
    for (size_t i = 0; i < count_; ++i) {
      const float outX = std::max(std::abs(heroX_[i] - sight.viewCenter.x) - room.x, 0.0f);
      const float outY = std::max(std::abs(heroY_[i] - sight.viewCenter.y) - room.y, 0.0f);
      screen_[i] = kScreenWeight * (outX * outX + outY * outY + outX + outY);
    }
  }

  size_t count_;
  std::array<float, kCandidateCount> heroX_, heroY_;  // where each step takes the hero
  std::array<float, kCandidateCount> prey_, entrance_, screen_, steady_;
};

// The cost of holding step `i`; or, once it is sure to come to `bound` or more, a figure no lower
// than `bound`. Every part of the cost is a sum of non-negative terms, and a float sum never shrinks
// as such a term joins it, so the threats' cost so far with the other parts added on, in the order of
// the whole sum, is already a lower bound of the whole: a step left unfinished could not have been
// the cheapest, and the cheapest comes out to the same bit.
float costBelow(const BotSight& sight, const ThreatsAhead& threats, const CostParts& parts, size_t i,
                Vec2 step, float bound) {
  return parts.whole(
      i, threats.cost(sight, step, [&](float partial) { return parts.whole(i, partial) >= bound; }));
}

}  // namespace

float stepCost(const BotSight& sight, Vec2 step, Vec2 previousStep, const SteeringRules& rules) {
  const CostParts parts(sight, {&step, 1}, previousStep, rules);
  return costBelow(sight, ThreatsAhead(sight, step.length(), rules), parts, 0, step,
                   std::numeric_limits<float>::infinity());
}

std::vector<Vec2> candidateSteps(const SteeringRules& rules) {
  const std::array<Vec2, kCandidateCount> steps = candidateArray(rules);
  return {steps.begin(), steps.end()};
}

Vec2 chooseStep(const BotSight& sight, Vec2 previousStep, const SteeringRules& rules) {
  const ThreatsAhead threats(sight, rules.maxStep, rules);
  Vec2 best{};
  float bestCost = std::numeric_limits<float>::infinity();
  const std::array<Vec2, kCandidateCount> steps = candidateArray(rules);
  const CostParts parts(sight, steps, previousStep, rules);
  for (size_t i = 0; i < steps.size(); ++i) {
    const float cost = costBelow(sight, threats, parts, i, steps[i], bestCost);
    if (cost < bestCost) {
      bestCost = cost;
      best = steps[i];
    }
  }
  return best;
}

}  // namespace trevalon
