#pragma once
// The desktop window: a resizable portrait window letterboxed to 9:16, the mouse as the one finger,
// the arrow keys as the axes, Escape as the phone's back key, F11 for fullscreen; frame pacing at the
// target frame rate; pause and resume notices on focus loss and regain, the quit notice on close.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "platform/ShortPress.h"

struct SDL_Window;
struct SDL_Renderer;

namespace trevalon {

class SdlRenderBackend;

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Trevalon";
};

class WindowHost : public FrameHost {
 public:
  // Empty when a window can be shown; otherwise one line saying why not. Without a display SDL falls
  // back to a stand-in driver that shows nothing ("offscreen", "dummy"): that counts as no display,
  // unless the driver was asked for by name (SDL_VIDEODRIVER).
  static std::string checkDisplay();
  // Opens the window; nullptr and a one-line reason when there is no display to open it on.
  static std::unique_ptr<WindowHost> open(Engine& engine, const WindowOptions& options, std::string* error);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  RawInput sampleInput(double unscaledTime) override;
  float unscaledFrameTime() override;
  void draw(Engine& engine) override;
  void waitForNextFrame(int targetFrameRate) override;

  // Builds what a frame shows (world, then screen); the app sets it.
  void setFrameBuilder(std::function<void(const Engine&, DrawList&)> builder) {
    builder_ = std::move(builder);
  }
  // A short shake of the whole picture (the desktop's stand-in for vibration).
  void shake(float seconds) { shakeLeft_ = seconds; }
  // Something drawn over the game that takes the finger while it is up (a full-screen advert): while
  // `active` answers true, presses go to `release` (canvas pixels, origin top left) and not the game.
  struct Overlay {
    std::function<bool()> active;
    std::function<void(Vec2)> release;
  };
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // What the window tells the game besides the device state, as it happens while input is sampled
  // (a recording writes it down).
  enum class Event : uint8_t { Pause, Resume, Quit };
  void setEventListener(std::function<void(Event)> listener) { eventListener_ = std::move(listener); }
  // Typed characters, for input fields.
  void setTextListener(std::function<void(const std::string&)> listener) {
    textListener_ = std::move(listener);
  }

 private:
  WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* renderer);
  void handleEvents();
  Vec2 toCanvas(int windowX, int windowY) const;

  Engine& engine_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::function<void(const Engine&, DrawList&)> builder_;
  std::function<void(const std::string&)> textListener_;
  std::function<void(Event)> eventListener_;
  Overlay overlay_;
  RawInput raw_;
  // A click or a key tap shorter than a frame still shows as one frame held.
  ShortPress finger_;
  std::array<ShortPress, static_cast<size_t>(Key::Count)> keys_;
  bool focused_ = true;
  uint64_t lastTick_ = 0;
  uint64_t frameStart_ = 0;
  float shakeLeft_ = 0;
  uint64_t pacedSince_ = 0;
  int pacedFrames_ = 0;
  DrawList list_;
};

}  // namespace trevalon
