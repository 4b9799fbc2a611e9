#pragma once
// What the autoplay player sees of a level in one frame, read the way a player's eyes would: the
// positions, sizes, tags, names and active flags of what is on the field, never a component's state.
// The hero is the shown object tagged "Player"; its knives are the objects tagged "Knife" under it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace trevalon {

class Engine;

// A thing on the field as a box turned about its centre; round things have equal half sides.
struct SeenObject {
  uint64_t id = 0;     // the object's creation order: the same thing from frame to frame
  Vec2 position;       // world
  Vec2 halfSize;       // world units along the object's own axes
  float rotation = 0;  // degrees
  Vec2 velocity;       // world units per second, from the previous look; 0 on first sight
};

struct BotSight {
  bool heroInPlay = false;  // the hero is on the field with its knives out
  Vec2 hero;
  float heroRadius = 0.4f;          // half the hero's drawn size
  float knifeReach = 0;             // how far from the hero the farthest knife sweeps
  std::vector<SeenObject> threats;  // deadly to touch
  std::vector<SeenObject> prey;     // worth a cut: enemies and the knives they drop
  Vec2 viewCenter;                  // the world the screen shows
  Vec2 viewHalfSize;
  std::vector<Vec2> newcomers;  // where threats came into sight this frame
  std::vector<Vec2> entrances;  // where threats have come in so far in this level (the bot remembers)
};

// Looks at the level now; velocities come from `previous` (the look one frame of `frameSeconds` ago).
BotSight lookAtLevel(const Engine& engine, const BotSight* previous, float frameSeconds);
// The same into `sight`, whose lists keep their room from look to look; `previous` is another sight.
void lookAtLevel(const Engine& engine, const BotSight* previous, float frameSeconds, BotSight& sight);

// The clearance between a point and a seen thing's outline; negative inside.
float clearance(const SeenObject& thing, Vec2 point);

// A seen thing's outline with its turn worked out once, to be measured against many points and
// centres (where it will be in the frames ahead); the same figures as clearance().
class Outline {
 public:
  explicit Outline(const SeenObject& thing);
  float clearance(Vec2 centre, Vec2 point) const;
  // No point of the outline lies farther than this from its centre.
  float reach() const;
  // The same figure as Outline(thing).reach(), without working out the turn.
  static float reachOf(const SeenObject& thing);

 private:
  Vec2 halfSize_;
  bool round_;
  float cos_ = 1, sin_ = 0;  // of the turn back into the thing's own axes
};

// In the header: the steering measures every threat against every step it weighs.
inline float Outline::clearance(Vec2 centre, Vec2 point) const {
  // Into the thing's own axes, then the distance to its box; a round thing is measured as a circle.
  const Vec2 d = point - centre;
  if (round_) return d.length() - halfSize_.x;
  const Vec2 local{std::abs(d.x * cos_ - d.y * sin_), std::abs(d.x * sin_ + d.y * cos_)};
  const Vec2 out{std::max(local.x - halfSize_.x, 0.0f), std::max(local.y - halfSize_.y, 0.0f)};
  if (out.x > 0 || out.y > 0) return out.length();
  return std::max(local.x - halfSize_.x, local.y - halfSize_.y);
}

}  // namespace trevalon
