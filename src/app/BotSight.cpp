#include "app/BotSight.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

// A sprite that shows, or nothing.
const SpriteRenderer* shownSprite(const GameObject& object) {
  const SpriteRenderer* sprite = object.getComponent<SpriteRenderer>();
  return sprite && sprite->enabled() ? sprite : nullptr;
}

// A thing faded almost out of sight (Darcsho gone into its smoke) is not seen at all.
bool fadedOut(const SpriteRenderer* shown) {
  constexpr uint8_t kUnseenAlpha = 40;
  return shown && shown->color.a < kUnseenAlpha;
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
// that draws no sprite of its own, as its line. `shown` is the object's own sprite if it shows.
SeenObject seen(const GameObject& object, const SpriteRenderer* shown) {
  SeenObject s;
  s.id = object.creationOrder();
  s.position = object.position().xy();
  s.rotation = object.rotation();
  s.halfSize = {kUnseenHalfSize, kUnseenHalfSize};
  const SpriteRenderer* sprite = shown;
  if (!sprite) {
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

// Where the things of the last look were, found by their ids. Things keep their order from one look
// to the next, so each search starts after the thing found last and mostly ends at once.
class LastLook {
 public:
  explicit LastLook(const BotSight& previous) : threats_(previous.threats), prey_(previous.prey) {}

  const Vec2* find(uint64_t id) {
    if (const Vec2* at = threats_.find(id)) return at;
    return prey_.find(id);  // a thing both deadly and cuttable is in both lists, at the same place
  }

 private:
  struct List {
    explicit List(const std::vector<SeenObject>& things) : things(things) {}
    const Vec2* find(uint64_t id) {
      const size_t n = things.size();
      for (size_t looked = 0; looked < n; ++looked, ++next) {
        if (next >= n) next = 0;
        if (things[next].id == id) return &things[next++].position;
      }
      return nullptr;
    }
    const std::vector<SeenObject>& things;
    size_t next = 0;
  };
  List threats_, prey_;
};

// `sight` as a new one, its lists empty but keeping their room.
void startAfresh(BotSight& sight) {
  const auto emptied = [](auto& list) {
    auto kept = std::move(list);
    kept.clear();
    return kept;
  };
  BotSight fresh;
  fresh.threats = emptied(sight.threats);
  fresh.prey = emptied(sight.prey);
  fresh.newcomers = emptied(sight.newcomers);
  fresh.entrances = emptied(sight.entrances);
  sight = std::move(fresh);
}

// A thing seen before gets a velocity.
void addVelocity(SeenObject& s, Vec2 before, float frameSeconds) {
  if (frameSeconds <= 0) return;
  const Vec2 v = (s.position - before) / frameSeconds;
  if (v.length() < kFastest) s.velocity = v;
}

bool looksRound(Vec2 halfSize) {
  return std::abs(halfSize.x - halfSize.y) < 0.05f;
}

float reachOfHalfSize(Vec2 halfSize, bool round) {
  return round ? halfSize.x : halfSize.length();
}

}  // namespace

Outline::Outline(const SeenObject& thing) : halfSize_(thing.halfSize), round_(looksRound(thing.halfSize)) {
  if (round_) return;
  cos_ = std::cos(-thing.rotation * kDegToRad);
  sin_ = std::sin(-thing.rotation * kDegToRad);
}

float Outline::reach() const {
  return reachOfHalfSize(halfSize_, round_);
}

float Outline::reachOf(const SeenObject& thing) {
  return reachOfHalfSize(thing.halfSize, looksRound(thing.halfSize));
}

float clearance(const SeenObject& thing, Vec2 point) {
  return Outline(thing).clearance(thing.position, point);
}

void lookAtLevel(const Engine& engine, const BotSight* previous, float frameSeconds, BotSight& sight) {
  startAfresh(sight);
  if (const Camera* camera = Camera::main(engine)) {
    const WorldView view = camera->view();
    sight.viewCenter = view.center;
    sight.viewHalfSize = {InputState::kCanvasWidth / 2 / view.pixelsPerUnit,
                          InputState::kCanvasHeight / 2 / view.pixelsPerUnit};
  }

  const GameObject* hero = engine.findWithTag("Player");
  if (hero) {
    sight.hero = hero->position().xy();
    sight.heroRadius = seen(*hero, shownSprite(*hero)).halfSize.x;
    float reach = 0;
    engine.forEachWithTag("Knife", [&](const GameObject& knife) {
      if (knife.isDescendantOf(hero)) reach = std::max(reach, distance(knife.position().xy(), sight.hero));
    });
    sight.knifeReach = reach;
    sight.heroInPlay = reach > 0;
  }

  for (const Kind& kind : kKinds) {
    engine.forEachWithTag(kind.tag, [&](const GameObject& object) {
      if (object.destroyRequested()) return;
      const SpriteRenderer* shown = shownSprite(object);
      if ((kind.tell && !shown) || fadedOut(shown)) return;
      const SeenObject s = seen(object, shown);
      if (kind.deadly) sight.threats.push_back(s);
      if (kind.cuttable) sight.prey.push_back(s);
    });
  }

  if (previous) {
    LastLook last(*previous);
    for (SeenObject& s : sight.threats) {
      if (const Vec2* before = last.find(s.id)) {
        addVelocity(s, *before, frameSeconds);
        continue;
      }
      // Entrances are where enemies walk in: a beam or warning line that lights up where it stands
      // (one that cannot be cut) brings nothing else in after it.
      const bool enemy = std::any_of(sight.prey.begin(), sight.prey.end(),
                                     [&](const SeenObject& p) { return p.id == s.id; });
      if (enemy) sight.newcomers.push_back(s.position);
    }
    LastLook lastOfPrey(*previous);
    for (SeenObject& s : sight.prey)
      if (const Vec2* before = lastOfPrey.find(s.id)) addVelocity(s, *before, frameSeconds);
  }
}

BotSight lookAtLevel(const Engine& engine, const BotSight* previous, float frameSeconds) {
  BotSight sight;
  lookAtLevel(engine, previous, frameSeconds, sight);
  return sight;
}

}  // namespace trevalon
