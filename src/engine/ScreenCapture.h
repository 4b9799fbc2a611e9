#pragma once
// Reading the screen into an image and encoding it as PNG (the share button's screenshot). The
// platform puts an implementation in the engine's services; a build without one answers nullptr
// from services().get<ScreenCapture>() and the caller skips the step.

#include <cstdint>
#include <optional>
#include <vector>

namespace trevalon {

// 8-bit red, green and blue, three bytes a pixel, rows top to bottom.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The screen as the player sees it now, at the screen's size; none when it cannot be read.
  virtual std::optional<Image> capture() = 0;
  // The image as a PNG file's bytes; empty when it cannot be encoded.
  virtual std::vector<uint8_t> encodePng(const Image& image) const = 0;
};

}  // namespace trevalon
