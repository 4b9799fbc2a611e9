#include "content/Content.h"

#include "content/DemoScene.h"
#include "content/SandboxScene.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "engine/Engine.h"

namespace trevalon {

std::filesystem::path contentFolder(const std::string& setting) {
  return setting.empty() ? std::filesystem::path(TREVALON_CONTENT_DIR) : std::filesystem::path(setting);
}

void registerContent(Engine& engine) {
  registerSounds(engine.resources());
  registerSprites(engine.resources());
  engine.scenes().add(sandboxScene());
  engine.scenes().add(demoScene());
}

}  // namespace trevalon
