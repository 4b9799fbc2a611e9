#include "platform/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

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

TTF_Font* SdlText::font(bool bold, int pixelSize) {
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kFontLimit) {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
  }
  const std::string& path = paths_[bold ? 1 : 0];
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) reportMissingFont(path);
  fonts_[key] = f;  // a missing font is remembered as missing
  return f;
}

const SdlText::Rendered* SdlText::rendered(const TextCommand& c, int pixelSize) {
  std::string key = c.text;
  key += '\0';
  key += std::to_string(pixelSize);
  key += c.bold ? 'b' : 'r';
  key += static_cast<char>('0' + static_cast<int>(c.align));
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
  }
  TTF_Font* f = font(c.bold, pixelSize);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, c.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
  // White, so one texture serves every colour through the texture's colour mod; wrap only at '\n'.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, c.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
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

void SdlText::draw(const TextCommand& c, const Letterbox& box) {
  if (!ttfReady_ || c.text.empty() || c.color.a == 0) return;
  const int pixelSize = static_cast<int>(std::lround(c.fontSize * box.scale));
  if (pixelSize < 1) return;
  const Rendered* r = rendered(c, pixelSize);
  if (!r) return;
  const Vec2 centre = box.toOutput(c.center);
  const float boxWidth = c.size.x * box.scale;
  float left = centre.x - float(r->width) / 2;
  if (c.align == TextAlign::Left) left = centre.x - boxWidth / 2;
  if (c.align == TextAlign::Right) left = centre.x + boxWidth / 2 - float(r->width);
  const SDL_FRect dst{std::round(left), std::round(centre.y - float(r->height) / 2), float(r->width),
                      float(r->height)};
  SDL_SetTextureColorMod(r->texture, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(r->texture, c.color.a);
  SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
}

}  // namespace trevalon
