// The window's mouse and keys, from SDL's events: a click or a key tap that begins and ends between
// two frames is still seen held for one frame, then released; a longer press lasts as long as it is
// held.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/WindowHost.h"

namespace trevalon {
namespace {

class WindowInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // a window without a display, and no GL library loaded
  }
  void SetUp() override {
    std::string why;
    window = WindowHost::open(engine, WindowOptions{}, &why);
    ASSERT_NE(window, nullptr) << why;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own opening notices
  }

  static void key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    SDL_PushEvent(&e);
  }
  bool escapeHeld() { return window->sampleInput(0).held[static_cast<size_t>(Key::Escape)]; }
  bool fingerHeld() { return window->sampleInput(0).pointerHeld; }

  Engine engine;
  std::unique_ptr<WindowHost> window;
};

TEST_F(WindowInput, AKeyTapWithinOneFrameIsHeldForThatFrame) {
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_TRUE(escapeHeld());
  EXPECT_FALSE(escapeHeld());
  EXPECT_FALSE(escapeHeld());

  key(SDL_KEYDOWN, SDLK_ESCAPE);  // a longer press
  EXPECT_TRUE(escapeHeld());
  EXPECT_TRUE(escapeHeld());
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_FALSE(escapeHeld()) << "a release in a later frame is seen at once";

  key(SDL_KEYDOWN, SDLK_ESCAPE);  // up and down again within one frame: still held
  EXPECT_TRUE(escapeHeld());
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_TRUE(escapeHeld());
  EXPECT_TRUE(escapeHeld());
}

TEST_F(WindowInput, AClickWithinOneFrameIsHeldForThatFrame) {
  mouse(SDL_MOUSEBUTTONDOWN);
  mouse(SDL_MOUSEBUTTONUP);
  EXPECT_TRUE(fingerHeld());
  EXPECT_FALSE(fingerHeld());
}

}  // namespace
}  // namespace trevalon
