#pragma once
// Screenshots: the engine's current frame (the world, then the screen pass) rendered offscreen and
// written as PNG; the same thing as the engine's screen-capture service for the share button.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ScreenCapture.h"
#include "engine/WorldDraw.h"
#include "platform/SdlRenderBackend.h"

namespace trevalon {

class Engine;

// PNG bytes of an 8-bit RGB image; empty when it cannot be encoded.
std::vector<uint8_t> encodePng(const Image& image);
bool writePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);

// Draws the engine's scene as it is now at width x height (letterboxed like the window) and writes it
// to `file`. False, with the reason in `error`, when it cannot be rendered or written.
bool writeScreenshot(Engine& engine, const std::filesystem::path& file, int width = 540, int height = 960,
                     std::string* error = nullptr, const ScreenPass& screenPass = {});

// The screen-capture service without a window: each capture renders the current scene offscreen.
class OffscreenScreenCapture : public ScreenCapture {
 public:
  OffscreenScreenCapture(Engine& engine, int width = 540, int height = 960, ScreenPass screenPass = {},
                         RenderOptions options = {});
  ~OffscreenScreenCapture() override;

  std::optional<Image> capture() override;
  std::vector<uint8_t> encodePng(const Image& image) const override { return trevalon::encodePng(image); }

 private:
  Engine& engine_;
  ScreenPass screenPass_;
  std::unique_ptr<class OffscreenRenderer> renderer_;
};

}  // namespace trevalon
