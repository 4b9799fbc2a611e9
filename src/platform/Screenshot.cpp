/*
 * Renders an engine's current frame offscreen and turns the pixels into PNG bytes, in memory or in
 * a file. encodePng does the compression through an SDL stream over a vector, and writePng saves
 * those bytes. writeScreenshot builds a renderer for a single picture, while
 * OffscreenScreenCapture keeps one for repeated captures. Both take their draw list from
 * buildFrameDrawList at the time of the call.
 */
#include "platform/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/Engine.h"
#include "platform/OffscreenRenderer.h"

namespace trevalon {

namespace {

// An SDL stream that appends to a byte vector, so the PNG encoder can write to memory.
SDL_RWops* bytesWriter(std::vector<uint8_t>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->hidden.unknown.data2 = nullptr;  // the write position, as an offset
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return Sint64(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto at = Sint64(reinterpret_cast<intptr_t>(self->hidden.unknown.data2));
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? at : Sint64(bytes->size());
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    // Going past the end is allowed: the vector grows only when something is written there, with
    // zeros in the gap.
    self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(to));
    return to;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto at = size_t(reinterpret_cast<intptr_t>(self->hidden.unknown.data2));
    const size_t n = size * count;
    // Grows only by what sticks out: with 10 bytes held, writing 4 at offset 8 overwrites two and
    // ends at 12.
    if (bytes->size() < at + n) bytes->resize(at + n);
    SDL_memcpy(bytes->data() + at, data, n);
    self->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at + n));
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone; the vector belongs to the caller and keeps the bytes.
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
  std::vector<uint8_t> bytes;
  // Rows must be packed, three bytes a pixel: 2 x 2 needs exactly 12. Widening before multiplying
  // keeps large sizes from overflowing int.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != size_t(image.width) * size_t(image.height) * 3)
    return bytes;
  // The surface borrows the image's pixels without copying them, so the image must outlive it.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.width, image.height,
                                         24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return bytes;
  SDL_RWops* out = bytesWriter(&bytes);
  // The 1 hands the stream over to SDL_image, which closes it even when saving fails.
  const bool written = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  SDL_FreeSurface(surface);
  // Drops a half-written PNG, since callers take empty to mean failure.
  if (!written) bytes.clear();
  return bytes;
}

bool writePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  const std::vector<uint8_t> png = encodePng(image);
  if (png.empty()) {
    if (error) *error = std::string("cannot encode a PNG: ") + SDL_GetError();
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // Closing flushes first, so the single check below covers opening, writing and flushing.
  out.close();
  if (!out) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool writeScreenshot(Engine& engine, const std::filesystem::path& file, int width, int height,
                     std::string* error, const ScreenPass& screenPass) {
  OffscreenRenderer renderer(engine.resources(), width, height);
  if (!renderer.ok()) {
    if (error) *error = renderer.error();
    return false;
  }
  return renderer.savePng(buildFrameDrawList(engine, screenPass), file, error);
}

OffscreenScreenCapture::OffscreenScreenCapture(Engine& engine, int width, int height, ScreenPass screenPass,
                                               RenderOptions options)
    : engine_(engine),
      screenPass_(std::move(screenPass)),
      renderer_(std::make_unique<OffscreenRenderer>(engine.resources(), width, height, std::move(options))) {}

// Defined here because unique_ptr needs the complete OffscreenRenderer to delete it.
OffscreenScreenCapture::~OffscreenScreenCapture() = default;

std::optional<Image> OffscreenScreenCapture::capture() {
  // A renderer that failed to start shows up here, as no image, not in the constructor.
  if (!renderer_->ok()) return std::nullopt;
  renderer_->render(buildFrameDrawList(engine_, screenPass_));
  return renderer_->image();
}

}  // namespace trevalon
