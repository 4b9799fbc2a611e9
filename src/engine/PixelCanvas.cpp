/*
 * Software drawing into a straight-alpha RGBA byte buffer. Shapes and paints are given in canvas
 * units; scale_ turns those into pixels, and paints are sampled at pixel centres converted back to
 * canvas units, so gradients stay attached to their shapes at different scales. Circles, rounded
 * rectangles and polylines hand a signed distance function to fillByDistance, while polygons go
 * through their own scanline pass. Both routes end in blend, which clips to the buffer and
 * composites over what is already there, so call order is painting order.
 */
#include "engine/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace trevalon {

namespace {

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Distance from p to the segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = dot(ab, ab);
  // A zero-length segment has no direction: t = 0 then measures to a and avoids dividing by zero.
  // Clamping t keeps the nearest point on the segment, which gives strokes their round ends and
  // joins.
  const float t = len2 > 0 ? clamp01(dot(p - a, ab) / len2) : 0;
  return (p - (a + ab * t)).length();
}

// Signed distance to a rounded rectangle's edge, negative inside.
float roundedRectDistance(Vec2 p, Vec2 min, Vec2 max, float r) {
  const Vec2 centre = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  r = std::clamp(r, 0.0f, std::min(half.x, half.y));
  // Symmetry folds p into one corner; q is its offset from that corner's arc centre. For a 10 x 4
  // rectangle with r = 1, the middle gives q = (-4, -1), so the result is 0 - 1 - 1 = -2: two
  // units inside the nearest edge.
  const Vec2 q{std::abs(p.x - centre.x) - (half.x - r), std::abs(p.y - centre.y) - (half.y - r)};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

}  // namespace

Paint Paint::linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
  Paint p(c0);
  p.kind = Kind::Linear;
  p.to = c1;
  p.p0 = p0;
  p.p1 = p1;
  return p;
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p(inner);
  p.kind = Kind::Radial;
  p.to = outer;
  p.p0 = centre;
  p.radius = radius;
  return p;
}

Color Paint::at(Vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return from;
    case Kind::Linear: {
      const Vec2 d = p1 - p0;
      const float len2 = dot(d, d);
      // Projects p onto p0-p1, so colour is constant across the gradient's direction and holds at
      // the end colours beyond both points. Coinciding points give the first colour everywhere.
      return mix(from, to, len2 > 0 ? clamp01(dot(p - p0, d) / len2) : 0);
    }
    case Kind::Radial:
      return mix(from, to, radius > 0 ? clamp01((p - p0).length() / radius) : 1);
  }
  return from;
}

