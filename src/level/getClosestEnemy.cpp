/*
 * Answers trigger contacts by moving an enemy, a boss or the hero a small step from where the
 * contact is. Contacts of the two hunting tags are handled on enter, stay and exit alike, and
 * pullByTable() gets a contact only from the stay callback, when pullHunters() has returned false.
 * Searches go through nearestWithTag(), which measures from this area and not from the touching
 * object, and refills one of two lists shared by the tags. The result is stored in a handle first
 * and moved second.
 */
#include "level/getClosestEnemy.h"

#include <array>

#include "engine/Collider2D.h"
#include "engine/Engine.h"

namespace trevalon {

namespace {

// Below and to the left of the touching enemy.
constexpr Vec3 kBesideTheContact{0.5f, 0.5f, 0};
// Added to the contact, while kBesideTheContact is subtracted, so both give the same side: a
// contact at (3, 2) leads to (2.5, 1.5) either way.
constexpr Vec3 kBesideTheArmy{-0.5f, -0.5f, 0};

// What a staying contact of each remaining tag moves, in the order the tags are tested.
enum class Moves { NearestOfTag, ItsBoss, Hero };
struct StayRule {
  std::string_view tag;
  Moves moves;
  Vec3 offset;  // from the contact (a boss) or from the hero's own position
};

// Searched from the top and left at the first match, so a tag has one rule and a second row for it
// would have no effect.
constexpr std::array<StayRule, 18> kStayRules = {{
    {"SpeedoEnemy", Moves::NearestOfTag, kBesideTheArmy},
    {"SpeedoEnemy2", Moves::NearestOfTag, kBesideTheArmy},
    {"SandArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"SandMonster", Moves::ItsBoss, {0, 0.15f, 0}},
    {"SooterArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"SooterBoss", Moves::Hero, {0, -0.3f, 0}},
    {"DarcshoArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"DarcshoBoss", Moves::ItsBoss, {0, -0.15f, 0}},
    {"KataEnemy", Moves::NearestOfTag, kBesideTheArmy},
    {"ElectrocBoss", Moves::ItsBoss, {0, -0.2f, 0}},
    {"NightMastorArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"NightMastor", Moves::ItsBoss, {0, -0.15f, 0}},
    {"GoledArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"GoledBoss", Moves::ItsBoss, {0, -0.3f, 0}},
    {"VolcaArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"VolcaBoss", Moves::ItsBoss, {0, -0.15f, 0}},
    {"MeltorArmy", Moves::NearestOfTag, kBesideTheArmy},
    {"MeltorBoss", Moves::Hero, {0, -0.15f, 0}},
}};

// A null object is ignored, so a search that found nothing can be passed straight in.
void place(GameObject* object, Vec3 at) {
  if (object) object->setPosition(at);
}

}  // namespace

void getClosestEnemy::start() {
  closestEnemy.reset();
  closestEnemyF.reset();
}

void getClosestEnemy::onTriggerEnter2D(Collider2D& other) {
  pullHunters(other);
}

void getClosestEnemy::onTriggerStay2D(Collider2D& other) {
  // The table is reached only for contacts that are not of a hunting tag; pullHunters() returns
  // true for those even when it moves nothing.
  if (!pullHunters(other)) pullByTable(other);
}

void getClosestEnemy::onTriggerExit2D(Collider2D& other) {
  pullHunters(other);
}

GameObject* getClosestEnemy::nearestWithTag(std::string_view tag, std::vector<Handle<GameObject>>& found) {
  const std::vector<GameObject*> all = engine().findAllWithTag(tag);
  // The list is replaced, not extended: after a search it holds the objects of that one tag, or is
  // empty.
  found.assign(all.begin(), all.end());
  const Vec3 here = gameObject()->position();
  GameObject* best = nullptr;
  float bestDistance = 0;
  for (GameObject* each : all) {
    const float d = distance(here, each->position());
    // Strictly nearer only: of equally near objects the first found wins.
    if (!best || d < bestDistance) {
      best = each;
      bestDistance = d;
    }
  }
  return best;
}

GameObject* getClosestEnemy::getNearEnemy() {
  return nearestWithTag("RandomMoveEnemy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearFollowEnemy() {
  return nearestWithTag("Enamy", getEnemiesFollow);
}
GameObject* getClosestEnemy::getNearSpeedoEnemy() {
  return nearestWithTag("SpeedoEnemy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearSpeedoEnemy2() {
  return nearestWithTag("SpeedoEnemy2", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearSandArmy() {
  return nearestWithTag("SandArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearSooterArmy() {
  return nearestWithTag("SooterArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearDarcshoArmy() {
  return nearestWithTag("DarcshoArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearKataArmy() {
  return nearestWithTag("KataEnemy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearNightArmy() {
  return nearestWithTag("NightMastorArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearGoledArmy() {
  return nearestWithTag("GoledArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearVolcaArmy() {
  return nearestWithTag("VolcaArmy", getEnemiesRandom);
}
GameObject* getClosestEnemy::getNearMeltorArmy() {
  return nearestWithTag("MeltorArmy", getEnemiesRandom);
}

bool getClosestEnemy::pullHunters(Collider2D& other) {
  GameObject* touching = other.gameObject();
  if (!touching) return false;
  const bool randomMover = touching->compareTag("RandomMoveEnemy");
  if (!randomMover && !touching->compareTag("Enamy")) return false;
  // A solid collider of a hunting tag moves nothing, but it still counts as handled.
  if (!other.isTrigger()) return true;
  // Worked out before anything moves, because a search may pick the touching object itself;
  // reading its position again later would shift the second placement.
  const Vec3 to = touching->position() - kBesideTheContact;
  closestEnemy = getNearEnemy();
  place(closestEnemy.get(), to);
  closestEnemyF = getNearFollowEnemy();
  place(closestEnemyF.get(), to);
  return true;
}

void getClosestEnemy::pullByTable(Collider2D& other) {
  GameObject* touching = other.gameObject();
  if (!touching) return;
  for (const StayRule& rule : kStayRules) {
    if (!touching->compareTag(rule.tag)) continue;
    const Vec3 p = touching->position();
    switch (rule.moves) {
      case Moves::NearestOfTag:
        // The touching object carries the searched tag too, so it can be the nearest one and be
        // moved itself.
        closestEnemy = nearestWithTag(rule.tag, getEnemiesRandom);
        place(closestEnemy.get(), p + rule.offset);
        break;
      case Moves::ItsBoss:
        place(engine().findWithTag(rule.tag), p + rule.offset);
        break;
      case Moves::Hero:
        // The offset builds up with every stay callback: under "SooterBoss" a hero at y 2 goes to
        // 1.7, then to 1.4.
        if (GameObject* hero = engine().findWithTag("Player"))
          hero->setPosition(hero->position() + rule.offset);
        break;
    }
    return;
  }
}

}  // namespace trevalon
