/*
 * Joins the engine's frame loop to one SDL window. Sampling drains SDL's event queue into raw_,
 * whose held flags last from frame to frame, and passes focus, quit and typed text on to the
 * engine or the listeners as they turn up. Drawing has the builder fill a fresh DrawList, which
 * the render backend draws and SDL presents; pacing then waits until the next frame is due. open()
 * sets up SDL, the window and the renderer, and the destructor takes them down again.
 */
#include "platform/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/SdlRenderBackend.h"

namespace trevalon {

namespace {

// The result indexes both keys_ and raw_.held, so callers must rule out -1 before casting it to
// size_t. Escape and the back key share one slot.
int keyIndex(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return static_cast<int>(Key::Escape);
    case SDLK_SPACE:
      return static_cast<int>(Key::Space);
    case SDLK_k:
      return static_cast<int>(Key::K);
    case SDLK_n:
      return static_cast<int>(Key::N);
    case SDLK_LEFT:
      return static_cast<int>(Key::Left);
    case SDLK_RIGHT:
      return static_cast<int>(Key::Right);
    case SDLK_UP:
      return static_cast<int>(Key::Up);
    case SDLK_DOWN:
      return static_cast<int>(Key::Down);
    default:
      return -1;
  }
}

}  // namespace

std::string WindowHost::checkDisplay() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fmt::format("cannot open a window: {}", SDL_GetError());
  // Copied while the subsystem is up: after the quit below SDL has no current driver to name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL_GetHint also reads the environment variable, so SDL_VIDEODRIVER=dummy passes, while a
  // "dummy" that SDL fell back to by itself ends in the message below.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((asked && *asked) || (driver != "offscreen" && driver != "dummy")) return {};
  return fmt::format(
      "no display to open the window on (SDL found only its \"{}\" driver, which shows nothing); set DISPLAY "
      "or WAYLAND_DISPLAY, or choose a driver with SDL_VIDEODRIVER",
      driver);
}

// A step that fails undoes the ones before it, so nullptr leaves no window or subsystem reference
// behind. `error` may be null.
std::unique_ptr<WindowHost> WindowHost::open(Engine& engine, const WindowOptions& options,
                                             std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = fmt::format("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  // Touches arrive as mouse events and the mouse makes no touch events in return, so handleEvents
  // needs only the mouse cases.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // a real touch screen acts as the finger too
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    if (error) *error = fmt::format("cannot open a window: {}", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  // Pacing is ours (step 14), so no vsync: a 60 Hz vsync would fight the 35 fps target.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Without an accelerated driver the game still opens, drawn by the CPU.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = fmt::format("cannot draw in the window: {}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // SDL_TEXTINPUT events come only while text input is on; the destructor turns it off.
  SDL_StartTextInput();
  return std::unique_ptr<WindowHost>(new WindowHost(engine, window, renderer));
}

WindowHost::WindowHost(Engine& engine, SDL_Window* window, SDL_Renderer* renderer)
    : engine_(engine),
      window_(window),
      renderer_(renderer),
      backend_(std::make_unique<SdlRenderBackend>(renderer, engine.resources())) {
  // The middle of the canvas stands in until the first mouse event brings a real position.
  raw_.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  lastTick_ = SDL_GetPerformanceCounter();
  frameStart_ = lastTick_;
}

WindowHost::~WindowHost() {
  // The backend was built on the renderer, so it must go first; left to the member's own
  // destruction, it would outlive the renderer.
  backend_.reset();
  SDL_StopTextInput();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Goes from window points to renderer pixels to canvas. With a window 540 points wide and an
// output of 1080 pixels, x = 270 becomes 540 before the letterbox is taken off. A point in the
// bars beside the picture is clamped to the canvas edge.
Vec2 WindowHost::toCanvas(int windowX, int windowY) const {
  // Mouse positions come in window points; the renderer may have more pixels (high DPI).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const Vec2 output{float(windowX) * float(ow) / float(std::max(ww, 1)),
                    float(windowY) * float(oh) / float(std::max(wh, 1))};
  const Vec2 canvas = backend_->letterbox().toCanvas(output);
  // The engine's touch follows the phone: origin bottom left, y up.
  return {std::clamp(canvas.x, 0.0f, InputState::kCanvasWidth),
          InputState::kCanvasHeight - std::clamp(canvas.y, 0.0f, InputState::kCanvasHeight)};
}

void WindowHost::handleEvents() {
  // The samples begin before any event is read, because the presses and releases polled below
  // belong to this frame.
  finger_.beginSample(raw_.pointerHeld);
  for (size_t k = 0; k < keys_.size(); ++k) keys_[k].beginSample(raw_.held[k]);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:  // the quit notice goes out once the loop has stopped
        if (eventListener_) eventListener_(Event::Quit);
        engine_.requestQuit();
        break;
      case SDL_WINDOWEVENT:
        // focused_ keeps the notices in pairs: a second loss without a gain between sends nothing,
        // and neither does the gain that comes when the window first opens.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
          focused_ = false;
          if (eventListener_) eventListener_(Event::Pause);
          engine_.notifyPause(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
          focused_ = true;
          if (eventListener_) eventListener_(Event::Resume);
          engine_.notifyPause(false);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // `active` is tested for being set first, since calling an empty std::function throws. The
        // overlay acts on the button's release, so a press only clears the game's hold.
        if (overlay_.active && overlay_.active()) {
          raw_.pointerHeld = false;
          break;
        }
        if (e.button.button == SDL_BUTTON_LEFT) {
          raw_.pointer = toCanvas(e.button.x, e.button.y);
          finger_.press(raw_.pointerHeld);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (overlay_.active && overlay_.active()) {
          const Vec2 phone = toCanvas(e.button.x, e.button.y);
          // toCanvas answers with y up, while the overlay counts from the top, so y is turned over
          // again.
          if (e.button.button == SDL_BUTTON_LEFT)
            overlay_.release({phone.x, InputState::kCanvasHeight - phone.y});
          // A press begun before the overlay appeared ends here as well, and the game does not go
          // on seeing it held.
          raw_.pointerHeld = false;
          break;
        }
        if (e.button.button == SDL_BUTTON_LEFT) {
          raw_.pointer = toCanvas(e.button.x, e.button.y);
          finger_.release(raw_.pointerHeld);
        }
        break;
      case SDL_MOUSEMOTION:
        raw_.pointer = toCanvas(e.motion.x, e.motion.y);
        break;
      case SDL_KEYDOWN:
        // Repeats are left out, or holding F11 would flip the window back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (int k = keyIndex(e.key.keysym.sym); k >= 0) {
          if (!e.key.repeat) keys_[static_cast<size_t>(k)].press(raw_.held[static_cast<size_t>(k)]);
        } else if (e.key.keysym.sym == SDLK_BACKSPACE && textListener_) {
          // Backspace yields no SDL_TEXTINPUT, so it goes to the listener as "\b". Repeats pass
          // here, so a held key keeps erasing.
          textListener_("\b");
        }
        break;
      case SDL_KEYUP:
        if (int k = keyIndex(e.key.keysym.sym); k >= 0)
          keys_[static_cast<size_t>(k)].release(raw_.held[static_cast<size_t>(k)]);
        break;
      case SDL_TEXTINPUT:
        if (textListener_) textListener_(e.text.text);
        break;
      default:
        break;
    }
  }
}

RawInput WindowHost::sampleInput(double /*unscaledTime*/) {
  handleEvents();
  return raw_;
}

// Moves lastTick_ on, so it must be called once a frame: a second call would measure only the time
// since the first.
float WindowHost::unscaledFrameTime() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double seconds = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
  lastTick_ = now;
  return static_cast<float>(seconds);
}