Color mix(Color a, Color b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) {
    // Needs t in 0 to 1, or the result may not fit a byte; Paint::at clamps before calling. From
    // 200 to 100 at t = 0.25 gives 175.
    return static_cast<uint8_t>(std::lround(float(x) + (float(y) - float(x)) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The buffer's size is computed from width_ and height_, so those members must be declared before
// pixels_. Zero bytes make the new canvas fully transparent.
PixelCanvas::PixelCanvas(int width, int height, float scale)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      scale_(scale),
      pixels_(size_t(width_) * size_t(height_) * 4, 0) {}

Color PixelCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelCanvas::blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float sa = float(c.a) / 255.0f * clamp01(coverage);
  // This also guards the division below, since outA is at least sa. Half-covered opaque white over
  // a transparent pixel keeps colour 255 and gets alpha 128; over opaque black it gives 128 grey
  // with alpha 255.
  if (sa <= 0) return;
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  const float da = float(p[3]) / 255.0f;
  const float outA = sa + da * (1 - sa);
  // Straight alpha: colours are weighted by their alphas and divided back out.
  auto channel = [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>(std::lround((float(s) * sa + float(d) * da * (1 - sa)) / outA));
  };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

// The bounds must enclose the shape, because pixels beyond their margin are never visited. edge
// returns a distance in canvas units, negative inside.
template <class Edge>
void PixelCanvas::fillByDistance(Vec2 min, Vec2 max, const Paint& paint, Edge&& edge) {
  // One pixel of margin each way for the anti-aliased rim.
  const int x0 = std::max(0, int(std::floor(min.x * scale_)) - 1);
  const int y0 = std::max(0, int(std::floor(min.y * scale_)) - 1);
  const int x1 = std::min(width_, int(std::ceil(max.x * scale_)) + 1);
  const int y1 = std::min(height_, int(std::ceil(max.y * scale_)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_};
      // An edge through the pixel's centre gives half coverage, fading to none or full half a
      // pixel either way. At scale 2, a distance of 0.125 is a quarter pixel outside: coverage
      // 0.25.
      const float coverage = clamp01(0.5f - edge(p) * scale_);
      if (coverage > 0) blend(x, y, paint.at(p), coverage);
    }
  }
}

void PixelCanvas::fill(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      blend(x, y, paint.at({(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_}));
    }
  }
}

void PixelCanvas::fillCircle(Vec2 centre, float radius, const Paint& paint) {
  const Vec2 r{radius, radius};
  fillByDistance(centre - r, centre + r, paint, [&](Vec2 p) { return (p - centre).length() - radius; });
}

void PixelCanvas::strokeCircle(Vec2 centre, float radius, float thickness, const Paint& paint) {
  const Vec2 r{radius + thickness, radius + thickness};
  // The band straddles the radius: radius 10 with thickness 2 paints from 9 to 11.
  fillByDistance(centre - r, centre + r, paint,
                 [&](Vec2 p) { return std::abs((p - centre).length() - radius) - thickness / 2; });
}

void PixelCanvas::fillRoundedRect(Vec2 min, Vec2 max, float cornerRadius, const Paint& paint) {
  fillByDistance(min, max, paint, [&](Vec2 p) { return roundedRectDistance(p, min, max, cornerRadius); });
}

void PixelCanvas::strokeRoundedRect(Vec2 min, Vec2 max, float cornerRadius, float thickness,
                                    const Paint& paint) {
  fillByDistance(min, max, paint, [&](Vec2 p) {
    const float d = roundedRectDistance(p, min, max, cornerRadius);
    // The stroke lies wholly inside the outline, so the shape's own bounds suffice. With thickness
    // 2, d = -1 stays -1 (painted), while d = -3 becomes 1 (left open).
    return std::max(d, -d - thickness);
  });
}

void PixelCanvas::strokePolyline(std::span<const Vec2> points, float thickness, const Paint& paint,
                                 bool closed) {
  if (points.empty()) return;
  Vec2 lo = points[0], hi = points[0];
  for (Vec2 p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vec2 pad{thickness, thickness};
  const size_t segments = closed ? points.size() : points.size() - 1;
  fillByDistance(lo - pad, hi + pad, paint, [&](Vec2 p) {
    // Starting from the first point makes a single open point, which has no segments, a round dot.
    // Taking the minimum before blending paints overlapping joins once, so translucent strokes
    // don't darken there.
    float d = (p - points[0]).length();
    for (size_t i = 0; i < segments; ++i) {
      d = std::min(d, segmentDistance(p, points[i], points[(i + 1) % points.size()]));
    }
    return d - thickness / 2;
  });
}

void PixelCanvas::fillPolygon(std::span<const Vec2> points, const Paint& paint) {
  if (points.size() < 3) return;
  // Scanlines with four sub-rows a pixel row; each span adds its exact horizontal coverage.
  constexpr int kSubRows = 4;
  float minY = points[0].y * scale_, maxY = minY;
  for (Vec2 p : points) {
    minY = std::min(minY, p.y * scale_);
    maxY = std::max(maxY, p.y * scale_);
  }
  const int y0 = std::max(0, int(std::floor(minY)));
  const int y1 = std::min(height_, int(std::ceil(maxY)));
  std::vector<float> coverage(size_t(width_) + 1);
  std::vector<float> crossings;
  for (int y = y0; y < y1; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    int lo = width_, hi = -1;
    for (int s = 0; s < kSubRows; ++s) {
      const float sy = float(y) + (float(s) + 0.5f) / kSubRows;
      crossings.clear();
      for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i] * scale_, b = points[(i + 1) % points.size()] * scale_;
        // The half-open test counts a vertex lying on the scanline once where the outline passes
        // through it. Horizontal edges never qualify, so the division is never by zero, and a
        // closed outline yields an even number of crossings.
        if ((a.y <= sy) != (b.y <= sy)) crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings pair up as entry and exit, the even-odd rule: doubly enclosed areas stay
      // empty.
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const float left = std::clamp(crossings[i], 0.0f, float(width_));
        const float right = std::clamp(crossings[i + 1], 0.0f, float(width_));
        if (right <= left) continue;
        const int first = int(left), last = std::min(int(right), width_ - 1);
        lo = std::min(lo, first);
        hi = std::max(hi, last);
        for (int x = first; x <= last; ++x) {
          // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of pixel 4;
          // each sub-row contributes a quarter of that.
          const float covered = std::min(right, float(x + 1)) - std::max(left, float(x));
          if (covered > 0) coverage[size_t(x)] += covered / kSubRows;
        }
      }
    }
    // Blending waits until the sub-rows are summed, so each pixel is composited once per polygon.
    // A row without spans keeps lo above hi and is skipped.
    for (int x = lo; x <= hi; ++x) {
      const float c = coverage[size_t(x)];
      if (c > 0) blend(x, y, paint.at({(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_}), c);
    }
  }
}

void PixelCanvas::drawFace(Vec2 centre, float width, Color eyeWhite, Color ink, float smile) {
  const float eyeDx = width * 0.2f, eyeY = centre.y - width * 0.1f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{centre.x + side * eyeDx, eyeY};
    fillCircle(eye, width * 0.12f, eyeWhite);
    // Drawn after the white to land on top, shifted outwards and down. Its farthest reach, about
    // 0.083 of the width, stays within the white's 0.12.
    fillCircle({eye.x + side * width * 0.02f, eye.y + width * 0.02f}, width * 0.055f, ink);
  }
  // The mouth: a shallow parabola, its middle lowered (smile) or raised (frown).
  Vec2 mouth[9];
  for (int i = 0; i < 9; ++i) {
    // u runs from -1 to 1, so the mouth's corners stay put and the bend peaks at i = 4: a smile of
    // 1 shifts the middle by a tenth of the width, 0 leaves it straight.
    const float u = float(i) / 8 * 2 - 1;
    mouth[i] = {centre.x + u * width * 0.18f, centre.y + width * 0.16f + (1 - u * u) * smile * width * 0.1f};
  }
  strokePolyline(mouth, width * 0.05f, ink);
}

}  // namespace trevalon
