#pragma once
// Turns a frame's draw list into pixels with an SDL renderer, on an output of any size: the
// 1080x1920 canvas is scaled uniformly and centred, with black bars on the two other sides, so the
// picture keeps 9:16. The window and the offscreen screenshots use this same code.

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/DrawList.h"
#include "platform/SdlText.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace trevalon {

class Resources;
class SdlText;
struct SpriteAsset;

// Where the canvas lands on an output: output = origin + canvas x scale.
struct Letterbox {
  float scale = 1;
  int x = 0, y = 0;           // output pixels of the canvas's top left corner
  int width = 0, height = 0;  // output pixels the canvas covers

  Vec2 toOutput(Vec2 canvas) const { return {float(x) + canvas.x * scale, float(y) + canvas.y * scale}; }
  Vec2 toCanvas(Vec2 output) const { return {(output.x - float(x)) / scale, (output.y - float(y)) / scale}; }
};
Letterbox letterboxFor(int outputWidth, int outputHeight);

struct RenderOptions {
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  size_t textCacheLimit = 512;  // rendered texts kept as textures, least recently used dropped first
  size_t spritePixelBudget = 16 * 1024 * 1024;  // pixels of sprite pictures kept (64 MB), the same way
};

class SdlRenderBackend {
 public:
  // The renderer must outlive the backend; sprites are found by name in `resources`.
  SdlRenderBackend(SDL_Renderer* renderer, const Resources& resources, RenderOptions options = {});
  ~SdlRenderBackend();
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  // Clears the whole output and draws the list over it; presenting is the caller's.
  void draw(const DrawList& list);
  // The canvas's place on the renderer's current output.
  Letterbox letterbox() const;
  // Where a text lands on the output, after fitting to its box (layout checks measure with it).
  TextExtent textExtent(const TextCommand& c);
  // Sprite pictures held now (a sprite has one for each size it is drawn at).
  size_t spritePictureCount() const { return pictures_.size(); }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

  struct SpritePicture {
    std::string key;  // name and pixel size
    Texture texture;
    int width = 0, height = 0;
  };

  void drawSprite(const SpriteCommand& c, const Letterbox& box);
  // A radial fill: the sector of the picture that the fill sweeps, clockwise from 12 o'clock.
  void drawSector(const SpriteCommand& c, SDL_Texture* texture, Vec2 centre, Vec2 size, float fill);
  void drawRect(const RectCommand& c, const Letterbox& box);
  void drawLine(const LineCommand& c, const Letterbox& box);
  const SpriteAsset* spriteAsset(const std::string& name);
  const SpritePicture* picture(const std::string& name, const SpriteAsset& asset, float scale);

  SDL_Renderer* renderer_;
  const Resources& resources_;
  std::unique_ptr<SdlText> text_;
  // The software renderer copies fast only at 1:1, so it gets pictures at the exact size drawn;
  // a GPU scales for free and gets a few sizes a sprite, filtered.
  bool exactSizes_ = false;
  std::unordered_map<std::string, std::shared_ptr<const SpriteAsset>> assets_;  // none: unknown name
  std::list<SpritePicture> pictures_;                                           // most recently drawn first
  std::unordered_map<std::string, std::list<SpritePicture>::iterator> pictureByKey_;
  size_t picturePixels_ = 0;
  size_t picturePixelBudget_;
};

}  // namespace trevalon