void WindowHost::draw(Engine& engine) {
  list_ = DrawList{};
  if (builder_) builder_(engine, list_);
  // Checked before the time is taken off, so a shake of 0.05 s at 35 fps (0.0286 s a frame) moves
  // two frames: 0.05 and 0.0214 are above zero, the next value is not. Unscaled time lets it run
  // out even when game time is slowed.
  if (shakeLeft_ > 0) {
    // The whole picture trembles, as a phone's screen does when it vibrates.
    shakeLeft_ -= engine.clock().unscaledDeltaTime;
    // The offset follows the frame number and stays within 12 canvas pixels on either axis; the
    // unequal factors keep x and y from swinging in step.
    const float phase = float(engine.clock().frameCount);
    const Vec2 d{std::sin(phase * 2.1f) * 12, std::cos(phase * 1.7f) * 12};
    for (DrawCommand& c : list_.commands) {
      c.sprite.center += d;
      c.rect.center += d;
      c.text.center += d;
      for (Vec2& p : c.line.points) p += d;
    }
  }
  backend_->draw(list_);
  SDL_RenderPresent(renderer_);
}

// frameStart_ holds the moment this frame was due, not when its work began, so small delays do not
// add up. A rate of zero or less becomes 35, which also keeps the division below from failing.
void WindowHost::waitForNextFrame(int targetFrameRate) {
  if (targetFrameRate <= 0) targetFrameRate = 35;
  const double frequency = double(SDL_GetPerformanceFrequency());
  const uint64_t frameTicks = static_cast<uint64_t>(frequency / targetFrameRate);
  const uint64_t due = frameStart_ + frameTicks;
  for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    const double leftMs = double(due - now) * 1000.0 / frequency;
    // SDL_Delay may sleep longer than asked, so it is given a millisecond less: with 10.5 ms left
    // it sleeps 9, and the loop spins through the rest.
    if (leftMs > 2) SDL_Delay(static_cast<uint32_t>(leftMs - 1));  // sleep most of it, spin the last bit
  }
  // The loop ends only once now has reached due, so the unsigned now - due cannot wrap. With due =
  // 100 and 30 ticks a frame, now = 110 keeps 100 and the next frame is due at 130; now = 140
  // starts again from 140.
  const uint64_t now = SDL_GetPerformanceCounter();
  // A frame that ran late starts the next one from now rather than rushing to catch up.
  frameStart_ = (now - due > frameTicks) ? now : due;
  // For developers (TREVALON_DEBUG): the frame rate actually held, every five seconds.
  ++pacedFrames_;
  if (pacedSince_ == 0) pacedSince_ = now;
  if (double seconds = double(now - pacedSince_) / frequency; seconds >= 5) {
    logDebug("window: {:.1f} frames a second", double(pacedFrames_) / seconds);
    pacedFrames_ = 0;
    pacedSince_ = now;
  }
}

}  // namespace trevalon
