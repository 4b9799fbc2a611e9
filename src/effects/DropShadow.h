#pragma once
// A shadow under a sprite: a copy of the picture the object shows when the component starts, drawn in
// the shadow's colour just beneath the object in its sorting layer, at an offset that moves and turns
// with the object. Later changes of the object's picture are not copied.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace trevalon {

class DropShadow : public Component {
 public:
  Vec2 ShadowOffset{0.15f, -0.2f};        // scene: where the shadow falls, in the object's own frame
  Color ShadowMaterial{0, 0, 0, 110};     // scene: the shadow's look, the colour its copy is drawn in
  Handle<SpriteRenderer> spriteRenderer;  // the object's own
  Handle<GameObject> shadowGameobject;    // "Shadow", made at start

  void start() override;
  // After all per-frame work: the shadow goes to its offset under the object.
  void lateUpdate() override;
};

}  // namespace trevalon
