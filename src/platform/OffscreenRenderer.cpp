/*
 * Draws into memory through a chain of three objects: a surface, a software renderer on it and the
 * backend that draws with that renderer. The constructor stops at the first one that fails, so a
 * set backend_ means that all three exist. savePng renders the list, copies the pixels out with
 * image and passes them to writePng.
 */
#include "platform/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/Screenshot.h"

namespace trevalon {

OffscreenRenderer::OffscreenRenderer(const Resources& resources, int width, int height, RenderOptions options)
    : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!surface_) {
    error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
             " surface: " + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
    return;
  }
  backend_ = std::make_unique<SdlRenderBackend>(renderer_, resources, std::move(options));
}

OffscreenRenderer::~OffscreenRenderer() {
  backend_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::render(const DrawList& list) {
  if (!backend_) return;
  backend_->draw(list);
  // SDL may queue drawing commands; presenting carries them out, so that image finds the finished
  // pixels on the surface.
  SDL_RenderPresent(renderer_);
}

Image OffscreenRenderer::image() const {
  Image image;
  if (!surface_) return image;
  image.width = width_;
  image.height = height_;
  image.rgb.resize(size_t(width_) * size_t(height_) * 3);
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y) {
    // Rows are found by the pitch, which may exceed width * 4; the output rows are packed at width
    // * 3.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
    uint8_t* out = &image.rgb[size_t(y) * size_t(width_) * 3];
    for (int x = 0; x < width_; ++x) {
      uint32_t px;  // the surface is XRGB8888, made so above
      SDL_memcpy(&px, row + size_t(x) * 4, 4);
      // For example 0x00112233 gives red 0x11, green 0x22 and blue 0x33.
      out[0] = uint8_t(px >> 16);
      out[1] = uint8_t(px >> 8);
      out[2] = uint8_t(px);
      out += 3;
    }
  }
  SDL_UnlockSurface(surface_);
  return image;
}

bool OffscreenRenderer::savePng(const DrawList& list, const std::filesystem::path& file, std::string* error) {
  if (!backend_) {
    if (error) *error = error_;
    return false;
  }
  render(list);
  return writePng(image(), file, error);
}

}  // namespace trevalon
