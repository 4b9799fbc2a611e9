// Every button a scene shows must do something when pressed: a button whose handler failed to bind
// looks and clicks like any other but silently does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "home/HomeUIManager.h"
#include "platform/HeadlessHost.h"

namespace trevalon {
namespace {

struct ButtonWiring : ::testing::TestWithParam<const char*> {
  ButtonWiring() { HomeUIManager::instance.reset(); }
  ~ButtonWiring() override { HomeUIManager::instance.reset(); }
};

TEST_P(ButtonWiring, EveryButtonOfTheSceneHasAHandler) {
  std::vector<std::string> silent;
  {
    Engine engine;
    HeadlessHost host;
    registerContent(engine);
    engine.setHost(&host);
    engine.loadScene(std::string(GetParam()));
    engine.frame();
    for (GameObject* root : engine.roots())
      for (ui::Button* button : root->getComponentsInChildren<ui::Button>(true))
        if (button->listenerCount() == 0) silent.push_back(button->gameObject()->name());
    HomeUIManager::instance.reset();
  }
  EXPECT_TRUE(silent.empty()) << "buttons that do nothing: " << ::testing::PrintToString(silent);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ButtonWiring, ::testing::Values("HomeScene", "Splash", "Level1", "Level12"));

}  // namespace
}  // namespace trevalon
