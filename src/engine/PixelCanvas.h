#pragma once
// An RGBA8 picture that sprite recipes paint into: flat and gradient fills of circles, rings, rounded
// rectangles, polygons and strokes, with anti-aliased edges, blended over what is already there.
//
// A recipe paints in its sprite's native pixel units; a canvas that rasterises the sprite at another
// size carries the scale, so the same recipe serves every size. Pixels hold straight (not
// premultiplied) alpha, four bytes each (red, green, blue, alpha), rows top to bottom.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace trevalon {

// What a shape is filled with: a flat colour, or a gradient given in recipe units.
struct Paint {
  enum class Kind : uint8_t { Solid, Linear, Radial };

  Paint(Color c) : from(c), to(c) {}  // NOLINT: a colour is a flat paint
  // `c0` at p0 to `c1` at p1, constant beyond either end.
  static Paint linear(Vec2 p0, Color c0, Vec2 p1, Color c1);
  // `inner` at the centre to `outer` at `radius` and beyond.
  static Paint radial(Vec2 centre, float radius, Color inner, Color outer);

  Color at(Vec2 p) const;

  Kind kind = Kind::Solid;
  Color from, to;
  Vec2 p0, p1;  // linear: the two ends; radial: p0 is the centre
  float radius = 0;
};

// Channel-wise blend of two colours, alpha included; t = 0 gives a.
Color mix(Color a, Color b, float t);

class PixelCanvas {
 public:
  // `scale` canvas pixels per recipe unit.
  PixelCanvas(int width, int height, float scale = 1);

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }
  const std::vector<uint8_t>& rgba() const { return pixels_; }
  // Transparent black outside the canvas.
  Color pixel(int x, int y) const;

  // Source-over blend of `c` at one pixel, its alpha weighted by `coverage` (0-1).
  void blend(int x, int y, Color c, float coverage = 1);

  // --- shapes, in recipe units ----------------------------------------------------------------
  void fill(const Paint& paint);
  void fillCircle(Vec2 centre, float radius, const Paint& paint);
  // A ring centred on `radius`, `thickness` wide.
  void strokeCircle(Vec2 centre, float radius, float thickness, const Paint& paint);
  void fillRoundedRect(Vec2 min, Vec2 max, float cornerRadius, const Paint& paint);
  // The outline of a rounded rectangle, `thickness` wide, inside its bounds.
  void strokeRoundedRect(Vec2 min, Vec2 max, float cornerRadius, float thickness, const Paint& paint);
  // Any simple or self-crossing polygon, filled by the even-odd rule.
  void fillPolygon(std::span<const Vec2> points, const Paint& paint);
  // Segments through the points with round ends and joins; `closed` joins the last to the first.
  void strokePolyline(std::span<const Vec2> points, float thickness, const Paint& paint, bool closed = false);
  // Two eyes and a mouth for a round creature `width` wide; smile > 0 curves the mouth up, < 0 down.
  void drawFace(Vec2 centre, float width, Color eyeWhite, Color ink, float smile = 0.5f);

 private:
  // Blends `paint` over the pixels of a box (recipe units) by the coverage that `edge` answers for
  // each pixel: edge(p) is the signed distance from the shape's edge in pixels, negative inside.
  template <class Edge>
  void fillByDistance(Vec2 min, Vec2 max, const Paint& paint, Edge&& edge);

  int width_, height_;
  float scale_;
  std::vector<uint8_t> pixels_;
};

}  // namespace trevalon
