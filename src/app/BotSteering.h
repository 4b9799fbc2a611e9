#pragma once
// Where the autoplay player takes the hero next: one step a frame, chosen among a fan of candidate
// steps by a cost that looks a few frames ahead. Being touched costs most; then the hero wants its
// nearest prey just inside the sweep of its outer knives, where both rings cut it and the body is
// clear; with nothing to hunt it waits low on the screen; and it stays on the screen.

#include <vector>

#include "app/BotSight.h"

namespace trevalon {

struct SteeringRules {
  float maxStep = 0.22f;  // world units a frame the finger may take the hero
  float frameSeconds = 1.0f / 35;
  int lookAheadFrames = 6;    // how far ahead a step is judged, holding it
  float safeMargin = 0.3f;    // clearance under which a threat starts to cost
  float screenMargin = 0.5f;  // distance kept from the screen's edges
};

// The steps weighed each frame, in the order they are weighed: holding still, then 24 directions at
// full, half and a fifth of the longest step.
std::vector<Vec2> candidateSteps(const SteeringRules& rules = {});

// The world step to take this frame: the cheapest candidate, the first weighed among equals;
// `previousStep` keeps the path smooth.
Vec2 chooseStep(const BotSight& sight, Vec2 previousStep, const SteeringRules& rules = {});

// The cost of holding `step` for the look-ahead (lower is better); exposed for tests.
float stepCost(const BotSight& sight, Vec2 step, Vec2 previousStep, const SteeringRules& rules = {});

}  // namespace trevalon
