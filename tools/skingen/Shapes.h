// Shapes as signed distance functions (see Shape in Raster.h). Coordinates are
// in pixels; a rectangle from (0, 0) to (w, h) covers exactly w x h pixels.
#pragma once

#include <vector>

#include "tools/skingen/Raster.h"

namespace skingen {

struct Radii {
  float topLeft = 0, topRight = 0, bottomRight = 0, bottomLeft = 0;
  static Radii All(float r) { return {r, r, r, r}; }
  static Radii Top(float r) { return {r, r, 0, 0}; }
  static Radii Bottom(float r) { return {0, 0, r, r}; }
  static Radii Left(float r) { return {r, 0, 0, r}; }
  Radii Shrunk(float by) const;
};

struct Box {
  float left = 0, top = 0, right = 0, bottom = 0;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  Box Inset(float by) const { return {left + by, top + by, right - by, bottom - by}; }
  Box Inset(float l, float t, float r, float b) const { return {left + l, top + t, right - r, bottom - b}; }
};

Shape RoundRect(Box box, Radii radii);
// The band of width `width` just inside a rounded rectangle's outline.
Shape RoundRing(Box box, Radii radii, float width);
Shape Circle(float cx, float cy, float r);
// A stroke of half-width `half` from a to b with round ends.
Shape Segment(float ax, float ay, float bx, float by, float half);
// A polyline of round-ended strokes.
Shape Polyline(const std::vector<float>& xy, float half);
// A filled simple polygon (x0, y0, x1, y1, ...).
Shape Polygon(std::vector<float> xy);
// An arc of radius r centred on (cx, cy) from angle a0 to a1 (radians,
// counted clockwise from the positive x axis on screen), stroked with `half`.
Shape Arc(float cx, float cy, float r, float a0, float a1, float half);

Shape Union(Shape a, Shape b);
Shape Intersection(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// Grows (positive) or shrinks the shape by `by` pixels.
Shape Grow(Shape s, float by);
Shape Translate(Shape s, float dx, float dy);

}  // namespace skingen
