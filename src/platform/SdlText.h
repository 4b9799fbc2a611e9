#pragma once
// Text drawing with SDL2_ttf and the DejaVu fonts: each (text, pixel size, weight, alignment) is
// rendered once into a texture and reused, tinted per draw, least recently used dropped past a limit.
// A font that cannot be opened is reported once and its texts are skipped.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace trevalon {

struct Letterbox;

struct TextExtent {
  float left = 0, top = 0, width = 0, height = 0;  // output pixels
  int pixelSize = 0;                               // the font size drawn, after fitting
};

class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, std::string font, std::string boldFont, size_t cacheLimit);
  ~SdlText();
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  void draw(const TextCommand& c, const Letterbox& box);
  // The output pixels the text covers when drawn with this letterbox (after fitting to its box),
  // outline included; all zero when nothing would be drawn.
  TextExtent extent(const TextCommand& c, const Letterbox& box);
  size_t cachedTexts() const { return lru_.size(); }

 private:
  struct Rendered {
    std::string key;
    SDL_Texture* texture;
    int width, height;
  };
  struct Placed {
    const Rendered* texture = nullptr;
    bool tinted = true;  // white, taking the text's colour; an outlined text has its own colours
    TextExtent at;       // where it goes, at the size drawn
  };
  TTF_Font* font(bool bold, int pixelSize, int outline);
  const Rendered* rendered(const TextCommand& c, int pixelSize, int wrapWidth, int outline);
  Placed place(const TextCommand& c, const Letterbox& box);

  SDL_Renderer* renderer_;
  std::string paths_[2];  // regular, bold
  bool ttfReady_ = false;
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;  // weight, size, outline
  size_t cacheLimit_;
  std::list<Rendered> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Rendered>::iterator> byKey_;
};

}  // namespace trevalon
