#include "content/Content.h"

#include "content/SandboxScene.h"
#include "content/Sounds.h"
#include "engine/Engine.h"

namespace trevalon {

void registerContent(Engine& engine) {
  registerSounds(engine.resources());
  engine.scenes().add(sandboxScene());
}

}  // namespace trevalon
