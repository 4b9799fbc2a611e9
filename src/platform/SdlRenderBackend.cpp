#include "platform/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "platform/SdlText.h"

namespace trevalon {

namespace {

constexpr float kMaxSpritePixels = 2048;  // the largest picture side a sprite is rasterised at

SDL_Color sdlColor(Color c) {
  return {c.r, c.g, c.b, c.a};
}

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

Vec2 normalised(Vec2 v) {
  const float len = v.length();
  return len > 0 ? v / len : Vec2{};
}

// The part of a polyline between two distances along it.
std::vector<Vec2> slice(const std::vector<Vec2>& points, const std::vector<float>& along, float from,
                        float to) {
  std::vector<Vec2> out;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const float a = along[i], b = along[i + 1];
    if (b <= from || a >= to || b <= a) continue;
    auto at = [&](float s) { return points[i] + (points[i + 1] - points[i]) * ((s - a) / (b - a)); };
    if (out.empty()) out.push_back(at(std::max(from, a)));
    out.push_back(at(std::min(to, b)));
  }
  return out;
}

// A clip in output pixels, whole pixels covered by the canvas rect, inside the clip in force.
SDL_Rect clipRect(const ClipCommand& c, const Letterbox& box, const SDL_Rect& within) {
  const Vec2 low = box.toOutput(c.center - c.size / 2), high = box.toOutput(c.center + c.size / 2);
  const SDL_Rect wanted{static_cast<int>(std::lround(low.x)), static_cast<int>(std::lround(low.y)),
                        static_cast<int>(std::lround(high.x) - std::lround(low.x)),
                        static_cast<int>(std::lround(high.y) - std::lround(low.y))};
  SDL_Rect shown{within.x, within.y, 0, 0};  // nothing when the two do not meet
  if (SDL_IntersectRect(&wanted, &within, &shown) == SDL_FALSE) shown.w = shown.h = 0;
  return shown;
}

}  // namespace

Letterbox letterboxFor(int outputWidth, int outputHeight) {
  Letterbox box;
  box.scale = std::min(float(outputWidth) / InputState::kCanvasWidth,
                       float(outputHeight) / InputState::kCanvasHeight);
  box.width = static_cast<int>(std::lround(InputState::kCanvasWidth * box.scale));
  box.height = static_cast<int>(std::lround(InputState::kCanvasHeight * box.scale));
  box.x = (outputWidth - box.width) / 2;
  box.y = (outputHeight - box.height) / 2;
  return box;
}

void SdlRenderBackend::TextureDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, const Resources& resources, RenderOptions options)
    : renderer_(renderer),
      resources_(resources),
      text_(std::make_unique<SdlText>(renderer, std::move(options.font), std::move(options.boldFont),
                                      options.textCacheLimit)),
      picturePixelBudget_(options.spritePixelBudget) {
  SDL_RendererInfo info;
  exactSizes_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() = default;

Letterbox SdlRenderBackend::letterbox() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return letterboxFor(w, h);
}

