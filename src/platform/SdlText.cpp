#include "platform/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "platform/SdlRenderBackend.h"

namespace trevalon {

namespace {

constexpr size_t kFontLimit = 24;  // sizes open at once; text sizes in a scene are few

// Each missing font is worth one line per run, however many renderers look for it.
void reportMissingFont(const std::string& path) {
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (reported.insert(path).second)
    logWarning("font {} cannot be opened ({}); its texts are not drawn", path, TTF_GetError());
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, std::string font, std::string boldFont, size_t cacheLimit)
    : renderer_(renderer), paths_{std::move(font), std::move(boldFont)}, cacheLimit_(cacheLimit) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) logWarning("text is off: SDL_ttf cannot start ({})", TTF_GetError());
}

SdlText::~SdlText() {
  for (Rendered& r : lru_) SDL_DestroyTexture(r.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlText::font(bool bold, int pixelSize, int outline) {
  const auto key = std::make_tuple(bold, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kFontLimit) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  const std::string& path = paths_[bold ? 1 : 0];
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) reportMissingFont(path);
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  fonts_[key] = f;  // a missing font is remembered as missing
  return f;
}

const SdlText::Rendered* SdlText::rendered(const TextCommand& c, int pixelSize, int wrapWidth, int outline) {
  std::string key = c.text;
  key += '\0';
  key += std::to_string(pixelSize);
  key += c.bold ? 'b' : 'r';
  key += static_cast<char>('0' + static_cast<int>(c.align));
  key += 'w' + std::to_string(wrapWidth) + 'o' + std::to_string(outline);
  if (outline > 0) {
    // An outlined text is drawn in its own colours: they are part of what it is.
    for (const Color& k : {c.color, c.outline}) key += {char(k.r), char(k.g), char(k.b)};
  }
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
  }
  auto render = [&](int withOutline, SDL_Color colour) -> SDL_Surface* {
    TTF_Font* f = font(c.bold, pixelSize, withOutline);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, c.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
    // Wrapped at '\n', and at the box's width for a wrapping text (outlined glyphs are that much
    // wider each side).
    const Uint32 wrap = wrapWidth > 0 ? Uint32(wrapWidth + 2 * withOutline) : 0;
    return TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), colour, wrap);
  };
  SDL_Surface* surface = nullptr;
  if (outline == 0) {
    // White, so one texture serves every colour through the texture's colour mod.
    surface = render(0, SDL_Color{255, 255, 255, 255});
  } else {
    // The outline's glyphs with the text's own laid over them, grown by the outline on every side:
    // one picture, so the text costs one copy a frame like any other.
    surface = render(outline, SDL_Color{c.outline.r, c.outline.g, c.outline.b, 255});
    SDL_Surface* fill = surface ? render(0, SDL_Color{c.color.r, c.color.g, c.color.b, 255}) : nullptr;
    if (fill) {
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_Rect at{outline, outline, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, surface, &at);
      SDL_FreeSurface(fill);
    }
  }
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (lru_.size() >= cacheLimit_ && !lru_.empty()) {
    SDL_DestroyTexture(lru_.back().texture);
    byKey_.erase(lru_.back().key);
    lru_.pop_back();
  }
  lru_.push_front({key, texture, w, h});
  byKey_[std::move(key)] = lru_.begin();
  return &lru_.front();
}

SdlText::Placed SdlText::place(const TextCommand& c, const Letterbox& box) {
  Placed p;
  if (!ttfReady_ || c.text.empty()) return p;
  int pixelSize = static_cast<int>(std::lround(c.fontSize * box.scale));
  if (pixelSize < 1) return p;
  const float boxWidth = c.size.x * box.scale, boxHeight = c.size.y * box.scale;
  const int wrapWidth = c.fit && c.wrap && boxWidth >= 1 ? static_cast<int>(boxWidth) : 0;
  const int outline = c.outline.a > 0 ? static_cast<int>(std::lround(c.outlineWidth * box.scale)) : 0;
  const Rendered* r = rendered(c, pixelSize, wrapWidth, outline);
  // Each step aims at the size that would just fit; glyphs do not scale exactly, so it measures again.
  for (int step = 0; c.fit && r && step < 8 && pixelSize > 1; ++step) {
    float over = 1;
    if (boxWidth >= 1) over = std::max(over, float(r->width) / boxWidth);
    if (boxHeight >= 1) over = std::max(over, float(r->height) / boxHeight);
    if (over <= 1) break;
    pixelSize = std::max(1, std::min(pixelSize - 1, static_cast<int>(float(pixelSize) / over)));
    r = rendered(c, pixelSize, wrapWidth, outline);
  }
  if (!r) return p;
  const Vec2 centre = box.toOutput(c.center);
  const float w = float(r->width), h = float(r->height);
  float left = centre.x - w / 2;
  if (c.align == TextAlign::Left) left = centre.x - boxWidth / 2;
  if (c.align == TextAlign::Right) left = centre.x + boxWidth / 2 - w;
  p.texture = r;
  p.tinted = outline == 0;
  p.at = {std::round(left), std::round(centre.y - h / 2), w, h, pixelSize};
  return p;
}

TextExtent SdlText::extent(const TextCommand& c, const Letterbox& box) {
  const Placed p = place(c, box);
  return p.texture ? p.at : TextExtent{};
}

void SdlText::draw(const TextCommand& c, const Letterbox& box) {
  if (c.color.a == 0) return;
  const Placed p = place(c, box);
  if (!p.texture) return;
  const Color mod = p.tinted ? c.color : Color{255, 255, 255, c.color.a};
  SDL_SetTextureColorMod(p.texture->texture, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(p.texture->texture, mod.a);
  const SDL_FRect at{p.at.left, p.at.top, p.at.width, p.at.height};
  SDL_RenderCopyF(renderer_, p.texture->texture, nullptr, &at);
}

}  // namespace trevalon
