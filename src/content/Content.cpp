#include "content/Content.h"

#include "content/SandboxScene.h"
#include "engine/Engine.h"

namespace trevalon {

void registerContent(Engine& engine) { engine.scenes().add(sandboxScene()); }

}  // namespace trevalon
