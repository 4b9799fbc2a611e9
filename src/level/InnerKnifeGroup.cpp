/*
 * Fills the ring once at start, then sweeps the knives round by turning their parent object each
 * frame.
 */
#include "level/InnerKnifeGroup.h"

#include "engine/Engine.h"
#include "level/Knifes.h"

namespace trevalon {

Handle<InnerKnifeGroup> InnerKnifeGroup::instance;

namespace {
// In degrees: of six knives, knife 1 sits at 60 and is turned 60 - 90 = -30.
constexpr float kInnerTurnOffset = -90;
}

void InnerKnifeGroup::start() {
  if (!instance.present()) instance = this;
  for (int i = 0; i < numberOfKnife; ++i) addNewKnife();
  refreshKnifeAngles();
}

void InnerKnifeGroup::update() {
  // Clockwise, against the outer ring.
  turnRing(*gameObject(), -rotateSpeed * deltaTime());
}

// Leaves the new knife at the ring's centre until refreshKnifeAngles() spaces the whole ring
// again.
void InnerKnifeGroup::addNewKnife() {
  GameObject* created = engine().instantiate(knifePrefab, gameObject()->position());
  if (!created) return;
  created->setLocalScale({0.7f, 0.7f, 0.7f});
  innerknifes.push_back(created);
  created->setParent(gameObject());
}

void InnerKnifeGroup::refreshKnifeAngles() {
  layOutKnivesOnCircle(innerknifes, gameObject()->position(), radius, kInnerTurnOffset);
}

}  // namespace trevalon
