#pragma once
// The inner knife ring: smaller knives on a circle under the hero, turning the other way from the
// outer ring. Its knife count is fixed for the level.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"

namespace trevalon {

class InnerKnifeGroup : public Component {
 public:
  static Handle<InnerKnifeGroup> instance;  // taken at start when free

  Template knifePrefab;                         // one knife; its glow child is left as the template has it
  int numberOfKnife = 6;                        // knives created at start
  float radius = 0.8f;                          // circle radius in world units
  std::vector<Handle<GameObject>> innerknifes;  // creation order
  float rotateSpeed = 300;                      // degrees per second; the power ball raises it for a while

  void start() override;
  void update() override;

  void addNewKnife();
  void refreshKnifeAngles();
};

}  // namespace trevalon
