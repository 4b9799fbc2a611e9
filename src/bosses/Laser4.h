#pragma once
// One line through four points that follow four scene objects, every frame: the first start and
// end, then the second start and end. Drawn round an area, it outlines where a beam will burn.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"

namespace trevalon {

class Laser4 : public Component {
 public:
  Handle<LineRenderer> lineRend1;              // taken at start
  std::array<Handle<GameObject>, 2> startPos;  // scene
  std::array<Handle<GameObject>, 2> endPos;    // scene
  bool on = true;                              // not read

  void start() override;
  void update() override;
};

}  // namespace trevalon
