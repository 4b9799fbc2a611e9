#pragma once
// The look of lightning: a jagged line between two end objects, its kinks drawn afresh at random
// every `timerTimeOut` seconds. Between redraws the kinks stay where they are along the line, which
// follows its ends every frame.

#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"

namespace trevalon {

class Electric : public Component {
 public:
  Handle<GameObject> startPos, endPos;  // scene: the two ends
  float timerTimeOut = 0.05f;           // scene: seconds between redraws
  float amplitude = 0.15f;              // scene: how far a kink may stray from the straight line
  float timer = 0;
  Handle<LineRenderer> lineRend;  // on this object
  Handle<LineRenderer> glowRend;  // scene, may be absent: a wider line drawn along the same kinks

  static constexpr int kPoints = 64;

  void start() override;
  void update() override;

 private:
  void redraw();
  void follow(LineRenderer& line) const;

  std::array<float, kPoints> offsets_{};  // sideways, in units; the two ends stay put
};

}  // namespace trevalon
