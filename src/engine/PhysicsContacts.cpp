#include "engine/PhysicsContacts.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"

namespace trevalon {

uint64_t ContactLog::pairKey(uint32_t idA, uint32_t idB) {
  const uint32_t lo = std::min(idA, idB), hi = std::max(idA, idB);
  return (uint64_t{lo} << 32) | hi;
}

uint32_t ContactLog::newEpisode() {
  if (!freeEpisodes_.empty()) {
    uint32_t index = freeEpisodes_.back();
    freeEpisodes_.pop_back();
    episodes_[index] = Episode{};
    return index;
  }
  episodes_.emplace_back();
  return static_cast<uint32_t>(episodes_.size() - 1);
}

void ContactLog::fixturesBegan(Collider2D& a, uint32_t idA, Collider2D& b, uint32_t idB, bool trigger,
                               const SolidTouch& touch) {
  auto [it, fresh] = live_.try_emplace(pairKey(idA, idB), kNone);
  if (!fresh) {
    ++episodes_[it->second].fixturePairs;
    return;
  }
  const uint32_t index = newEpisode();
  it->second = index;
  Episode& e = episodes_[index];
  e.a = &a;
  e.b = &b;
  e.fixturePairs = 1;
  e.trigger = trigger;
  e.touch = touch;
  if (trigger) {
    e.stayIndex = static_cast<uint32_t>(triggers_.size());
    triggers_.push_back(index);
  }
  stepBegins_.push_back(index);
}

void ContactLog::fixturesEnded(uint32_t idA, uint32_t idB) {
  auto it = live_.find(pairKey(idA, idB));
  if (it == live_.end()) return;
  const uint32_t index = it->second;
  Episode& e = episodes_[index];
  if (--e.fixturePairs > 0) return;
  live_.erase(it);
  e.ended = true;
  if (e.stayIndex != kNone) {
    const uint32_t last = triggers_.back();
    triggers_[e.stayIndex] = last;
    episodes_[last].stayIndex = e.stayIndex;
    triggers_.pop_back();
    e.stayIndex = kNone;
  }
  (inStep_ ? stepEnds_ : outsideEnds_).push_back(index);
}

void ContactLog::deliver() {
  ++deliveries_;
  // This delivery's events move aside: handlers that end contacts now record them for the next one.
  batchOutsideEnds_.swap(outsideEnds_);
  batchBegins_.swap(stepBegins_);
  batchEnds_.swap(stepEnds_);

  for (uint32_t index : batchOutsideEnds_) deliverEnd(index);
  for (uint32_t index : batchBegins_) deliverBegin(index);
  // A snapshot: a stay handler may end other pairs, which then get no stay.
  batchStays_.assign(triggers_.begin(), triggers_.end());
  for (uint32_t index : batchStays_) {
    const Episode& e = episodes_[index];
    if (e.ended || !e.begun || e.begunAt == deliveries_) continue;
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) continue;
    notify(*a, *b, Kind::Stay);
    notify(*b, *a, Kind::Stay);
  }
  for (uint32_t index : batchEnds_) deliverEnd(index);

  // Ended episodes are reused only now, so that no index above pointed at a recycled one.
  for (auto* batch : {&batchOutsideEnds_, &batchEnds_}) {
    freeEpisodes_.insert(freeEpisodes_.end(), batch->begin(), batch->end());
    batch->clear();
  }
  batchBegins_.clear();
}

void ContactLog::deliverBegin(uint32_t index) {
  Episode& e = episodes_[index];
  // Ended before anyone heard of it (a handler switched a collider off): nothing to tell.
  if (e.ended) return;
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  e.begun = true;
  e.begunAt = deliveries_;
  // Both sides hear the begin even if the first side's handler ends the pair: each then hears the end.
  if (e.trigger) {
    notify(*a, *b, Kind::Enter);
    notify(*b, *a, Kind::Enter);
  } else {
    const SolidTouch touch = e.touch;
    notifyCollision(*a, *b, touch, true);
    notifyCollision(*b, *a, touch, false);
  }
}

void ContactLog::deliverEnd(uint32_t index) {
  const Episode& e = episodes_[index];
  if (!e.begun || !e.trigger) return;
  // A collider removed with its object cannot be handed to anyone: the pair ends unheard.
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  notify(*a, *b, Kind::Exit);
  notify(*b, *a, Kind::Exit);
}

void ContactLog::collectReceivers(Collider2D& self) {
  receivers_.clear();
  GameObject* object = self.gameObject();
  if (!object || !object->activeInHierarchy()) return;
  // A snapshot: a handler may add components to its object.
  for (const auto& c : object->components())
    if (c->handlerMask() & kHandlesContacts) receivers_.push_back(c.get());
}

void ContactLog::notify(Collider2D& self, Collider2D& other, Kind kind) {
  collectReceivers(self);
  for (Component* c : receivers_) {
    // An earlier handler may have disabled this one or deactivated the object.
    if (!c->isActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::Enter:
        c->onTriggerEnter2D(other);
        break;
      case Kind::Stay:
        c->onTriggerStay2D(other);
        break;
      case Kind::Exit:
        c->onTriggerExit2D(other);
        break;
    }
  }
}

void ContactLog::notifyCollision(Collider2D& self, Collider2D& other, const SolidTouch& touch, bool selfIsA) {
  collectReceivers(self);
  if (receivers_.empty()) return;
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  collision.gameObject = other.gameObject();
  const Vec2 selfVelocity = selfIsA ? touch.velocityA : touch.velocityB;
  const Vec2 otherVelocity = selfIsA ? touch.velocityB : touch.velocityA;
  collision.relativeVelocity = otherVelocity - selfVelocity;
  collision.normal = selfIsA ? Vec2{-touch.normal.x, -touch.normal.y} : touch.normal;
  collision.points.assign(touch.points, touch.points + touch.pointCount);
  for (Component* c : receivers_) {
    if (!c->isActiveAndEnabled()) continue;
    c->onCollisionEnter2D(collision);
  }
}

}  // namespace trevalon
