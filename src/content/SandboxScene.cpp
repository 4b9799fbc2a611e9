/*
 * Sets up a scene with a controller and a marker, then lets the controller's component turn
 * pointer and key state into movement, visibility and quitting on each update.
 */
#include "content/SandboxScene.h"

#include "engine/Engine.h"

namespace trevalon {

namespace {

// World units are reference pixels / 100, with the canvas centre at the origin.
Vec3 toWorld(Vec2 pixels) {
  // A pointer 250 pixels right of the centre gives x = 2.5.
  return {(pixels.x - InputState::kCanvasWidth / 2) / 100, (pixels.y - InputState::kCanvasHeight / 2) / 100,
          0};
}

class SandboxMarker : public Component {
 public:
  Handle<GameObject> marker;
  void update() override {
    const InputState& in = engine().input();
    GameObject* m = marker.get();
    if (m && in.pointerHeld) m->setPosition(toWorld(in.pointer));
    // The component sits on the controller, so hiding the marker does not deactivate the object
    // that must show it again.
    if (m && in.keyDown(Key::Space)) m->setActive(!m->activeSelf());
    if (in.keyDown(Key::Escape)) engine().requestQuit();
  }
};

}  // namespace

SceneDefinition sandboxScene() {
  return {-1, "Sandbox", [](Engine& e) {
            GameObject* controller = e.createObject("SandboxController");
            auto* logic = controller->addComponent<SandboxMarker>();
            GameObject* marker = e.createObject("Marker");
            marker->setTag("Player");
            logic->marker = marker;
          }};
}

}  // namespace trevalon
