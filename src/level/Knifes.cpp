#include "level/Knifes.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace trevalon {

Handle<Knifes> Knifes::instance;

namespace {

// The ring's layout uses the single-precision value of pi.
constexpr float kPi = 3.1415927f;
constexpr float kOuterTurnOffset = -135;

void showGlow(GameObject& knife, bool shown) {
  if (GameObject* glow = knife.child(0)) glow->setActive(shown);
}

}  // namespace

void layOutKnivesOnCircle(const std::vector<Handle<GameObject>>& knives, Vec3 centre, float radius,
                          float turnOffset) {
  const int n = static_cast<int>(knives.size());
  if (n == 0) return;
  const float step = 360.0f / static_cast<float>(n);
  float turn = 0;  // summed step by step, so the last knife carries the float sum, not n-1 x step
  for (int i = 0; i < n; ++i, turn += step) {
    GameObject* knife = knives[i].get();
    if (!knife) continue;
    const float theta = static_cast<float>(i) * kPi * 2 / static_cast<float>(n);
    knife->setPosition(centre + Vec3{std::cos(theta) * radius, std::sin(theta) * radius, 0});
    knife->setRotation(turn + turnOffset);
  }
}

void turnRing(GameObject& ring, float degrees) {
  // The angle stays within one turn so that the knives' angles, set against it, keep their precision
  // over a long level.
  ring.setLocalRotation(std::fmod(ring.localRotation() + degrees, 360.0f));
}

Knifes::Knifes() {
  registerRoutine("addNewChildKnife", [this] { return addNewChildKnife(); });
}

void Knifes::start() {
  engine().setTargetFrameRate(35);
  if (!instance.present()) instance = this;
  for (int i = 0; i < numberOfKnife; ++i) addNewKnife();
  refreshKnifeAngles();
}

void Knifes::update() {
  if (engine().input().keyDown(Key::Space)) {
    addNewKnife();
    refreshKnifeAngles();
  }
  turnRing(*gameObject(), rotateSpeed * deltaTime());
}

void Knifes::addNewKnife() {
  GameObject* created = engine().instantiate(knifePrefab, gameObject()->position());
  if (!created) return;
  knife = created;
  showGlow(*created, false);
  created->setLocalScale({1, 1, 1});
  knifes.push_back(created);
  created->setParent(gameObject());
}

void Knifes::refreshKnifeAngles() {
  layOutKnivesOnCircle(knifes, gameObject()->position(), radius, kOuterTurnOffset);
}

Routine Knifes::addNewChildKnife() {
  if (GameObject* created = engine().instantiate(knifePrefab, gameObject()->position())) {
    knife = created;
    showGlow(*created, true);
    created->setLocalScale({1.5f, 1.5f, 1.5f});
    knifes.push_back(created);
    created->setParent(gameObject());
  }
  co_await WaitForSeconds{1.3};
  // Every knife, so a later routine's knife that has not had its 1.3 s yet is cleared too.
  for (const Handle<GameObject>& each : knifes) {
    if (GameObject* k = each.get()) {
      showGlow(*k, false);
      k->setLocalScale({1, 1, 1});
    }
  }
}

}  // namespace trevalon
