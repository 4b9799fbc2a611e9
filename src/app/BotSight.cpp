#include "app/BotSight.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LineRenderer.h"
#include "engine/SpriteRenderer.h"

namespace trevalon {

namespace {

// Everything whose touch kills the hero, and the warning lines round where a beam is about to burn
// and the marks of where an attack is about to strike ("AttackWarning"), kept off as if they burned
// already. The enemies and bosses among them can also be cut.
struct Kind {
  std::string_view tag;
  bool deadly;
  bool cuttable;
  bool tell = false;  // warns of a blow to come there: counts only while its own picture shows
};
constexpr Kind kKinds[] = {
    {"Enamy", true, true},           {"RandomMoveEnemy", true, true},
    {"SpeedoEnemy", true, true},     {"SpeedoEnemy2", true, true},
    {"KataEnemy", true, true},       {"SandMonster", true, true},
    {"SandArmy", true, true},        {"SooterArmy", true, true},
    {"SooterBoss", true, true},      {"DarcshoBoss", true, true},
    {"DarcshoArmy", true, true},     {"NightMastor", true, true},
    {"NightMastorArmy", true, true}, {"VolcaBoss", true, true},
    {"VolcaArmy", true, true},       {"MeltorBoss", true, true},
    {"MeltorArmy", true, true},      {"GoledBoss", true, true},
    {"GoledArmy", true, true},       {"ElectrocBoss", true, true},
    {"SooterLaser", true, false},    {"NightMastorKnife", true, false},
    {"VolcaLaser", true, false},     {"MeltorHands", true, false},
    {"MeltorFire", true, false},     {"MeltorLineRenderer", true, false},
    {"GoledHands", true, false},     {"ElectrocLaser", true, false},
    {"AttackWarning", true, false},  {"PowerEnemy", false, true},
    {"BonusEnemy", false, true},     {"ChildKnife", false, true},
    {"Warning", true, false, true},
};

bool drawsItself(const GameObject& object) {
  const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
  return sprite && sprite->enabled();
}

// A thing faded almost out of sight (Darcsho gone into its smoke) is not seen at all.
bool fadedOut(const GameObject& object) {
  constexpr uint8_t kUnseenAlpha = 40;
  const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
  return sprite && sprite->enabled() && sprite->color.a < kUnseenAlpha;
}

constexpr float kUnseenHalfSize = 0.4f;  // a thing that draws nothing of its own: about an enemy's size
constexpr float kFastest = 30;           // units a second; anything faster is a jump, not a movement

// The line a beam or a warning mark is drawn as: on the thing itself, or on the object it hangs from
// (a beam's bolt above what the beam strikes with). Only a line that shows counts.
const LineRenderer* drawnLine(const GameObject& object) {
  const LineRenderer* line = object.getComponent<LineRenderer>();
  if (!line && object.parent()) line = object.parent()->getComponent<LineRenderer>();
  return line && line->enabled() && line->positionCount() >= 2 ? line : nullptr;
}

// A line seen as the box from its first point to its last, as wide as it is drawn.
void seeLine(const LineRenderer& line, SeenObject& s) {
  const GameObject& drawer = *line.gameObject();
  const auto world = [&](Vec3 p) { return (line.useWorldSpace ? p : drawer.transformPoint(p)).xy(); };
  const Vec2 a = world(line.positions.front()), b = world(line.positions.back());
  const Vec2 along = b - a;
  s.position = (a + b) * 0.5f;
  s.halfSize = {along.length() / 2, line.width / 2};
  s.rotation = std::atan2(along.y, along.x) / kDegToRad;
}

// The outline a player sees: the first sprite on the object or below it, as drawn; a beam or a mark
// that draws no sprite of its own, as its line.
SeenObject seen(const GameObject& object) {
  SeenObject s;
  s.id = object.creationOrder();
  s.position = object.position().xy();
  s.rotation = object.rotation();
  s.halfSize = {kUnseenHalfSize, kUnseenHalfSize};
  const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
  if (!sprite || !sprite->enabled()) {
    if (const LineRenderer* line = drawnLine(object)) {
      seeLine(*line, s);
      return s;
    }
    sprite = object.getComponentInChildren<SpriteRenderer>();
  }
  if (sprite) {
    const Vec2 size = sprite->drawSize();
    const Vec3 scale = sprite->gameObject()->lossyScale();
    const Vec2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    if (half.x > 0 && half.y > 0) s.halfSize = half;
  }
  return s;
}

// Things seen before get a velocity.
void addVelocities(std::vector<SeenObject>& things, const std::unordered_map<uint64_t, Vec2>& before,
                   float frameSeconds) {
  for (SeenObject& s : things) {
    const auto it = before.find(s.id);
    if (it == before.end() || frameSeconds <= 0) continue;
    const Vec2 v = (s.position - it->second) / frameSeconds;
    if (v.length() < kFastest) s.velocity = v;
  }
}

}  // namespace

Outline::Outline(const SeenObject& thing)
    : halfSize_(thing.halfSize), round_(std::abs(thing.halfSize.x - thing.halfSize.y) < 0.05f) {
  if (round_) return;
  cos_ = std::cos(-thing.rotation * kDegToRad);
  sin_ = std::sin(-thing.rotation * kDegToRad);
}

float Outline::clearance(Vec2 centre, Vec2 point) const {
  // Into the thing's own axes, then the distance to its box; a round thing is measured as a circle.
  const Vec2 d = point - centre;
  if (round_) return d.length() - halfSize_.x;
  const Vec2 local{std::abs(d.x * cos_ - d.y * sin_), std::abs(d.x * sin_ + d.y * cos_)};
  const Vec2 out{std::max(local.x - halfSize_.x, 0.0f), std::max(local.y - halfSize_.y, 0.0f)};
  if (out.x > 0 || out.y > 0) return out.length();
  return std::max(local.x - halfSize_.x, local.y - halfSize_.y);
}

float Outline::reach() const {
  return round_ ? halfSize_.x : halfSize_.length();
}

float clearance(const SeenObject& thing, Vec2 point) {
  return Outline(thing).clearance(thing.position, point);
}

BotSight lookAtLevel(const Engine& engine, const BotSight* previous, float frameSeconds) {
  BotSight sight;
  if (const Camera* camera = Camera::main(engine)) {
    const WorldView view = camera->view();
    sight.viewCenter = view.center;
    sight.viewHalfSize = {InputState::kCanvasWidth / 2 / view.pixelsPerUnit,
                          InputState::kCanvasHeight / 2 / view.pixelsPerUnit};
  }

  const GameObject* hero = engine.findWithTag("Player");
  if (hero) {
    sight.hero = hero->position().xy();
    sight.heroRadius = seen(*hero).halfSize.x;
    float reach = 0;
    engine.forEachWithTag("Knife", [&](const GameObject& knife) {
      if (knife.isDescendantOf(hero)) reach = std::max(reach, distance(knife.position().xy(), sight.hero));
    });
    sight.knifeReach = reach;
    sight.heroInPlay = reach > 0;
  }

  for (const Kind& kind : kKinds) {
    engine.forEachWithTag(kind.tag, [&](const GameObject& object) {
      if (object.destroyRequested() || (kind.tell && !drawsItself(object)) || fadedOut(object)) return;
      const SeenObject s = seen(object);
      if (kind.deadly) sight.threats.push_back(s);
      if (kind.cuttable) sight.prey.push_back(s);
    });
  }

  if (previous) {
    std::unordered_map<uint64_t, Vec2> before;
    for (const SeenObject& s : previous->threats) before.emplace(s.id, s.position);
    for (const SeenObject& s : previous->prey) before.emplace(s.id, s.position);
    addVelocities(sight.threats, before, frameSeconds);
    // Entrances are where enemies walk in: a beam or warning line that lights up where it stands
    // (one that cannot be cut) brings nothing else in after it.
    for (const SeenObject& s : sight.threats) {
      if (before.count(s.id)) continue;
      const bool enemy = std::any_of(sight.prey.begin(), sight.prey.end(),
                                     [&](const SeenObject& p) { return p.id == s.id; });
      if (enemy) sight.newcomers.push_back(s.position);
    }
    addVelocities(sight.prey, before, frameSeconds);
  }
  return sight;
}

}  // namespace trevalon
