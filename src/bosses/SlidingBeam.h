#pragma once
// A beam drawn as a line between two end objects whose far end slides, a share of the way each
// frame, out to where it stood when the beam started (extended) or back onto the near end
// (retracted). The bosses' beams are built on it: `lightsaber`, and the Volca boss's beams.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/LineRenderer.h"
#include "engine/Math.h"

namespace trevalon {

class SlidingBeam : public Component {
 public:
  Handle<LineRenderer> lineRend;  // taken at start
  Handle<GameObject> startPos;    // scene: the near end
  Handle<GameObject> endPos;      // scene: the far end, which slides
  bool on = false;                // extended
  Vec3 endPosExtendedPos;         // endPos's local position at start: the fully extended end

  void start() override;

 protected:
  explicit SlidingBeam(bool startsOn) : on(startsOn) {}

  // The far end's slide for this frame, then the line drawn between the two ends.
  void slideAndDraw();
};

}  // namespace trevalon