void SdlRenderBackend::draw(const DrawList& list) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const Letterbox box = letterboxFor(outputWidth, outputHeight);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (box.width != outputWidth || box.height != outputHeight) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect canvas{box.x, box.y, box.width, box.height};
  SDL_SetRenderDrawColor(renderer_, list.clear.r, list.clear.g, list.clear.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  // Nothing spills onto the bars. Pushed clips narrow the one in force; the canvas is the widest.
  std::vector<SDL_Rect> clips{canvas};
  SDL_RenderSetClipRect(renderer_, &canvas);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawCommand::Kind::PushClip:
        clips.push_back(clipRect(c.clip, box, clips.back()));
        SDL_RenderSetClipRect(renderer_, &clips.back());
        break;
      case DrawCommand::Kind::PopClip:
        // An unmatched pop leaves the canvas clip in force.
        if (clips.size() > 1) clips.pop_back();
        SDL_RenderSetClipRect(renderer_, &clips.back());
        break;
      case DrawCommand::Kind::Sprite:
        drawSprite(c.sprite, box);
        break;
      case DrawCommand::Kind::Rect:
        drawRect(c.rect, box);
        break;
      case DrawCommand::Kind::Text:
        text_->draw(c.text, box);
        break;
      case DrawCommand::Kind::Line:
        drawLine(c.line, box);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

TextExtent SdlRenderBackend::textExtent(const TextCommand& c) {
  return text_->extent(c, letterbox());
}

const SpriteAsset* SdlRenderBackend::spriteAsset(const std::string& name) {
  auto it = assets_.find(name);
  // Looked up once a name; an unknown one is remembered as unknown (Resources logs it once).
  if (it == assets_.end()) it = assets_.emplace(name, resources_.find<SpriteAsset>(name)).first;
  return it->second.get();
}

const SdlRenderBackend::SpritePicture* SdlRenderBackend::picture(const std::string& name,
                                                                 const SpriteAsset& asset, float scale) {
  if (!exactSizes_) {
    // The next half-octave step up: each picture is scaled down by at most 1/sqrt(2).
    scale = std::exp2(std::ceil(std::log2(std::max(scale, 1e-3f)) * 2) / 2);
  }
  scale = std::min(scale, kMaxSpritePixels / float(std::max({asset.width, asset.height, 1})));
  const int w = std::max(1, static_cast<int>(std::lround(float(asset.width) * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(float(asset.height) * scale)));
  std::string key = name;
  key += '\0';
  key += std::to_string(w);
  key += 'x';
  key += std::to_string(h);
  if (auto it = pictureByKey_.find(key); it != pictureByKey_.end()) {
    pictures_.splice(pictures_.begin(), pictures_, it->second);
    return &pictures_.front();
  }
  const PixelCanvas canvas = rasterize(asset, scale);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     canvas.width(), canvas.height());
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, canvas.rgba().data(), canvas.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Nearest is exact at 1:1 and keeps the software renderer's rotation several times faster.
  SDL_SetTextureScaleMode(t, exactSizes_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  picturePixels_ += size_t(canvas.width()) * size_t(canvas.height());
  while (picturePixels_ > picturePixelBudget_ && !pictures_.empty()) {
    picturePixels_ -= size_t(pictures_.back().width) * size_t(pictures_.back().height);
    pictureByKey_.erase(pictures_.back().key);
    pictures_.pop_back();
  }
  pictures_.push_front({key, Texture(t), canvas.width(), canvas.height()});
  pictureByKey_[std::move(key)] = pictures_.begin();
  return &pictures_.front();
}

void SdlRenderBackend::drawSprite(const SpriteCommand& c, const Letterbox& box) {
  if (c.tint.a == 0 || c.fill <= 0) return;
  float w = c.size.x * box.scale, h = c.size.y * box.scale;
  if (w < 0.5f || h < 0.5f) return;
  const SpriteAsset* asset = spriteAsset(c.sprite);
  if (!asset) return;
  const float needed = std::max(w / float(std::max(asset->width, 1)), h / float(std::max(asset->height, 1)));
  const SpritePicture* pic = picture(c.sprite, *asset, needed);
  if (!pic) return;
  Vec2 corner = box.toOutput(c.center) - Vec2{w / 2, h / 2};
  if (std::abs(float(pic->width) - w) < 1 && std::abs(float(pic->height) - h) < 1) {
    // Whole pixels at the picture's own size: a plain copy, sharp and fast.
    w = float(pic->width);
    h = float(pic->height);
    corner = box.toOutput(c.center) - Vec2{w / 2, h / 2};
    corner = {std::round(corner.x), std::round(corner.y)};
  }
  const float fill = std::min(c.fill, 1.0f);
  SDL_Texture* t = pic->texture.get();
  SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(t, c.tint.a);
  if (c.fillMethod == SpriteCommand::FillMethod::Radial && fill < 1) {
    drawSector(c, t, corner + Vec2{w / 2, h / 2}, {w, h}, fill);
    return;
  }
  // The fill keeps the left part of the picture; the rotation still turns about the whole one's centre.
  const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(float(pic->width) * fill))), pic->height};
  const SDL_FRect dst{corner.x, corner.y, w * fill, h};
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  if (c.rotation == 0 && flip == 0) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
  } else {
    const SDL_FPoint pivot{w / 2, h / 2};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, -c.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderBackend::drawSector(const SpriteCommand& c, SDL_Texture* texture, Vec2 centre, Vec2 size,
                                  float fill) {
  // A fan from the centre: the sector's edge runs round the picture's rect, from 12 o'clock
  // clockwise, through every corner it passes, in steps of at most 6 degrees.
  const float end = fill * 360;
  const Vec2 half = size / 2;
  const float toCorner = std::atan2(half.x, half.y) / kDegToRad;  // from 12 o'clock to the top right
  std::vector<float> angles;
  for (float a = 0; a < end; a += 6) angles.push_back(a);
  for (float corner : {toCorner, 180 - toCorner, 180 + toCorner, 360 - toCorner})
    if (corner < end) angles.push_back(corner);
  angles.push_back(end);
  std::sort(angles.begin(), angles.end());
  const float turn = -c.rotation * kDegToRad;  // counter-clockwise on screen, y down
  const float cs = std::cos(turn), sn = std::sin(turn);
  // Geometry takes its tint from the vertices, not from the texture's colour and alpha.
  const SDL_Color tint = sdlColor(c.tint);
  // A point of the rect (x, y from its centre, y down, before turning) with its picture coordinates.
  auto vertex = [&](Vec2 p) {
    // SDL refuses picture coordinates outside 0-1, which rounding at the edge would give.
    float u = std::clamp(0.5f + p.x / size.x, 0.0f, 1.0f), v = std::clamp(0.5f + p.y / size.y, 0.0f, 1.0f);
    if (c.flipX) u = 1 - u;
    if (c.flipY) v = 1 - v;
    return SDL_Vertex{{centre.x + p.x * cs - p.y * sn, centre.y + p.x * sn + p.y * cs}, tint, {u, v}};
  };
  auto edgeAt = [&](float degrees) {
    // Straight up is -y on the screen; clockwise turns towards +x.
    const float a = degrees * kDegToRad;
    const Vec2 dir{std::sin(a), -std::cos(a)};
    const float reach = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    return dir * reach;
  };
  std::vector<SDL_Vertex> v;
  v.reserve(angles.size() * 3);
  for (size_t i = 1; i < angles.size(); ++i) {
    if (angles[i] <= angles[i - 1]) continue;
    v.push_back(vertex({0, 0}));
    v.push_back(vertex(edgeAt(angles[i - 1])));
    v.push_back(vertex(edgeAt(angles[i])));
  }
  if (!v.empty()) SDL_RenderGeometry(renderer_, texture, v.data(), int(v.size()), nullptr, 0);
}

void SdlRenderBackend::drawRect(const RectCommand& c, const Letterbox& box) {
  if (c.color.a == 0) return;
  const Vec2 centre = box.toOutput(c.center);
  const Vec2 half = c.size * (box.scale / 2);
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
  const float radius = std::clamp(c.cornerRadius * box.scale, 0.0f, std::min(half.x, half.y));
  if (c.rotation == 0 && radius < 0.5f) {
    const SDL_FRect r{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  // A fan around the centre through the outline: four quarter arcs (a corner of radius 0 is a point).
  const int perCorner = radius < 0.5f ? 1 : std::clamp(static_cast<int>(radius / 2), 3, 16);
  const float turn = -c.rotation * kDegToRad;  // counter-clockwise on screen, y down
  const float cs = std::cos(turn), sn = std::sin(turn);
  std::vector<SDL_Vertex> v;
  v.reserve(size_t(perCorner) * 4 + 1);
  const SDL_Color col = sdlColor(c.color);
  v.push_back({{centre.x, centre.y}, col, {0, 0}});
  const Vec2 corners[4] = {{half.x - radius, half.y - radius},
                           {-(half.x - radius), half.y - radius},
                           {-(half.x - radius), -(half.y - radius)},
                           {half.x - radius, -(half.y - radius)}};
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < perCorner; ++i) {
      const float a = (float(k) + (perCorner == 1 ? 0.5f : float(i) / float(perCorner - 1))) * 1.5707963f;
      const Vec2 p = corners[k] + Vec2{std::cos(a), std::sin(a)} * radius;
      v.push_back({{centre.x + p.x * cs - p.y * sn, centre.y + p.x * sn + p.y * cs}, col, {0, 0}});
    }
  }
  std::vector<int> indices;
  const int ring = static_cast<int>(v.size()) - 1;
  indices.reserve(size_t(ring) * 3);
  for (int i = 0; i < ring; ++i) {
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % ring});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderBackend::drawLine(const LineCommand& c, const Letterbox& box) {
  if (c.points.size() < 2 || (c.color.a == 0 && c.endColor.a == 0)) return;
  std::vector<Vec2> points;
  points.reserve(c.points.size());
  for (Vec2 p : c.points) points.push_back(box.toOutput(p));
  std::vector<float> along(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + distance(points[i - 1], points[i]);
  const float total = along.back();
  if (total <= 0) return;
  const float halfWidth = std::max(c.width * box.scale, 1.0f) / 2;

  std::vector<SDL_Vertex> v;
  std::vector<int> indices;
  // One triangle strip along a piece of the line, mitred at its bends; the colour goes from the
  // line's start to its end by distance along the whole line.
  auto strip = [&](const std::vector<Vec2>& piece, float startAlong) {
    if (piece.size() < 2) return;
    const int base = static_cast<int>(v.size());
    float s = startAlong;
    for (size_t i = 0; i < piece.size(); ++i) {
      if (i > 0) s += distance(piece[i - 1], piece[i]);
      const Vec2 in = normalised(piece[i] - piece[i > 0 ? i - 1 : 0]);
      const Vec2 out = normalised(piece[i + 1 < piece.size() ? i + 1 : i] - piece[i]);
      const Vec2 dirIn = in.length() > 0 ? in : out, dirOut = out.length() > 0 ? out : in;
      const Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
      Vec2 miter = normalised(nIn + nOut);
      if (miter.length() == 0) miter = nIn;
      // Sharp bends are capped at twice the half width, not mitred to a spike.
      const float reach = halfWidth / std::max(dot(miter, nIn), 0.5f);
      const SDL_Color col = sdlColor(mix(c.color, c.endColor, std::clamp(s / total, 0.0f, 1.0f)));
      const Vec2 a = piece[i] + miter * reach, b = piece[i] - miter * reach;
      v.push_back({{a.x, a.y}, col, {0, 0}});
      v.push_back({{b.x, b.y}, col, {0, 0}});
      if (i > 0) {
        const int k = base + static_cast<int>(i) * 2;
        indices.insert(indices.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
      }
    }
  };

  const float dash = c.dashLength * box.scale;
  if (dash <= 0) {
    strip(points, 0);
  } else {
    const float period = dash * 2;
    const float phase = std::fmod(c.textureOffset, 1.0f) * period;
    for (float s = -phase - period; s < total; s += period) {
      const float from = std::max(s, 0.0f), to = std::min(s + dash, total);
      if (to > from) strip(slice(points, along, from, to), from);
    }
  }
  if (indices.empty()) return;
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace trevalon
