/*
 * Describes 2D colliders to the physics world as circles and convex pieces. The base class binds a
 * collider when it is enabled and unbinds it on disable, destroy or destruction; setters store
 * their value and notify the world only if world_ is set. Each shape's outline() applies the
 * object's scale to its size and offset and appends pieces. Polygons are first reduced to a
 * cleaned convex hull, then split if they have too many corners.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace trevalon {

namespace {
constexpr float kMinExtent = ColliderPiece::kMinExtent;

Vec2 scaled(Vec2 v, Vec2 scale) {
  return {v.x * scale.x, v.y * scale.y};
}

// Positive when the path o, a, b turns left, zero when the points lie on a line: (0,0), (1,0),
// (1,1) gives 1.
float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull (monotone chain); collinear points are dropped.
std::vector<Vec2> hullOf(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  const size_t n = points.size();
  if (n < 3) return {};
  // Room for the lower and upper chains together, before the repeated closing corner is dropped.
  std::vector<Vec2> hull(2 * n);
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // Walks back from right to left for the upper chain. The bound in lower keeps this pass from
  // removing corners of the finished lower chain.
  for (size_t i = n - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The walk ends on the point it began with, so the last entry is a duplicate. Points that all
  // lie on one line leave two corners here, which weldedHull() rejects.
  hull.resize(k - 1);
  return hull;
}

// The hull with corners closer than half the minimum extent merged, as the physics engine would
// merge them itself; empty when what is left encloses (almost) nothing.
std::vector<Vec2> weldedHull(std::vector<Vec2> points) {
  std::vector<Vec2> hull = hullOf(std::move(points));
  const float weld = 0.5f * kMinExtent;
  for (;;) {
    std::vector<Vec2> kept;
    for (Vec2 p : hull)
      if (kept.empty() || distance(p, kept.back()) >= weld) kept.push_back(p);
    // The outline is closed, so the last corner also has to keep its distance from the first.
    if (kept.size() > 1 && distance(kept.front(), kept.back()) < weld) kept.pop_back();
    // Merging can leave corners that no longer turn left, so the hull is rebuilt and checked
    // again. Each further round has fewer corners, so the loop ends.
    if (kept.size() == hull.size()) break;
    hull = hullOf(std::move(kept));
  }
  float area2 = 0;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    area2 += a.x * b.y - a.y * b.x;
  }
  // The shoelace sum is twice the area and is positive for the counter-clockwise order hullOf()
  // gives, so no absolute value is needed.
  if (hull.size() < 3 || 0.5f * area2 < kMinExtent * kMinExtent) return {};
  return hull;
}

// A convex outline as pieces the physics engine takes: a fan from the first corner when it has too
// many corners for one.
void addConvex(const std::vector<Vec2>& hull, float rounding, std::vector<ColliderPiece>& pieces) {
  const size_t n = hull.size();
  if (n < 3) return;
  constexpr size_t kMax = ColliderPiece::kMaxPoints;
  if (n <= kMax) {
    pieces.push_back({.circle = false, .center = {}, .radius = rounding, .points = hull});
    return;
  }
  for (size_t start = 1; start + 1 < n;) {
    // Corner 0 plus corners start to end make at most kMax points. If kMax were 8, a hull of 12
    // corners would become 0 with 1 to 7, then 0 with 7 to 11; starting again at end makes
    // neighbours share an edge and leaves no gap.
    const size_t end = std::min(start + kMax - 2, n - 1);
    ColliderPiece piece{.circle = false, .center = {}, .radius = rounding, .points = {hull[0]}};
    piece.points.insert(piece.points.end(), hull.begin() + static_cast<long>(start),
                        hull.begin() + static_cast<long>(end) + 1);
    pieces.push_back(std::move(piece));
    start = end;
  }
}

// Corners run counter-clockwise from the lower left, the same winding as hullOf().
ColliderPiece box(Vec2 center, float halfX, float halfY, float rounding) {
  return {.circle = false,
          .center = {},
          .radius = rounding,
          .points = {{center.x - halfX, center.y - halfY},
                     {center.x + halfX, center.y - halfY},
                     {center.x + halfX, center.y + halfY},
                     {center.x - halfX, center.y + halfY}}};
}
}  // namespace

// ------------------------------------------------------------------------------------------------

Collider2D::~Collider2D() {
  if (world_) world_->unbind(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
  // An unchanged flag returns early and spares the world a rebuild.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (world_) world_->rebuild(*this);
}

void Collider2D::setOffset(Vec2 offset) {
  offset_ = offset;
  shapeChanged();
}

RigidBody2D* Collider2D::attachedRigidbody() const {
  GameObject* object = gameObject();
  return object ? object->getComponent<RigidBody2D>() : nullptr;
}

void Collider2D::onEnable() {
  engine().physics().bind(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->unbind(*this);
}

void Collider2D::onDestroy() {
  if (world_) world_->unbind(*this);
}

void Collider2D::shapeChanged() {
  if (world_) world_->reshape(*this);
}

// ------------------------------------------------------------------------------------------------

void CircleCollider2D::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const {
  // A circle cannot stretch, so the larger axis scale wins: radius 1 under scale (2, -3) becomes
  // 3. The centre keeps the sign and is mirrored.
  const float r = std::max(radius_, 0.0f) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  pieces.push_back({.circle = true, .center = scaled(offset(), scale), .radius = r, .points = {}});
}

void BoxCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const {
  // A zero or very thin side is widened to the minimum extent, and mirrored scales count by their
  // size.
  const float w = std::max(std::fabs(size_.x * scale.x), kMinExtent);
  const float h = std::max(std::fabs(size_.y * scale.y), kMinExtent);
  pieces.push_back(box(scaled(offset(), scale), 0.5f * w, 0.5f * h, 0));
}

void CapsuleCollider2D::setSize(Vec2 size) {
  size_ = size;
  shapeChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection direction) {
  direction_ = direction;
  shapeChanged();
}

void CapsuleCollider2D::outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const {
  const Vec2 center = scaled(offset(), scale);
  const float w = std::max(std::fabs(size_.x * scale.x), kMinExtent);
  const float h = std::max(std::fabs(size_.y * scale.y), kMinExtent);
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  const float across = vertical ? w : h;
  const float along = vertical ? h : w;
  const float r = 0.5f * across;
  // With no length beyond its width the capsule is a circle of the full width: a vertical one 2
  // wide and 1 high gets radius 1.
  if (along <= across) {
    pieces.push_back({.circle = true, .center = center, .radius = r, .points = {}});
    return;
  }
  // A core box as thin as the physics engine allows, grown round to the capsule's half width.
  const float core = 0.5f * kMinExtent;
  const float rounding = r - core;
  // Too little rounding to matter, so the capsule becomes a plain box of the same size.
  if (rounding < kMinExtent) {
    pieces.push_back(box(center, 0.5f * w, 0.5f * h, 0));
    return;
  }
  // Rounding also extends the ends, so it is taken off the core's half length. Core and rounding
  // then add up to half the capsule's length.
  const float halfLength = 0.5f * along - rounding;
  pieces.push_back(vertical ? box(center, core, halfLength, rounding)
                            : box(center, halfLength, core, rounding));
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void PolygonCollider2D::outline(Vec2 scale, std::vector<ColliderPiece>& pieces) const {
  std::vector<Vec2> placed;
  placed.reserve(points_.size());
  for (Vec2 p : points_) placed.push_back(scaled(p + offset(), scale));
  // The hull fills any hollows in the outline and restores the winding that a mirrored scale
  // reverses. If the points enclose almost nothing, no piece is added.
  addConvex(weldedHull(std::move(placed)), 0, pieces);
}

}  // namespace trevalon
