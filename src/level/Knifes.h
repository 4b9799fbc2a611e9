#pragma once
// The outer knife ring: a scene object under the hero whose knives are laid out evenly on a circle
// and swept round by turning the whole ring every frame. It grows by one glowing knife for each
// child knife the hero collects. Its scene singleton also carries the level's victory panel.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Routine.h"

namespace trevalon {

// Lays knives out evenly on a circle of `radius` around `centre`, in world coordinates: knife i at
// angle i x 2pi / n, turned (i x 360 / n) + `turnOffset` degrees. Both rings use it; nothing happens
// for an empty list.
void layOutKnivesOnCircle(const std::vector<Handle<GameObject>>& knives, Vec3 centre, float radius,
                          float turnOffset);

// Turns a ring object about the depth axis, keeping its angle within one turn.
void turnRing(GameObject& ring, float degrees);

class Knifes : public Component {
 public:
  static Handle<Knifes> instance;  // taken at start when free

  Template knifePrefab;                    // one knife: sprite, trigger area, hit resolver, glow as child 0
  Handle<GameObject> victoryPanel;         // shown by the victory sequences
  int numberOfKnife = 6;                   // knives created at start
  float radius = 0.8f;                     // circle radius in world units
  std::vector<Handle<GameObject>> knifes;  // creation order; knives are only ever added
  float rotateSpeed = 300;                 // degrees per second; the power ball raises it for a while
  Handle<GameObject> knife;                // the knife created last

  Knifes();

  void start() override;
  void update() override;

  void addNewKnife();
  void refreshKnifeAngles();
  // Started by name ("addNewChildKnife") when a knife cuts a child knife: one glowing, enlarged
  // knife for 1.3 s, after which every knife of the ring is plain again.
  Routine addNewChildKnife();
};

}  // namespace trevalon
