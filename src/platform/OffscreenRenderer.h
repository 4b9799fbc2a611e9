#pragma once
// The window's renderer without a window: SDL's software renderer drawing into a memory surface of
// a given size, so screenshots show exactly what the window shows. Needs no display and no SDL video
// start-up; fonts come from SDL2_ttf as in the window.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DrawList.h"
#include "engine/ScreenCapture.h"
#include "platform/SdlRenderBackend.h"

struct SDL_Surface;

namespace trevalon {

class Resources;

class OffscreenRenderer {
 public:
  OffscreenRenderer(const Resources& resources, int width = 540, int height = 960,
                    RenderOptions options = {});
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  // False when the surface or renderer could not be made; error() says why and nothing draws.
  bool ok() const { return backend_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  SdlRenderBackend* backend() { return backend_.get(); }

  void render(const DrawList& list);
  // What the last render left on the surface.
  Image image() const;
  // Renders the list and writes it as a PNG file (8-bit red, green, blue).
  bool savePng(const DrawList& list, const std::filesystem::path& file, std::string* error = nullptr);

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::string error_;
};

}  // namespace trevalon
